// iCalendar on the command line.
#include "cli/ical_commands.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "cli/option_parser.h"
#include "cli/terminal_text.h"
#include "document/calendar_storage.h"
#include "document/tavu_calendar_doc.h"
#include "ical/ical_export.h"
#include "ical/ical_files.h"
#include "ical/ical_import.h"
#include "ical/import_merge.h"
#include "text/local_time.h"

namespace {

std::optional<int> ParseYear(const std::optional<std::string>& text, std::ostream& err) {
    if (!text)
        return LocalDateOf(CurrentTime()).year;
    return YearValue("year", *text, err);
}

// The calendar the command works on: FILE, or a new one.
bool LoadCalendar(CTavuCalendarDoc& doc, const std::string& path, std::ostream& err) {
    doc.onNewDocument();
    std::string error;
    if (!path.empty() && !LoadCalendarFromPath(doc, path, error)) {
        WriteError(err, error);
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
        return UsageError(err, "--as には events か holidays を指定してください ('" + *request.as +
                                   "' が指定されました)。");
    }
    ConflictChoice choice = ConflictChoice::kKeep;
    if (request.conflict) {
        if (*request.conflict == "replace")
            choice = ConflictChoice::kReplace;
        else if (*request.conflict == "join")
            choice = ConflictChoice::kJoin;
        else if (*request.conflict != "keep") {
            return UsageError(err,
                              "--conflict には keep, replace, join のどれかを指定してください ('" +
                                  *request.conflict + "' が指定されました)。");
        }
    }
    if (request.savePath.empty())
        return UsageError(err, "--import には保存先 (--save OUT.cln) が必要です。");
    const std::optional<int> year = ParseYear(request.year, err);
    if (!year)
        return kExitUsage;

    CTavuCalendarDoc doc;
    if (!LoadCalendar(doc, request.calendarPath, err))
        return kExitFailure;
    std::string error;
    IcalImport import;
    if (!ReadIcalFromPath(request.icsPath, {*year, doc.Settings().startMonth}, import, error)) {
        return RuntimeFailure(err, request.icsPath + ": " + TerminalText(error));
    }
    // The events' texts come from the file: shown escaped, each on its one line.
    for (const std::string& e : import.errors)
        WriteError(err, TerminalText(request.icsPath + ": " + e));
    for (const ImportConflict& c :
         FindConflicts(import.days, {}, as, doc.Events(), doc.UserHolidays()))
        WriteError(err, DateText(c.existing) + "の" + KindText(c.kind) + "「" +
                            TerminalText(c.existing.title) + "」と「" +
                            TerminalText(import.days[c.index].record.title) +
                            "」が重なります: " + ChoiceText(choice) + "。");

    SpecialDayMap events = doc.Events(), holidays = doc.UserHolidays();
    const MergeCounts counts = MergeImport(import.days, {}, as, choice, events, holidays);
    doc.ReplaceLists(std::move(events), std::move(holidays));
    if (!SaveCalendarToPath(doc, request.savePath, error))
        return RuntimeFailure(err, error);
    out << import.days.size() << " 日分を読み込みました (追加 " << counts.added << "、置き換え "
        << counts.replaced << "、結合 " << counts.joined << "、既存を残した日 " << counts.kept
        << ")。期間外の予定 " << import.outOfRange << " 件、取り消された予定 " << import.cancelled
        << " 件、読めない予定 " << import.errors.size() << " 件。\n";
    return kExitSuccess;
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
                         error, &leftOut))
        return RuntimeFailure(err, error);
    if (leftOut > 0)
        WriteError(err, "日付のない記録 " + std::to_string(leftOut) + " 件は書き出していません。");
    return kExitSuccess;
}
