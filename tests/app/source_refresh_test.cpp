// The window's own refreshes of live sources: a calendar made elsewhere asks before its servers
// are contacted, a password the server refuses is asked for again on the spot, and a page moved to
// months no fetch covers is fetched for them. Real servers on loopback (Python's HTTP server,
// Radicale), a private keyring, the real question and password dialogs.
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTcpServer>
#include <QTest>
#include <fstream>

#include "app/command_ids.h"
#include "app/file_commands.h"
#include "app/source_refresh.h"
#include "app/sources_dialog.h"
#include "app_fixture.h"
#include "document/calendar_file.h"
#include "sources/secret_store.h"
#include "support/private_secret_service.h"
#include "support/private_servers.h"

namespace {

std::string Calendar(const std::string& events) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n" + events +
           "END:VCALENDAR\r\n";
}

std::string Event(const std::string& uid, const std::string& date, const std::string& title) {
    return "BEGIN:VEVENT\r\nUID:" + uid +
           "\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:" + date + "\r\nSUMMARY:" + title +
           "\r\nEND:VEVENT\r\n";
}

std::string TitleOn(const CTavuCalendarDoc& doc, int y, int m, int d) {
    const CSpecialDay* e = doc.FindEvent(y, m, d);
    return e ? e->title : std::string();
}

// The requests the plain HTTP server logged for `path`.
int Requests(const PrivateServer& server, const QString& path) {
    return static_cast<int>(server.Log().count(QStringLiteral("GET ") + path + QLatin1Char(' ')));
}

} // namespace

class SourceRefreshTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app->SourceRefresh().timeoutMs = 3000;
        Count();
    }
    // The real question and dialogs, counted.
    void Count() {
        questions = passwordQuestions = 0;
        app->SourceRefresh().askConsent = [this](QWidget* w, const QString& calendar,
                                                 const std::vector<CalendarSource>& sources) {
            ++questions;
            return CSourceRefresh::ConsentQuestion(w, calendar, sources);
        };
        app->SourceRefresh().askPassword = [this](QWidget* w, const QString& host,
                                                  const QString& user, const QString& note,
                                                  PasswordKeep keep) {
            ++passwordQuestions;
            return CSourceRefresh::PasswordDialog(w, host, user, note, keep);
        };
    }
    void Serve(const std::string& text) {
        std::ofstream out(server.WebRoot().toStdString() + "/school.ics", std::ios::binary);
        out << text;
    }
    // A calendar someone else made, with a subscription to the test's server fetched once.
    QString MailedCalendar() {
        CalendarContent c = doc().Content();
        c.settings.startDate = LocalMidnight(2027, 1, 1);
        c.settings.startMonth = 0;
        c.settings.rows = 3;
        c.settings.columns = 4;
        CalendarSource source;
        source.name = "学校";
        source.url = server.Url("/school.ics");
        source.kind = kSourceSubscription;
        source.last.fetchedAt = LocalMidnight(2026, 12, 1);
        source.last.year = 2027;
        source.last.records = {{2027, 4, 1, "前回の取得", 0x0000FF, 0xFFFFFF, 1}};
        c.settings.sources = {source};
        const QString path = Path("mailed.cln");
        const std::vector<uint8_t> bytes = WriteCalendarFile(c);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        return path;
    }
    // Runs the window's event loop until `done` or about three seconds.
    static void WaitFor(const std::function<bool()>& done) {
        for (int i = 0; i < 150 && !done(); ++i)
            QTest::qWait(20);
    }
    // Answers the next consent question with the button named `button` ("fetch" or "skip"),
    // keeping what it said.
    void AnswerConsent(const char* button) {
        AnswerNextModal<QMessageBox>([this, button](QMessageBox& box) {
            questionText = box.text() + "\n" + box.informativeText();
            QPushButton* b = box.findChild<QPushButton*>(button);
            ASSERT_NE(b, nullptr);
            b->click();
        });
    }

    PrivateServer server{PrivateServer::Kind::kPlainHttp};
    int questions = 0;
    int passwordQuestions = 0;
    QString questionText;
};

