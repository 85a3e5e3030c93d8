#include "cli/batch_command.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "cli/program_commands.h"
#include "document/name_block.h"
#include "document/year_range.h"
#include "text/csv_table.h"
#include "text/utf8.h"

namespace {

constexpr size_t kMaxNamePartBytes = 120;

// The columns of the list: a --set key or the year.
struct BatchColumn {
    bool year = false;
    int nameLine = -1;                      // 0-based; -1 for the year and for a picture
    std::optional<PictureOverride> picture; // a picture key's kind and page
};

std::string RowPlace(int line) {
    return "CSV の " + std::to_string(line) + " 行目";
}

} // namespace

std::string SafeFileNamePart(std::string_view value) {
    std::string out;
    size_t i = 0;
    while (i < value.size()) {
        size_t len = 0;
        const uint32_t cp = DecodeUtf8(value.substr(i), len);
        if (len == 0) {
            out += '_';
            ++i;
            continue;
        }
        const bool refused =
            cp < 0x20 || cp == 0x7F ||
            std::string_view("\\/:*?\"<>|").find(static_cast<char>(cp)) != std::string_view::npos;
        if (out.size() + (refused ? 1 : len) > kMaxNamePartBytes)
            break;
        if (refused && cp < 0x80)
            out += '_';
        else
            out.append(value.substr(i, len));
        i += len;
    }
    // Spaces and dots at the ends make names that hide or that some systems cut.
    const size_t first = out.find_first_not_of(" .");
    const size_t last = out.find_last_not_of(" .");
    out = first == std::string::npos ? std::string() : out.substr(first, last - first + 1);
    return out.empty() ? "_" : out;
}

std::optional<std::string> BatchOutputPath(std::string_view pattern,
                                           const std::vector<std::string>& header,
                                           const std::vector<std::string>& values,
                                           std::string& unknownKey) {
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        const size_t open = pattern.find('{', i);
        const size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
        if (close == std::string_view::npos) {
            out.append(pattern.substr(i));
            break;
        }
        out.append(pattern.substr(i, open - i));
        const std::string_view key = pattern.substr(open + 1, close - open - 1);
        size_t column = 0;
        while (column < header.size() && header[column] != key)
            ++column;
        if (column == header.size()) {
            unknownKey = std::string(key);
            return std::nullopt;
        }
        out += SafeFileNamePart(column < values.size() ? values[column] : std::string());
        i = close + 1;
    }
    return out;
}

int RunBatchExport(const ParsedCommandLine& line, PageExportJob job, std::ostream& err) {
    const std::string listPath = line.Value("batch");
    std::ifstream in(listPath, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof())
        return RuntimeFailure(err, "--batch " + listPath + ": 一覧を読めません。");
    CsvTable table;
    int openQuote = 0;
    if (!ReadCsvTable(bytes, table, openQuote))
        return RuntimeFailure(
            err, "--batch " + listPath + ": " +
                     (openQuote ? RowPlace(openQuote) + "の引用符 (\") が閉じていません。"
                                : std::string("見出しの行がありません。")));
    std::vector<BatchColumn> columns;
    for (const std::string& key : table.header) {
        if (key == "year") {
            columns.push_back({true, -1, {}});
            continue;
        }
        std::vector<std::pair<int, std::string>> probe;
        std::vector<PictureOverride> pictureProbe;
        if (!AddSetting(key, {}, "--batch " + listPath + " の見出し", probe, pictureProbe, err))
            return kExitUsage;
        if (!pictureProbe.empty())
            columns.push_back({false, -1, pictureProbe.front()});
        else
            columns.push_back({false, probe.front().first, {}});
    }
    std::string unknownKey;
    if (!BatchOutputPath(job.outPath, table.header, {}, unknownKey))
        return UsageError(err, "--export " + job.outPath + ": {" + unknownKey + "} は " + listPath +
                                   " の見出しにありません。");

    const size_t total = table.rows.size();
    const bool terminal = isatty(STDERR_FILENO) == 1;
    std::set<std::string> written;
    size_t failed = 0;
    auto rowAt = [&](size_t i, BatchRowSettings& row, std::string& error) {
        const CsvRow& r = table.rows[i];
        if (r.fields.size() > table.header.size()) {
            error = "見出しより列が多くあります。";
            return false;
        }
        for (size_t c = 0; c < r.fields.size(); ++c) {
            if (columns[c].picture) {
                // An empty field keeps the calendar's own picture.
                if (!r.fields[c].empty()) {
                    PictureOverride picture = *columns[c].picture;
                    picture.path = r.fields[c];
                    // Drawn as a marked box, as a single export draws it; said here, by row.
                    std::error_code ec;
                    if (!std::filesystem::is_regular_file(picture.path, ec))
                        WriteError(err, RowPlace(r.line) + ": 画像 " + picture.path +
                                            " が見つかりません。印の付いた空の枠を描きます。");
                    row.pictures.push_back(std::move(picture));
                }
                continue;
            }
            if (!columns[c].year) {
                row.nameLines.emplace_back(columns[c].nameLine, r.fields[c]);
                continue;
            }
            NumberProblem problem = NumberProblem::kNone;
            row.year = ParseNumberIn(r.fields[c], kFirstCalendarYear, kLastCalendarYear, problem);
            if (!row.year) {
                error = "year の値 '" + r.fields[c] + "' は " + std::to_string(kFirstCalendarYear) +
                        " から " + std::to_string(kLastCalendarYear) + " までの年ではありません。";
                return false;
            }
        }
        row.outPath = *BatchOutputPath(job.outPath, table.header, r.fields, unknownKey);
        if (!written.insert(row.outPath).second) {
            error = row.outPath + " は前の行と同じ名前です (上書きしません)。";
            row.outPath.clear();
            return false;
        }
        return true;
    };
    auto report = [&](size_t i, const std::string& outPath, const std::string& error,
                      const std::vector<std::string>& texts) {
        if (!error.empty()) {
            ++failed;
            if (terminal)
                err << '\n';
            WriteError(err, RowPlace(table.rows[i].line) + ": " + error);
        }
        for (const std::string& text : texts)
            WriteError(err, RowPlace(table.rows[i].line) + ": " + TextWithoutGlyphsWarning(text));
        // On a terminal one line counts up; in a log a line every tenth of the list.
        const size_t done = i + 1;
        const std::string progress = "tavucal: " + std::to_string(done) + "/" +
                                     std::to_string(total) + " " +
                                     (error.empty() ? outPath : std::string());
        if (terminal)
            err << '\r' << progress << "\x1b[K" << (done == total ? "\n" : "") << std::flush;
        else if (done == total || done % std::max<size_t>(1, total / 10) == 0)
            err << progress << '\n';
    };
    std::string error;
    if (!ExportCalendarBatch(job, total, rowAt, report, error))
        return RuntimeFailure(err, error);
    if (failed == 0)
        return kExitSuccess;
    WriteError(err, std::to_string(total) + " 行のうち " + std::to_string(failed) +
                        " 行を書き出せませんでした。");
    return kExitFailure;
}
