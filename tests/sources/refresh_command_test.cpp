// `--refresh` as the user runs it: alone with --save, before a page export; a source that cannot
// be reached is said on standard error and keeps its last fetch.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <fstream>

#include "document/calendar_file.h"
#include "support/private_servers.h"
#include "text/local_time.h"

namespace {

struct Result {
    int exitCode = -1;
    std::string out, err;
};

Result Tavucal(const QStringList& arguments) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("TAVUCAL_USER"), env.remove("TAVUCAL_PASSWORD");
    p.setProcessEnvironment(env);
    p.start(TAVUCAL_EXE, arguments);
    p.waitForFinished(60000);
    return {p.exitCode(), p.readAllStandardOutput().toStdString(),
            p.readAllStandardError().toStdString()};
}

std::string Dump(const QString& path) {
    return Tavucal({"--dump", path}).out;
}

} // namespace

TEST(RefreshCommand, AloneWithSaveAndBeforeAPageExport) {
    PrivateServer server(PrivateServer::Kind::kPlainHttp);
    std::ofstream(server.WebRoot().toStdString() + "/club.ics", std::ios::binary)
        << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:x\r\n"
           "DTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:20270612\r\nSUMMARY:Club BBQ\r\n"
           "END:VEVENT\r\nEND:VCALENDAR\r\n";
    QTemporaryDir dir;
    CalendarContent c{DefaultSettings(), {}, {}};
    c.settings.startDate = LocalMidnight(2027, 1, 1);
    CalendarSource club;
    club.url = server.Url("/club.ics");
    CalendarSource gone;
    gone.name = "Gone";
    gone.url = "http://127.0.0.1:" + std::to_string(FreeLoopbackPort()) + "/gone.ics";
    gone.last.fetchedAt = LocalMidnight(2026, 12, 1);
    gone.last.year = 2027;
    SourceRecord kept;
    kept.year = 2027, kept.month = 7, kept.day = 7, kept.title = "Kept Star Festival";
    kept.once = 1;
    gone.last.records = {kept};
    c.settings.sources = {club, gone};
    const QString calendar = dir.filePath("c.cln"), saved = dir.filePath("saved.cln");
    const std::vector<uint8_t> bytes = WriteCalendarFile(c);
    std::ofstream(calendar.toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));

    // Alone: saved with the new fetch; the unreachable source is said, kept, and the exit code
    // tells that not everything was refreshed.
    Result r = Tavucal({"--refresh", "--save", saved, calendar});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("tavucal: 予定の取得元「Gone」を更新できません"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("1 件の予定をそのまま表示します"), std::string::npos) << r.err;
    const std::string json = Dump(saved);
    EXPECT_NE(json.find("Club BBQ"), std::string::npos) << json;
    EXPECT_NE(json.find("Kept Star Festival"), std::string::npos) << json;
    EXPECT_NE(json.find("\"events\": []"), std::string::npos) << json;

    // Before an export: the page shows what the sources give now and what the other kept.
    const QString pdf = dir.filePath("page.pdf");
    r = Tavucal({"--export", pdf, "--paper", "A4", "--refresh", "--year", "2027", calendar});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("Gone"), std::string::npos) << r.err;
    QProcess text;
    text.start("pdftotext", {pdf, "-"});
    text.waitForFinished(30000);
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(page.contains("Club BBQ")) << page.toStdString();
    EXPECT_TRUE(page.contains("Kept Star Festival")) << page.toStdString();

    // Wrong uses are refused before anything is fetched.
    for (const QStringList& wrong :
         {QStringList{"--refresh", calendar}, QStringList{"--save", saved, calendar},
          QStringList{"--export", dir.filePath("x.ics"), "--refresh", calendar}}) {
        r = Tavucal(wrong);
        EXPECT_EQ(r.exitCode, 2) << wrong.join(' ').toStdString() << "\n" << r.err;
    }
}