// Opening a calendar mailed by someone else asks, naming it and its source; No sends nothing and
// says so, Yes fetches and is remembered, and the question comes at most once per opened file.
TEST_F(SourceRefreshTest, ACalendarFromElsewhereAsksBeforeItsServersAreContacted) {
    Serve(Calendar(Event("a", "20270402", "入学式")));
    const QString path = MailedCalendar();

    AnswerConsent("skip");
    ASSERT_TRUE(app->FileCommands().OpenDocumentFile(path));
    WaitFor([&] { return questions > 0 && !frame()->statusBar()->currentMessage().isEmpty(); });
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(questionText.contains("mailed")) << questionText.toStdString();
    EXPECT_TRUE(questionText.contains("学校")) << questionText.toStdString();
    EXPECT_TRUE(questionText.contains(QString::fromStdString(server.Url("/school.ics"))))
        << questionText.toStdString();
    const QString message = frame()->statusBar()->currentMessage();
    EXPECT_TRUE(message.contains("1 件")) << message.toStdString();
    EXPECT_EQ(TitleOn(doc(), 2027, 4, 1), "前回の取得") << "the last fetch stays";
    // Printing's and exporting's refresh do not ask again, nor fetch.
    prompts.fileAnswers.push_back(Path("page.pdf"));
    ASSERT_TRUE(app->FileCommands().onExportPdf());
    EXPECT_EQ(questions, 1);
    QTest::qWait(200);
    EXPECT_EQ(Requests(server, "/school.ics"), 0) << server.Log().toStdString();
    EXPECT_FALSE(IsAgreedSource(doc().Sources()[0]));

    // Opened again: asked again; Yes fetches and remembers.
    AnswerConsent("fetch");
    ASSERT_TRUE(app->FileCommands().OpenDocumentFile(path));
    WaitFor([&] { return !TitleOn(doc(), 2027, 4, 2).empty(); });
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(TitleOn(doc(), 2027, 4, 2), "入学式");
    EXPECT_EQ(TitleOn(doc(), 2027, 4, 1), "");
    EXPECT_TRUE(IsAgreedSource(doc().Sources()[0]));
    WaitFor([&] { return Requests(server, "/school.ics") > 0; });
    EXPECT_EQ(Requests(server, "/school.ics"), 1);

    // The next session opens it without a question.
    Start();
    Count();
    ASSERT_TRUE(app->FileCommands().OpenDocumentFile(path));
    WaitFor([&] { return !TitleOn(doc(), 2027, 4, 2).empty(); });
    EXPECT_EQ(TitleOn(doc(), 2027, 4, 2), "入学式");
    EXPECT_EQ(questions, 0);
}

// A source the user added in the dialog is the user's choice: its calendar never asks.
TEST_F(SourceRefreshTest, ASourceAddedInTheDialogIsNeverAskedAbout) {
    Serve(Calendar(Event("a", "20270402", "入学式")));
    SetPage(2027, 0, 3, 4);
    {
        CSourcesDialog dialog(doc(), app->History(), app->SourceRefresh(), frame());
        dialog.runEditDialog = [&](CSourceEditDialog& edit) {
            edit.address->setText(QString::fromStdString(server.Url("/school.ics")));
            return true;
        };
        dialog.AddSubscription();
    }
    ASSERT_EQ(TitleOn(doc(), 2027, 4, 2), "入学式");
    prompts.fileAnswers.push_back(Path("own.cln"));
    ASSERT_TRUE(app->FileCommands().onFileSaveAs());
    // A second later, so that the server's Last-Modified tells the new file from the first.
    QTest::qWait(1100);
    Serve(Calendar(Event("b", "20270403", "遠足")));

    Start();
    Count();
    ASSERT_TRUE(app->FileCommands().OpenDocumentFile(Path("own.cln")));
    WaitFor([&] { return !TitleOn(doc(), 2027, 4, 3).empty(); });
    EXPECT_EQ(TitleOn(doc(), 2027, 4, 3), "遠足");
    EXPECT_EQ(questions, 0);
}

