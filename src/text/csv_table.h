// A CSV list (RFC 4180: commas, double quotes, "" inside quotes, CRLF or LF) in UTF-8, with or
// without a byte order mark, or in Shift_JIS (code page 932), which spreadsheet programs on
// Japanese systems write: a file that is not valid UTF-8 is read as that.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct CsvRow {
    int line = 0; // the file's line on which the row starts, 1 for the header
    std::vector<std::string> fields;
};

struct CsvTable {
    std::vector<std::string> header;
    std::vector<CsvRow> rows; // blank lines left out
    bool shiftJis = false;    // the file was read as Shift_JIS
};

// False for a file without a header row (`openQuoteLine` 0) or with a quote left open
// (`openQuoteLine` the line of the row where it opened).
bool ReadCsvTable(std::string_view bytes, CsvTable& table, int& openQuoteLine);
