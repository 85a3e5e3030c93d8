// Calendars fetched from real servers the test starts on loopback (Radicale and Xandikos for
// CalDAV, Python's HTTP server for a subscription address) and from vdir folders.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "sources/calendar_source.h"
#include "support/private_servers.h"

namespace {

std::string Event(const std::string& uid, const std::string& lines) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:" + uid +
           "\r\nDTSTAMP:20260101T000000Z\r\n" + lines + "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

// "MM-DD title" of each day the fetched calendar marks in 2027.
std::vector<std::string> Days(const FetchedCalendar& fetched) {
    IcalImport import;
    std::string error;
    EXPECT_TRUE(
        ReadIcal({reinterpret_cast<const uint8_t*>(fetched.text.data()), fetched.text.size()},
                 {2027, 0}, import, error))
        << error;
    std::vector<std::string> out;
    for (const ImportedDay& d : import.days) {
        char date[8];
        std::snprintf(date, sizeof date, "%02d-%02d", d.record.month, d.record.day);
        out.push_back(std::string(date) + " " + d.record.title);
    }
    std::sort(out.begin(), out.end());
    return out;
}

const Credentials kAlice{"alice", "secret"};
const MonthWindow k2027{2027, 0};

void Seed(const PrivateServer& server, const std::string& calendar) {
    ASSERT_EQ(server.Put(calendar + "sports.ics",
                         Event("sports", "DTSTART;VALUE=DATE:20271009\r\nSUMMARY:運動会\r\n")),
              201);
    ASSERT_EQ(server.Put(calendar + "lesson.ics",
                         Event("lesson", "DTSTART;TZID=Asia/Tokyo:20270104T170000\r\n"
                                         "RRULE:FREQ=MONTHLY;COUNT=2\r\nSUMMARY:ピアノ\r\n")),
              201);
    // Not in the months shown: the server leaves it out of its answer.
    ASSERT_EQ(server.Put(calendar + "old.ics",
                         Event("old", "DTSTART;VALUE=DATE:20200101\r\nSUMMARY:昔\r\n")),
              201);
}

} // namespace

TEST(Sources, CalDavOnRadicale) {
    PrivateServer server(PrivateServer::Kind::kRadicale);
    ASSERT_EQ(server.MakeCalendar("/alice/family/"), 201);
    Seed(server, "/alice/family/");

    FetchedCalendar fetched;
    std::string error;
    ASSERT_TRUE(FetchCalendar(server.Url("/alice/family/"), kAlice, k2027, {}, fetched, error))
        << error;
    EXPECT_EQ(fetched.kind, SourceKind::kCalDav);
    EXPECT_EQ(Days(fetched),
              (std::vector<std::string>{"01-04 ピアノ", "02-04 ピアノ", "10-09 運動会"}));
    EXPECT_EQ(fetched.text.find("昔"), std::string::npos) << "asked for the months shown only";

    // The account's calendars, found from the server's root.
    std::vector<CalDavCalendar> calendars;
    ASSERT_TRUE(FindCalDavCalendars(server.Url("/"), kAlice, calendars, error)) << error;
    ASSERT_EQ(calendars.size(), 1u);
    EXPECT_EQ(calendars[0].url, server.Url("/alice/family/"));

    // The account rather than a calendar: the message lists the calendars there.
    EXPECT_FALSE(FetchCalendar(server.Url("/alice/"), kAlice, k2027, {}, fetched, error));
    EXPECT_NE(error.find(server.Url("/alice/family/")), std::string::npos) << error;

    // A wrong password is said so.
    EXPECT_FALSE(
        FetchCalendar(server.Url("/alice/family/"), {"alice", "wrong"}, k2027, {}, fetched, error));
    EXPECT_NE(error.find("パスワード"), std::string::npos) << error;
}

TEST(Sources, CalDavOnXandikos) {
    PrivateServer server(PrivateServer::Kind::kXandikos);
    const std::string calendar = "/user/calendars/calendar/";
    Seed(server, calendar);
    FetchedCalendar fetched;
    std::string error;
    ASSERT_TRUE(FetchCalendar(server.Url(calendar), {}, k2027, {}, fetched, error)) << error;
    EXPECT_EQ(fetched.kind, SourceKind::kCalDav);
    EXPECT_EQ(Days(fetched),
              (std::vector<std::string>{"01-04 ピアノ", "02-04 ピアノ", "10-09 運動会"}));
    std::vector<CalDavCalendar> calendars;
    ASSERT_TRUE(FindCalDavCalendars(server.Url("/"), {}, calendars, error)) << error;
    ASSERT_FALSE(calendars.empty());
    EXPECT_EQ(calendars[0].url, server.Url(calendar));
}

// A subscription address is fetched whole, and asked next time whether it changed.
TEST(Sources, SubscriptionWithAConditionalGet) {
    PrivateServer server(PrivateServer::Kind::kPlainHttp);
    {
        std::ofstream out(server.WebRoot().toStdString() + "/school.ics", std::ios::binary);
        out << Event("s", "DTSTART;VALUE=DATE:20270401\r\nSUMMARY:始業式\r\n");
    }
    FetchedCalendar first, second;
    std::string error;
    ASSERT_TRUE(FetchCalendar(server.Url("/school.ics"), {}, k2027, {}, first, error)) << error;
    EXPECT_EQ(first.kind, SourceKind::kSubscription);
    EXPECT_EQ(Days(first), std::vector<std::string>{"04-01 始業式"});
    ASSERT_FALSE(first.validators.lastModified.empty());
    ASSERT_TRUE(
        FetchCalendar(server.Url("/school.ics"), {}, k2027, first.validators, second, error))
        << error;
    EXPECT_TRUE(second.notModified);
    EXPECT_TRUE(second.text.empty());
    // A missing file is the server's answer, named.
    EXPECT_FALSE(FetchCalendar(server.Url("/none.ics"), {}, k2027, {}, second, error));
    EXPECT_NE(error.find("404"), std::string::npos) << error;
}

