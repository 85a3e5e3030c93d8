// Refreshing the sources a calendar keeps, against servers the test starts on loopback: a refresh
// replaces one source's records only, survives closing the file, asks a subscription whether it
// changed, and a source that cannot be reached keeps its last fetch and says so within seconds.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "document/calendar_storage.h"
#include "sources/source_refresh.h"
#include "support/private_servers.h"
#include "text/local_time.h"

namespace {

std::string Event(const std::string& uid, const std::string& lines) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:" + uid +
           "\r\nDTSTAMP:20260101T000000Z\r\n" + lines + "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

std::string AllDay(const std::string& uid, const std::string& date, const std::string& title) {
    return Event(uid, "DTSTART;VALUE=DATE:" + date + "\r\nSUMMARY:" + title + "\r\n");
}

// "MM-DD title" of what the page shows on each day of 2027 that has something.
std::vector<std::string> Shown(const CTavuCalendarDoc& doc) {
    std::vector<std::string> out;
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 31; ++d)
            for (const CSpecialDay* e : doc.EventsByDate().On(2027, m, d)) {
                char date[8];
                std::snprintf(date, sizeof date, "%02d-%02d", m, d);
                out.push_back(std::string(date) + " " + e->title);
            }
    return out;
}

// A new calendar whose page starts in January 2027.
void StartIn2027(CTavuCalendarDoc& doc) {
    doc.onNewDocument();
    doc.SetPageStart(0, LocalMidnight(2027, 1, 1));
}

CalendarSource Source(const std::string& url, int32_t target = kSourceEvents) {
    CalendarSource s;
    s.url = url;
    s.target = target;
    return s;
}

RefreshOptions AsAlice() {
    RefreshOptions o;
    o.credentials = [](const CalendarSource&) { return Credentials{"alice", "secret"}; };
    return o;
}

} // namespace

TEST(Refresh, ReplacesOnlyThatSourcesRecordsAndSurvivesClosingTheFile) {
    PrivateServer server(PrivateServer::Kind::kRadicale);
    ASSERT_EQ(server.MakeCalendar("/alice/family/"), 201);
    ASSERT_EQ(server.Put("/alice/family/a.ics", AllDay("a", "20271009", "運動会")), 201);
    ASSERT_EQ(server.Put("/alice/family/b.ics",
                         Event("b", "DTSTART;VALUE=DATE:20270810\r\nDTEND;VALUE=DATE:20270813\r\n"
                                    "SUMMARY:帰省\r\n")),
              201);
    QTemporaryDir dir;
    const std::filesystem::path vdir = dir.filePath("school").toStdString();
    std::filesystem::create_directories(vdir);
    std::ofstream(vdir / "s.ics", std::ios::binary) << AllDay("s", "20270325", "春休み");

    CTavuCalendarDoc doc;
    StartIn2027(doc);
    CSpecialDay own(2027, 10, 9, "誕生日");
    own.once = 1;
    doc.SetSpecialDay(SpecialList::kEvents, own);
    CalendarSource family = Source(server.Url("/alice/family/"));
    family.name = "家族";
    family.user = "alice";
    doc.SetSources({family, Source(vdir.string(), kSourceHolidays)});

    auto results = RefreshSources(doc, AsAlice());
    ASSERT_EQ(results.size(), 2u);
    for (const auto& r : results)
        ASSERT_TRUE(r.Reached()) << r.error;
    EXPECT_EQ(doc.Sources()[0].kind, kSourceCalDav) << "found once, not asked again";
    // The stay is one range, as the user's own ranges are; the page marks each of its days.
    const auto& fetched = doc.Sources()[0].last.records;
    const auto stay = std::find_if(fetched.begin(), fetched.end(),
                                   [](const SourceRecord& r) { return r.title == "帰省"; });
    ASSERT_NE(stay, fetched.end());
    EXPECT_EQ(stay->spanDays, 3);
    EXPECT_EQ(fetched.size(), 2u);
    EXPECT_EQ(Shown(doc), (std::vector<std::string>{"08-10 帰省", "08-11 帰省", "08-12 帰省",
                                                    "10-09 誕生日", "10-09 運動会"}));
    EXPECT_TRUE(doc.IsUserHoliday(2027, 3, 25));
    EXPECT_EQ(doc.Events().GetCount(), 1) << "the user's list holds the user's record only";
    EXPECT_EQ(doc.UserHolidays().GetCount(), 0);

    // The server changes: a refresh replaces that source's records and nothing else.
    ASSERT_EQ(
        server.Curl({"-X", "DELETE", QString::fromStdString(server.Url("/alice/family/b.ics"))}),
        200);
    ASSERT_EQ(server.Put("/alice/family/c.ics", AllDay("c", "20271224", "クリスマス会")), 201);
    results = RefreshSources(doc, AsAlice());
    ASSERT_EQ(results[0].state, SourceRefreshResult::State::kUpdated) << results[0].error;
    EXPECT_EQ(Shown(doc),
              (std::vector<std::string>{"10-09 誕生日", "10-09 運動会", "12-24 クリスマス会"}));
    EXPECT_TRUE(doc.IsUserHoliday(2027, 3, 25));
    EXPECT_EQ(doc.Events().GetCount(), 1);

    // Saved and opened again without any server: the last fetch is still on the page.
    const std::string path = dir.filePath("family.cln").toStdString();
    std::string error;
    ASSERT_TRUE(SaveCalendarToPath(doc, path, error)) << error;
    CTavuCalendarDoc reopened;
    ASSERT_TRUE(LoadCalendarFromPath(reopened, path, error)) << error;
    reopened.SetPageStart(0, LocalMidnight(2027, 1, 1));
    EXPECT_EQ(Shown(reopened), Shown(doc));
    EXPECT_EQ(reopened.Sources()[0].user, "alice");
    EXPECT_EQ(reopened.Events().GetCount(), 1);
}

