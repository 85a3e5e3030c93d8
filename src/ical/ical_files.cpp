// iCalendar files on disk.
#include "ical/ical_files.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "document/calendar_storage.h"
#include "ical/ical_export.h"
#include "text/local_time.h"

bool ReadIcalFromPath(const std::string& path, const MonthWindow& window, IcalImport& out,
                      std::string& error, const IcalProgress& progress) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = "ファイルがありません。";
        return false;
    }
    // A pipe or a device could block or never end.
    if (!std::filesystem::is_regular_file(status)) {
        error = "通常のファイルではありません。";
        return false;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > kMaxIcalFileSize) {
        error = "ファイルが大きすぎます (" + std::to_string(size) +
                " バイト)。iCalendar のファイルは 16 MiB まで読み込めます。";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "ファイルを開けません。";
        return false;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    if (in.bad()) {
        error = "ファイルを読めません。";
        return false;
    }
    return ReadIcal(bytes, window, out, error, progress);
}

bool WriteIcalToPath(const std::string& path, const SpecialDayMap& events,
                     const SpecialDayMap& userHolidays, const MonthWindow& window,
                     const std::string& calendarName, const std::string& calendarId,
                     const std::vector<EventCategory>& categories, std::string& error,
                     int* leftOut) {
    const IcalExport ics = WriteIcal(events, userHolidays, window, CurrentTime(), calendarName,
                                     calendarId, categories);
    if (leftOut)
        *leftOut = ics.leftOut;
    return SaveBytesToPath(
        path, {reinterpret_cast<const uint8_t*>(ics.text.data()), ics.text.size()}, error);
}

std::string IcalCalendarName(const std::string& calendarPath) {
    std::string name = std::filesystem::path(calendarPath).filename().string();
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".cln") == 0)
        name.resize(name.size() - 4);
    return name;
}

bool IsIcalPath(const std::string& path) {
    if (path.size() < 4)
        return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".ics";
}