// A server that accepts the connection and never answers is given up within the timeout.
TEST(Sources, ASilentServerIsGivenUp) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    FetchedCalendar fetched;
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(FetchCalendar("http://127.0.0.1:" + std::to_string(silent.serverPort()) + "/c", {},
                               k2027, {}, fetched, error, 500));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_NE(error.find("応答しませんでした"), std::string::npos) << error;
}

// A vdir folder: one file per event; a file that cannot be read is named, the rest come in.
TEST(Sources, VdirFolder) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vdir-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "broken.ics");
    for (const auto& [name, text] :
         {std::pair{"a.ics",
                    Event("a", "DTSTART;VALUE=DATE:20270505\r\nSUMMARY:こどもの日の集い\r\n")},
          std::pair{"b.ics",
                    Event("b", "DTSTART;TZID=Asia/Tokyo:20270606T100000\r\nSUMMARY:歯医者\r\n")},
          std::pair{"notes.txt", std::string("not a calendar")}}) {
        std::ofstream out(dir / name, std::ios::binary);
        out << text;
    }
    FetchedCalendar fetched;
    std::string error;
    ASSERT_TRUE(FetchCalendar(dir.string(), {}, k2027, {}, fetched, error)) << error;
    EXPECT_EQ(fetched.kind, SourceKind::kVdir);
    EXPECT_EQ(Days(fetched), (std::vector<std::string>{"05-05 こどもの日の集い", "06-06 歯医者"}));
    ASSERT_EQ(fetched.warnings.size(), 1u);
    EXPECT_NE(fetched.warnings[0].find("broken.ics"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(Sources, NetrcAndMergedZones) {
    const std::string netrc = "machine other.example login bob password b0b\n"
                              "machine CAL.example.jp\n  login alice\n  password s3cret\n"
                              "default login anon password x\n";
    Credentials c;
    ASSERT_TRUE(CredentialsFromNetrc(netrc, "cal.example.jp", c));
    EXPECT_EQ(c.user, "alice");
    EXPECT_EQ(c.password, "s3cret");
    ASSERT_TRUE(CredentialsFromNetrc(netrc, "elsewhere", c));
    EXPECT_EQ(c.user, "anon");
    EXPECT_FALSE(CredentialsFromNetrc("machine a login b password c\n", "z", c));

    const std::string zone = "BEGIN:VTIMEZONE\r\nTZID:Custom\r\nBEGIN:STANDARD\r\n"
                             "DTSTART:19700101T000000\r\nTZOFFSETFROM:+0900\r\n"
                             "TZOFFSETTO:+0900\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";
    auto withZone = [&](const std::string& uid, const std::string& day) {
        return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + zone + "BEGIN:VEVENT\r\nUID:" + uid +
               "\r\nDTSTART;TZID=Custom:2027" + day + "T100000\r\nSUMMARY:" + uid +
               "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    };
    FetchedCalendar merged;
    merged.text = MergedCalendars({withZone("x", "0301"), withZone("y", "0302")});
    size_t zones = 0;
    for (size_t at = 0; (at = merged.text.find("BEGIN:VTIMEZONE", at)) != std::string::npos; ++at)
        ++zones;
    EXPECT_EQ(zones, 1u);
    EXPECT_EQ(Days(merged), (std::vector<std::string>{"03-01 x", "03-02 y"}));
}

// The command line: `--import URL` with the login from the environment or a netrc file, never
// from the command line itself.
TEST(Sources, ImportFromAServerOnTheCommandLine) {
    PrivateServer server(PrivateServer::Kind::kRadicale);
    ASSERT_EQ(server.MakeCalendar("/alice/family/"), 201);
    Seed(server, "/alice/family/");
    QTemporaryDir dir;
    const QString out = dir.filePath("out.cln"), netrc = dir.filePath("netrc");
    {
        QFile f(netrc);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("machine 127.0.0.1 login alice password secret\n");
    }
    auto run = [&](const QStringList& extra, const QProcessEnvironment& env, QString* err) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(TAVUCAL_EXE,
                QStringList{"--import", QString::fromStdString(server.Url("/alice/family/")),
                            "--year", "2027", "--save", out} +
                    extra);
        p.waitForFinished(30000);
        *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    };
    auto dump = [&] {
        QProcess p;
        p.start(TAVUCAL_EXE, {"--dump", out});
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("TAVUCAL_USER"), env.remove("TAVUCAL_PASSWORD");
    QString err;
    EXPECT_EQ(run({}, env, &err), 1) << "no login";
    EXPECT_TRUE(err.contains(QStringLiteral("パスワード"))) << err.toStdString();
    EXPECT_FALSE(QFile::exists(out));

    QProcessEnvironment withLogin = env;
    withLogin.insert("TAVUCAL_USER", "alice");
    withLogin.insert("TAVUCAL_PASSWORD", "secret");
    ASSERT_EQ(run({}, withLogin, &err), 0) << err.toStdString();
    EXPECT_TRUE(dump().contains(QStringLiteral("運動会")));
    QFile::remove(out);
    ASSERT_EQ(run({"--auth-file", netrc}, env, &err), 0) << err.toStdString();
    EXPECT_TRUE(dump().contains(QStringLiteral("ピアノ")));
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
