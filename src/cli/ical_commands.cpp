// iCalendar on the command line.
#include "cli/ical_commands.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "document/calendar_storage.h"
#include "document/tavu_calendar_doc.h"
#include "ical/ical_export.h"
#include "ical/ical_files.h"
#include "ical/ical_import.h"
#include "ical/import_merge.h"
#include "text/local_time.h"

namespace {

// The command line's message form: every line "tavucal: ", a wrong use pointing to --help.
constexpr const char* kPrefix = "tavucal: ";
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

int Usage(std::ostream& err, const std::string& message) {
    err << kPrefix << message << "\n" << kPrefix << "使い方は tavucal --help で表示されます。\n";
    return kExitUsage;
}

std::optional<int> ParseYear(const std::optional<std::string>& text, std::ostream& err) {
    if (!text)
        return LocalDateOf(CurrentTime()).year;
    int year = 0;
    const char* end = text->data() + text->size();
    auto [ptr, ec] = std::from_chars(text->data(), end, year);
    if (ec != std::errc() || ptr != end || text->empty() ||
        year < CTavuCalendarDoc::kFirstPageYear || year > CTavuCalendarDoc::kLastPageYear) {
        Usage(err, "--year には " + std::to_string(CTavuCalendarDoc::kFirstPageYear) + " から " +
                       std::to_string(CTavuCalendarDoc::kLastPageYear) +
                       " までの年を指定してください (" + *text + ")。");
        return std::nullopt;
    }
    return year;
}

// The calendar the command works on: FILE, or a new one.
bool LoadCalendar(CTavuCalendarDoc& doc, const std::string& path, std::ostream& err) {
    doc.onNewDocument();
    std::string error;
    if (!path.empty() && !LoadCalendarFromPath(doc, path, error)) {
        err << kPrefix << error << "\n";
        return false;
    }
    return true;
}

std::string DateText(const CSpecialDay& r) {
    return std::to_string(r.month) + "月" + std::to_string(r.day) + "日";
}

const char* KindText(SpecialDayKind kind) {
    return kind == SpecialDayKind::kEvent ? "イベント" : "ユーザー休日";
}

const char* ChoiceText(ConflictChoice choice) {
    switch (choice) {
    case ConflictChoice::kKeep:
        return "いまの記録を残します";
    case ConflictChoice::kReplace:
        return "読み込んだ予定に置き換えます";
    default:
        return "題名をつなげます";
    }
}

} // namespace

int RunIcalImportCommand(const IcalImportRequest& request, std::ostream& out, std::ostream& err) {
    SpecialDayKind as = SpecialDayKind::kEvent;
    if (request.as && *request.as == "holidays")
        as = SpecialDayKind::kUserHoliday;
    else if (request.as && *request.as != "events") {
        return Usage(err,
                     "--as には events か holidays を指定してください (" + *request.as + ")。");
    }
    ConflictChoice choice = ConflictChoice::kKeep;
    if (request.conflict) {
        if (*request.conflict == "replace")
            choice = ConflictChoice::kReplace;
        else if (*request.conflict == "join")
            choice = ConflictChoice::kJoin;
        else if (*request.conflict != "keep") {
            return Usage(err, "--conflict には keep, replace, join のどれかを指定してください (" +
                                  *request.conflict + ")。");
        }
    }
    if (request.savePath.empty())
        return Usage(err, "--import には保存先 (--save OUT.cln) が必要です。");
    const std::optional<int> year = ParseYear(request.year, err);
    if (!year)
        return kExitUsage;

    CTavuCalendarDoc doc;
    if (!LoadCalendar(doc, request.calendarPath, err))
        return kExitFailure;
    std::string error;
    IcalImport import;
    if (!ReadIcalFromPath(request.icsPath, {*year, doc.Settings().startMonth}, import, error)) {
        err << kPrefix << request.icsPath << ": " << error << "\n";
        return kExitFailure;
    }
    for (const std::string& e : import.errors)
        err << kPrefix << request.icsPath << ": " << e << "\n";
    for (const ImportConflict& c :
         FindConflicts(import.days, {}, as, doc.Events(), doc.UserHolidays()))
        err << kPrefix << DateText(c.existing) << "の" << KindText(c.kind) << "「"
            << c.existing.title << "」と「" << import.days[c.index].record.title
            << "」が重なります: " << ChoiceText(choice) << "。\n";

    SpecialDayMap events = doc.Events(), holidays = doc.UserHolidays();
    const MergeCounts counts = MergeImport(import.days, {}, as, choice, events, holidays);
    doc.ReplaceLists(std::move(events), std::move(holidays));
    if (!SaveCalendarToPath(doc, request.savePath, error)) {
        err << kPrefix << error << "\n";
        return kExitFailure;
    }
    out << import.days.size() << " 日分を読み込みました (追加 " << counts.added << "、置き換え "
        << counts.replaced << "、結合 " << counts.joined << "、既存を残した日 " << counts.kept
        << ")。期間外の予定 " << import.outOfRange << " 件、取り消された予定 " << import.cancelled
        << " 件、読めない予定 " << import.errors.size() << " 件。\n";
    return 0;
}

int RunIcalExportCommand(const IcalExportRequest& request, std::ostream& err) {
    const std::optional<int> year = ParseYear(request.year, err);
    if (!year)
        return kExitUsage;
    CTavuCalendarDoc doc;
    if (!LoadCalendar(doc, request.calendarPath, err))
        return kExitFailure;
    std::string error;
    int leftOut = 0;
    if (!WriteIcalToPath(request.outPath, doc.Events(), doc.UserHolidays(),
                         {*year, doc.Settings().startMonth}, IcalCalendarName(request.calendarPath),
                         error, &leftOut)) {
        err << kPrefix << error << "\n";
        return kExitFailure;
    }
    if (leftOut > 0)
        err << kPrefix << "日付のない記録 " << leftOut << " 件は書き出していません。\n";
    return 0;
}
