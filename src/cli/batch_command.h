// --batch LIST.csv: one page export per row of a CSV list, the row's --set keys and year over the
// calendar's, the output named by the row's values; or, for an output name without a {key}, every
// row's pages in one PDF.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/option_parser.h"
#include "render/export_command.h"

// A value made safe as (part of) a file name: no folder separators, control characters or
// characters Windows refuses (\ / : * ? " < > |), no leading dot, not empty, at most 120 bytes
// (cut at a character boundary).
std::string SafeFileNamePart(std::string_view value);

// Whether `pattern` has a {key}: one file a row; without, every row goes into the one PDF.
bool HasBatchKey(std::string_view pattern);

// `pattern` with every {key} replaced by SafeFileNamePart of the row's value of that column.
// Returns nullopt, naming the key in `unknownKey`, when a {key} is no column of `header`.
std::optional<std::string> BatchOutputPath(std::string_view pattern,
                                           const std::vector<std::string>& header,
                                           const std::vector<std::string>& values,
                                           std::string& unknownKey);

// Runs the batch for `job` (its outPath the pattern); a QGuiApplication must exist. Usage errors
// exit 2 (a PNG or SVG name, or --press, without a {key}); rows that fail are reported on `err`
// and counted, the rest go on: 1 if any failed.
int RunBatchExport(const ParsedCommandLine& line, PageExportJob job, std::ostream& err);
