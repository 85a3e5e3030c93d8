// iCalendar on the command line.
#include "cli/ical_commands.h"

#include <QCoreApplication>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "cli/option_parser.h"
#include "cli/terminal_text.h"
#include "document/calendar_id.h"
#include "document/calendar_storage.h"
#include "document/event_days.h"
#include "document/tavu_calendar_doc.h"
#include "ical/ical_export.h"
#include "ical/ical_files.h"
#include "ical/ical_import.h"
#include "ical/import_merge.h"
#include "sources/calendar_source.h"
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
    const std::string first = std::to_string(r.month) + "月" + std::to_string(r.day) + "日";
    if (r.spanDays <= 1)
        return first;
    int y = 0, m = 0, d = 0;
    LastDayOf(r, y, m, d);
    return first + "〜" + std::to_string(m) + "月" + std::to_string(d) + "日";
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

// The login for an address: from the netrc file --auth-file names, else from TAVUCAL_USER and
// TAVUCAL_PASSWORD; never from the command line itself, where other users could read it.
bool SourceCredentials(const IcalImportRequest& request, Credentials& out, std::ostream& err) {
    if (request.authFile) {
        std::ifstream in(*request.authFile, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        if (!in && !in.eof()) {
            WriteError(err, TerminalText(*request.authFile) + ": ファイルを読めません。");
            return false;
        }
        const std::string host = QUrl(QString::fromStdString(request.icsPath)).host().toStdString();
        if (!CredentialsFromNetrc(text, host, out)) {
            WriteError(err,
                       TerminalText(*request.authFile + ": " + host) + " のログインがありません。");
            return false;
        }
        return true;
    }
    if (const char* user = std::getenv("TAVUCAL_USER"))
        out.user = user;
    if (const char* password = std::getenv("TAVUCAL_PASSWORD"))
        out.password = password;
    return true;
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
    const MonthWindow window{*year, doc.Settings().startMonth};
    if (IsCalendarSource(request.icsPath)) {
        Credentials credentials;
        if (!SourceCredentials(request, credentials, err))
            return kExitFailure;
        // The network needs an application object; the window's is not made for an import.
        std::unique_ptr<QCoreApplication> app;
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "tavucal";
            static char* argv[] = {name, nullptr};
            app = std::make_unique<QCoreApplication>(argc, argv);
        }
        FetchedCalendar fetched;
        if (!FetchCalendar(request.icsPath, credentials, window, {}, fetched, error))
            return RuntimeFailure(err, TerminalText(error));
        for (const std::string& w : fetched.warnings)
            WriteError(err, TerminalText(request.icsPath + ": " + w));
        const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(fetched.text.data()),
                                             fetched.text.size());
        if (!ReadIcal(bytes, window, import, error))
            return RuntimeFailure(err, request.icsPath + ": " + TerminalText(error));
    } else if (!ReadIcalFromPath(request.icsPath, window, import, error)) {
        return RuntimeFailure(err, request.icsPath + ": " + TerminalText(error));
    }
    AssignCategories(import.days, doc.Settings().categories);
    // The events' texts come from the file: shown escaped, each on its one line.
    for (const std::string& e : import.errors)
        WriteError(err, TerminalText(request.icsPath + ": " + e));
    for (const std::string& w : import.warnings)
        WriteError(err, TerminalText(request.icsPath + ": " + w));
    for (const ImportConflict& c :
         FindConflicts(import.days, {}, as, doc.Events(), doc.UserHolidays(), choice))
        WriteError(err, DateText(c.existing) + "の" + KindText(c.kind) + "「" +
                            TerminalText(c.existing.title) + "」と「" +
                            TerminalText(import.days[c.index].record.title) +
                            "」が重なります: " + ChoiceText(c.applied) + "。");

    SpecialDayMap events = doc.Events(), holidays = doc.UserHolidays();
    const MergeCounts counts = MergeImport(import.days, {}, as, choice, events, holidays);
    doc.ReplaceLists(std::move(events), std::move(holidays));
    if (!SaveCalendarToPath(doc, request.savePath, error))
        return RuntimeFailure(err, error);
    out << import.days.size() << " 件を読み込みました (追加 " << counts.added << "、置き換え "
        << counts.replaced << "、結合 " << counts.joined << "、既存を残したもの " << counts.kept
        << ")。期間外の予定 " << import.outOfRange << " 件、取り消された予定 " << import.cancelled
        << " 件、読めない予定 " << import.errors.size() << " 件。\n";
    if (counts.leftOut)
        WriteError(err, "同じ日の予定が多すぎるため、" + std::to_string(counts.leftOut) +
                            " 件を題名に加えませんでした。");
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
    // The command line does not rewrite the calendar: one without an identity of its own takes
    // one from its path, the same at every export.
    const std::string calendarId = !doc.Settings().calendarId.empty() ? doc.Settings().calendarId
                                   : request.calendarPath.empty()
                                       ? std::string()
                                       : CalendarIdForPath(request.calendarPath);
    if (!WriteIcalToPath(request.outPath, doc.Events(), doc.UserHolidays(),
                         {*year, doc.Settings().startMonth}, IcalCalendarName(request.calendarPath),
                         calendarId, doc.Settings().categories, error, &leftOut))
        return RuntimeFailure(err, error);
    if (leftOut > 0)
        WriteError(err, "日付のない記録 " + std::to_string(leftOut) + " 件は書き出していません。");
    return kExitSuccess;
}