// The password kept in the keyring is refused: the window asks for it there and then, naming the
// server's answer, once for both calendars of the login. Cancel keeps the last fetch and says so;
// the right password fetches both and replaces the kept one.
TEST_F(SourceRefreshTest, ARefusedPasswordIsAskedForAgainOnTheSpot) {
    PrivateSecretService::Shared();
    PrivateServer radicale(PrivateServer::Kind::kRadicale);
    for (const char* name : {"family", "work"})
        ASSERT_EQ(radicale.MakeCalendar(std::string("/alice/") + name + "/"), 201);
    ASSERT_EQ(
        radicale.Put("/alice/family/sports.ics", Calendar(Event("sports", "20271009", "運動会"))),
        201);
    ASSERT_EQ(
        radicale.Put("/alice/work/meeting.ics", Calendar(Event("meeting", "20270512", "会議"))),
        201);
    SetPage(2027, 0, 3, 4);
    std::vector<CalendarSource> sources;
    for (const char* name : {"family", "work"}) {
        CalendarSource s;
        s.name = name;
        s.url = radicale.Url(std::string("/alice/") + name + "/");
        s.kind = kSourceCalDav;
        s.user = "alice";
        sources.push_back(s);
    }
    sources[0].last.fetchedAt = 1;
    sources[0].last.year = 2027;
    sources[0].last.records = {{2027, 10, 9, "前回", 0x0000FF, 0xFFFFFF, 1}};
    ChangeContent(doc(), [&](CalendarContent& c) { c.settings.sources = sources; });
    AgreeToSources(sources);
    ASSERT_TRUE(StoreSecret(sources[0].url, "alice", "wrong").Ok());
    // Radicale waits about a second before it refuses a login: room for a busy machine.
    app->SourceRefresh().timeoutMs = 10000;

    QString note;
    bool keepOffered = false;
    AnswerNextModal<QDialog>(
        [&](QDialog& dialog) {
            note = dialog.findChild<QLabel*>("note")->text();
            keepOffered = dialog.findChild<QCheckBox*>("keep")->isVisibleTo(&dialog);
            dialog.reject();
        },
        "sourcePassword");
    CSourceRefresh::Outcome outcome = app->SourceRefresh().RefreshAutomatically(frame());
    EXPECT_EQ(passwordQuestions, 1);
    EXPECT_TRUE(note.contains("401")) << note.toStdString();
    EXPECT_TRUE(keepOffered);
    ASSERT_EQ(outcome.failures.size(), 2);
    EXPECT_TRUE(outcome.failures[0].contains("そのまま表示します"))
        << outcome.failures[0].toStdString();
    EXPECT_EQ(TitleOn(doc(), 2027, 10, 9), "前回");
    EXPECT_EQ(LookUpSecret(sources[0].url, "alice").password, "wrong");

    AnswerNextModal<QDialog>(
        [&](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("password")->setText("secret");
            EXPECT_TRUE(dialog.findChild<QCheckBox*>("keep")->isChecked());
            dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        },
        "sourcePassword");
    outcome = app->SourceRefresh().RefreshAutomatically(frame());
    EXPECT_EQ(passwordQuestions, 2);
    EXPECT_EQ(outcome.refreshed, 2) << outcome.Summary().toStdString();
    EXPECT_EQ(TitleOn(doc(), 2027, 10, 9), "運動会");
    EXPECT_EQ(TitleOn(doc(), 2027, 5, 12), "会議");
    EXPECT_EQ(LookUpSecret(sources[0].url, "alice").password, "secret");

    // Kept now: the next refresh asks nothing.
    app->SourceRefresh().Forget(sources[0].url, "alice");
    outcome = app->SourceRefresh().RefreshAutomatically(frame());
    EXPECT_EQ(outcome.refreshed, 2);
    EXPECT_EQ(passwordQuestions, 2);

    // A wrong password of this session only (never kept): the box is offered unticked, and the
    // right one stays out of the keyring unless ticked.
    ASSERT_TRUE(DeleteSecret(sources[0].url, "alice").Ok());
    app->SourceRefresh().Remember(sources[0].url, "alice", "wrong");
    AnswerNextModal<QDialog>(
        [&](QDialog& dialog) {
            EXPECT_TRUE(dialog.findChild<QCheckBox*>("keep")->isVisibleTo(&dialog));
            EXPECT_FALSE(dialog.findChild<QCheckBox*>("keep")->isChecked());
            dialog.findChild<QLineEdit*>("password")->setText("secret");
            dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        },
        "sourcePassword");
    outcome = app->SourceRefresh().RefreshAutomatically(frame());
    EXPECT_EQ(passwordQuestions, 3);
    EXPECT_EQ(outcome.refreshed, 2) << outcome.Summary().toStdString();
    EXPECT_EQ(LookUpSecret(sources[0].url, "alice").status, SecretStatus::kNotFound);
}

// A page of six months: moving within the twelve fetched asks the server nothing; the next year
// is fetched once; months that fetch covers are not fetched again. A source declined stays
// unfetched for the new months too.
TEST_F(SourceRefreshTest, ThePageMovedToMonthsNoFetchCoversIsFetchedForThem) {
    Serve(Calendar(Event("a", "20270402", "入学式") + Event("b", "20280405", "始業式")));
    SetPage(2027, 0, 2, 3);
    CalendarSource source;
    source.url = server.Url("/school.ics");
    ChangeContent(doc(), [&](CalendarContent& c) { c.settings.sources = {source}; });
    AgreeToSources({source});
    app->SourceRefresh().RefreshAutomatically(frame());
    ASSERT_EQ(TitleOn(doc(), 2027, 4, 2), "入学式");
    WaitFor([&] { return Requests(server, "/school.ics") == 1; });
    ASSERT_EQ(Requests(server, "/school.ics"), 1);

    const auto step = [&](int id) {
        action(id)->trigger();
        QTest::qWait(100);
    };
    step(cmd::kNextMonth); // Feb..Jul 2027: fetched already
    EXPECT_EQ(Requests(server, "/school.ics"), 1);
    step(cmd::kNextYear); // 2028: nothing fetched yet
    WaitFor([&] { return !TitleOn(doc(), 2028, 4, 5).empty(); });
    EXPECT_EQ(TitleOn(doc(), 2028, 4, 5), "始業式");
    EXPECT_EQ(doc().Sources()[0].last.year, 2028);
    WaitFor([&] { return Requests(server, "/school.ics") == 2; });
    EXPECT_EQ(Requests(server, "/school.ics"), 2);
    step(cmd::kNextMonth);
    step(cmd::kPrevMonth);
    EXPECT_EQ(Requests(server, "/school.ics"), 2) << "months the fetch covers";
    EXPECT_EQ(questions, 0);
}