TEST(Refresh, ASubscriptionIsAskedWhetherItChanged) {
    PrivateServer server(PrivateServer::Kind::kPlainHttp);
    std::ofstream(server.WebRoot().toStdString() + "/school.ics", std::ios::binary)
        << AllDay("s", "20270401", "始業式");
    CTavuCalendarDoc doc;
    StartIn2027(doc);
    // A file the server no longer has is its answer (404): the last fetch stays.
    CalendarSource moved = Source(server.Url("/moved.ics"));
    moved.kind = kSourceSubscription;
    moved.last.fetchedAt = LocalMidnight(2026, 12, 1);
    SourceRecord kept;
    kept.month = 4, kept.day = 29, kept.title = "前の予定";
    moved.last.records = {kept};
    doc.SetSources({Source(server.Url("/school.ics")), moved});
    auto results = RefreshSources(doc);
    ASSERT_EQ(results[0].state, SourceRefreshResult::State::kUpdated) << results[0].error;
    EXPECT_EQ(doc.Sources()[0].kind, kSourceSubscription);
    EXPECT_FALSE(doc.Sources()[0].last.lastModified.empty());
    EXPECT_EQ(results[1].state, SourceRefreshResult::State::kFailed);
    EXPECT_NE(results[1].error.find("404"), std::string::npos) << results[1].error;
    results = RefreshSources(doc);
    EXPECT_EQ(results[0].state, SourceRefreshResult::State::kNotModified) << results[0].error;
    EXPECT_EQ(Shown(doc), (std::vector<std::string>{"04-01 始業式", "04-29 前の予定"}));
}

// Nobody listens on one port; the other accepts and never answers. Both keep the last fetch and
// say so within seconds; the source that can be reached is refreshed all the same.
TEST(Refresh, AnUnreachableSourceKeepsItsLastFetchAndSaysSo) {
    QTemporaryDir dir;
    const std::filesystem::path vdir = dir.filePath("v").toStdString();
    std::filesystem::create_directories(vdir);
    std::ofstream(vdir / "a.ics", std::ios::binary) << AllDay("a", "20270505", "こどもの日");
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const int closedPort = FreeLoopbackPort();

    CTavuCalendarDoc doc;
    StartIn2027(doc);
    SourceFetch last;
    last.fetchedAt = LocalMidnight(2026, 12, 31);
    last.year = 2027;
    SourceRecord kept;
    kept.year = 2027, kept.month = 6, kept.day = 1, kept.title = "前回の予定", kept.once = 1;
    last.records = {kept};
    CalendarSource closed = Source("http://127.0.0.1:" + std::to_string(closedPort) + "/c.ics");
    closed.name = "閉じた";
    closed.last = last;
    CalendarSource mute = Source("http://127.0.0.1:" + std::to_string(silent.serverPort()) + "/c");
    mute.kind = kSourceCalDav;
    mute.last = last;
    mute.last.records[0].title = "前回の予定 2";
    doc.SetSources({closed, mute, Source(vdir.string())});

    RefreshOptions options;
    options.timeoutMs = 700;
    const auto start = std::chrono::steady_clock::now();
    const auto results = RefreshSources(doc, options);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    ASSERT_EQ(results.size(), 3u);
    for (size_t i : {0u, 1u}) {
        EXPECT_EQ(results[i].state, SourceRefreshResult::State::kFailed);
        EXPECT_EQ(results[i].records, 1u);
        EXPECT_EQ(results[i].shownFetchedAt, last.fetchedAt);
        EXPECT_EQ(doc.Sources()[i].last, i == 0 ? closed.last : mute.last);
    }
    EXPECT_NE(results[1].error.find("応答しませんでした"), std::string::npos) << results[1].error;
    const std::string message = RefreshFailureText(results[0]);
    EXPECT_NE(message.find("閉じた"), std::string::npos) << message;
    EXPECT_NE(message.find("1 件の予定をそのまま表示します"), std::string::npos) << message;
    EXPECT_TRUE(results[2].Reached()) << results[2].error;
    EXPECT_EQ(Shown(doc), (std::vector<std::string>{"05-05 こどもの日", "06-01 前回の予定",
                                                    "06-01 前回の予定 2"}));
}

