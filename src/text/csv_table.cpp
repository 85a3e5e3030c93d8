#include "text/csv_table.h"

#include "text/cp932.h"
#include "text/utf8.h"

bool ReadCsvTable(std::string_view bytes, CsvTable& table, int& openQuoteLine) {
    table = {};
    openQuoteLine = 0;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    std::string converted;
    if (!IsValidUtf8(bytes)) {
        converted = Cp932ToUtf8(bytes);
        bytes = converted;
        table.shiftJis = true;
    }
    std::vector<CsvRow> records;
    CsvRow row{1, {}};
    std::string field;
    int line = 1;
    bool quoted = false, fieldStarted = false;
    auto endField = [&] {
        row.fields.push_back(std::move(field));
        field.clear();
        fieldStarted = false;
    };
    auto endRow = [&] {
        // A line with nothing on it is no row.
        if (!(row.fields.size() == 1 && row.fields[0].empty()))
            records.push_back(std::move(row));
        row = CsvRow{line, {}};
    };
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < bytes.size() && bytes[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n')
                    ++line;
                field += c;
            }
            continue;
        }
        if (c == '"' && !fieldStarted) {
            quoted = fieldStarted = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            continue; // the LF ends the row
        } else if (c == '\n') {
            ++line;
            endField();
            endRow();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted) {
        openQuoteLine = row.line;
        return false;
    }
    if (fieldStarted || !row.fields.empty()) {
        endField();
        endRow();
    }
    if (records.empty()) {
        return false;
    }
    table.header = std::move(records.front().fields);
    records.erase(records.begin());
    table.rows = std::move(records);
    return true;
}