// A server that takes the connection and never answers, for the months a year step shows: the
// progress bar's cancel ends the wait, and the fetch is not started again on its own.
TEST_F(SourceRefreshTest, ACancelledFetchOfNewMonthsIsNotStartedAgain) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    int connections = 0;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] { ++connections; });
    SetPage(2027, 0, 3, 4);
    CalendarSource source;
    source.url = "http://127.0.0.1:" + std::to_string(silent.serverPort()) + "/school.ics";
    source.kind = kSourceSubscription;
    source.last.fetchedAt = 1;
    source.last.year = 2027;
    ChangeContent(doc(), [&](CalendarContent& c) { c.settings.sources = {source}; });
    AgreeToSources({source});
    QTest::qWait(100);
    ASSERT_EQ(connections, 0) << "2027 is covered";

    int progressShown = 0;
    AnswerNextModal<QProgressDialog>([&](QProgressDialog& progress) {
        ++progressShown;
        progress.findChild<QPushButton*>()->click();
    });
    action(cmd::kNextYear)->trigger();
    WaitFor([&] { return progressShown > 0 && !QApplication::activeModalWidget(); });
    QTest::qWait(500);
    EXPECT_EQ(progressShown, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(connections, 1);
    EXPECT_EQ(doc().Sources()[0].last.year, 2027) << "the last fetch stays";
}

// A calendar from elsewhere declined: the year's step fetches nothing and asks nothing again;
// "refresh now" in the dialog is the user's choice, and from then on the window fetches it.
TEST_F(SourceRefreshTest, ADeclinedSourceIsNotFetchedUntilRefreshedInTheDialog) {
    Serve(Calendar(Event("a", "20270402", "入学式") + Event("b", "20280405", "始業式")));
    AnswerConsent("skip");
    ASSERT_TRUE(app->FileCommands().OpenDocumentFile(MailedCalendar()));
    WaitFor([&] { return questions > 0; });
    action(cmd::kNextYear)->trigger();
    QTest::qWait(300);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(Requests(server, "/school.ics"), 0);
    EXPECT_EQ(TitleOn(doc(), 2028, 4, 5), "");

    {
        CSourcesDialog dialog(doc(), app->History(), app->SourceRefresh(), frame());
        dialog.RefreshNow();
    }
    EXPECT_EQ(TitleOn(doc(), 2028, 4, 5), "始業式");
    EXPECT_TRUE(IsAgreedSource(doc().Sources()[0]));
    action(cmd::kPrevYear)->trigger();
    WaitFor([&] { return !TitleOn(doc(), 2027, 4, 2).empty(); });
    EXPECT_EQ(TitleOn(doc(), 2027, 4, 2), "入学式");
    EXPECT_EQ(questions, 1);
}

// Which pages a fetch of twelve months covers: across the year's end, and only the first twelve
// of a longer page.
TEST(FetchCoversPage, TheTwelveMonthsFetched) {
    SourceFetch fetch;
    fetch.fetchedAt = 1;
    fetch.year = 2027;
    fetch.startMonth = 3; // April 2027 .. March 2028
    struct Case {
        int year, startMonth, months;
        bool covered;
    } cases[] = {
        {2027, 3, 12, true},  {2027, 2, 1, false}, {2027, 4, 12, false}, {2028, 0, 3, true},
        {2028, 1, 3, false},  {2027, 11, 4, true}, {2027, 3, 16, true},  {2027, 4, 16, false},
        {2026, 3, 12, false}, {2028, 2, 1, true},  {2028, 3, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FetchCoversPage(fetch, c.year, c.startMonth, c.months), c.covered)
            << c.year << "/" << c.startMonth + 1 << " x" << c.months;
    fetch.fetchedAt = 0; // never fetched: its months say nothing
    EXPECT_FALSE(FetchCoversPage(fetch, 2027, 3, 12));
}