TEST(Refresh, TheCancelCheckStopsAtOnceAndKeepsEveryLastFetch) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    CTavuCalendarDoc doc;
    StartIn2027(doc);
    CalendarSource mute = Source("http://127.0.0.1:" + std::to_string(silent.serverPort()) + "/c");
    mute.kind = kSourceSubscription;
    doc.SetSources({mute, mute});
    RefreshOptions options;
    options.timeoutMs = 60000;
    const auto start = std::chrono::steady_clock::now();
    options.cancelled = [&] {
        return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(300);
    };
    const auto results = RefreshSources(doc, options);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(results[0].state, SourceRefreshResult::State::kCancelled);
    EXPECT_EQ(results[1].state, SourceRefreshResult::State::kCancelled);
    EXPECT_EQ(doc.Sources()[0].last, SourceFetch{});
}

// The window's event loop runs while a server answers: a calendar opened meanwhile never takes
// the fetch of the one that was refreshed.
TEST(Refresh, AFetchGoesOnlyToTheSourceItWasMadeFor) {
    PrivateServer server(PrivateServer::Kind::kPlainHttp);
    std::ofstream(server.WebRoot().toStdString() + "/a.ics", std::ios::binary)
        << AllDay("a", "20270401", "始業式");
    CTavuCalendarDoc doc;
    StartIn2027(doc);
    CalendarSource a = Source(server.Url("/a.ics"));
    a.kind = kSourceSubscription;
    doc.SetSources({a, a});
    RefreshOptions options;
    bool replaced = false;
    options.cancelled = [&] {
        if (!replaced) { // while the first request runs: another calendar, other sources
            replaced = true;
            doc.SetSources({Source("https://example.invalid/other.ics")});
        }
        return false;
    };
    const auto results = RefreshSources(doc, options);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].state, SourceRefreshResult::State::kCancelled);
    EXPECT_EQ(results[1].state, SourceRefreshResult::State::kCancelled);
    ASSERT_EQ(doc.Sources().size(), 1u);
    EXPECT_EQ(doc.Sources()[0].last, SourceFetch{});
}

// What a source keeps of a fetched text: an event's days in a row are one range (across a new
// year as well), different events and a day shared with another event stay apart, holidays stay
// yearly days.
TEST(Refresh, SourceRecordsJoinAnEventsDaysInARow) {
    const std::string text =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\n"
        "BEGIN:VEVENT\r\nUID:camp\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:20270801\r\n"
        "RRULE:FREQ=DAILY;COUNT=3\r\nSUMMARY:合宿\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:ny\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:20271231\r\n"
        "DTEND;VALUE=DATE:20280102\r\nSUMMARY:年越し\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:other\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:20270802\r\n"
        "SUMMARY:歯医者\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:next\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:20270804\r\n"
        "SUMMARY:合宿の片付け\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    std::vector<SourceRecord> records;
    std::vector<std::string> warnings;
    std::string error;
    ASSERT_TRUE(SourceRecordsOf(text, {2027, 3}, kSourceEvents, records, warnings, error)) << error;
    std::vector<std::string> seen;
    seen.reserve(records.size());
    for (const SourceRecord& r : records)
        seen.push_back(std::to_string(r.year) + "-" + std::to_string(r.month) + "-" +
                       std::to_string(r.day) + "+" + std::to_string(r.spanDays) + " " + r.title);
    EXPECT_EQ(seen, (std::vector<std::string>{"2027-8-1+1 合宿", "2027-8-2+1 合宿・歯医者",
                                              "2027-8-3+1 合宿", "2027-8-4+1 合宿の片付け",
                                              "2027-12-31+2 年越し"}));

    const std::string daily =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\nBEGIN:VEVENT\r\n"
        "UID:d\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:20270801\r\n"
        "RRULE:FREQ=DAILY;COUNT=3\r\nSUMMARY:合宿\r\nEND:VEVENT\r\n"
        "END:VCALENDAR\r\n";
    ASSERT_TRUE(SourceRecordsOf(daily, {2027, 0}, kSourceEvents, records, warnings, error));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].spanDays, 3);
    EXPECT_EQ(records[0].once, 1);
    ASSERT_TRUE(SourceRecordsOf(daily, {2027, 0}, kSourceHolidays, records, warnings, error));
    EXPECT_EQ(records.size(), 3u) << "holidays are days";
    EXPECT_EQ(records[0].once, 0);
    EXPECT_FALSE(
        SourceRecordsOf("not a calendar", {2027, 0}, kSourceEvents, records, warnings, error));
}
