// The live sources in the window: the dialog adds an account of a real CalDAV server the test
// starts (Radicale on loopback), the refresh puts its events on the page, a server that goes
// away leaves the last fetch, and the password goes to a private GNOME Keyring, never to the
// calendar file.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTcpServer>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>
#include <fstream>

#include "app/command_ids.h"
#include "app/edit_history.h"
#include "app/file_commands.h"
#include "app/source_refresh.h"
#include "app/sources_dialog.h"
#include "app_fixture.h"
#include "sources/secret_store.h"
#include "support/pdf_probe.h"
#include "support/private_secret_service.h"
#include "support/private_servers.h"

namespace {

std::string Event(const std::string& uid, const std::string& lines) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:" + uid +
           "\r\nDTSTAMP:20260101T000000Z\r\n" + lines + "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

// Radicale with alice's two calendars: family (a sports day) and work (a meeting).
std::unique_ptr<PrivateServer> AliceServer() {
    auto server = std::make_unique<PrivateServer>(PrivateServer::Kind::kRadicale);
    EXPECT_EQ(server->MakeCalendar("/alice/family/"), 201);
    EXPECT_EQ(server->MakeCalendar("/alice/work/"), 201);
    EXPECT_EQ(server->Put("/alice/family/sports.ics",
                          Event("sports", "DTSTART;VALUE=DATE:20271009\r\nSUMMARY:運動会\r\n")),
              201);
    EXPECT_EQ(server->Put("/alice/work/meeting.ics",
                          Event("meeting", "DTSTART;VALUE=DATE:20270512\r\nSUMMARY:会議\r\n")),
              201);
    return server;
}

std::string TitleOn(const CTavuCalendarDoc& doc, int y, int m, int d) {
    const CSpecialDay* e = doc.FindEvent(y, m, d);
    return e ? e->title : std::string();
}

} // namespace

class SourcesDialogTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        PrivateSecretService::Shared();
        SetPage(2027, 0, 3, 4);
        // No question is ever left open: a test that expects one answers it.
        app->SourceRefresh().askPassword = [this](QWidget*, const QString& server,
                                                  const QString& user, const QString&,
                                                  PasswordKeep) {
            asked << server + " " + user;
            return passwordAnswer ? std::optional<PasswordAnswer>({*passwordAnswer, false})
                                  : std::nullopt;
        };
        app->SourceRefresh().timeoutMs = 3000;
    }

    // Adds alice's family calendar through the account dialog, as holidays or events.
    void AddFamily(CSourcesDialog& dialog, const PrivateServer& server, bool keep,
                   const QString& password = "secret") {
        dialog.runAccountDialog = [&](CCalDavAccountDialog& account) {
            account.server->setText(QString::fromStdString(server.Url("/")));
            account.user->setText("alice");
            account.password->setText(password);
            account.keep->setChecked(keep);
            EXPECT_TRUE(account.FindCalendars()) << account.message->text().toStdString();
            EXPECT_EQ(account.calendars->topLevelItemCount(), 2);
            listed.clear();
            for (int i = 0; i < account.calendars->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = account.calendars->topLevelItem(i);
                listed << item->toolTip(CCalDavAccountDialog::kNameColumn);
                if (item->toolTip(CCalDavAccountDialog::kNameColumn).endsWith("/family/")) {
                    item->setCheckState(CCalDavAccountDialog::kNameColumn, Qt::Checked);
                    auto* category = qobject_cast<QComboBox*>(
                        account.calendars->itemWidget(item, CCalDavAccountDialog::kCategoryColumn));
                    category->setCurrentIndex(1); // the calendar's first category
                }
            }
            return true;
        };
        dialog.AddAccount();
    }

    QStringList asked;
    QStringList listed;
    std::optional<QString> passwordAnswer;
};

TEST_F(SourcesDialogTest, AnAccountsCalendarComesOnThePageAndItsPasswordIntoTheKeyring) {
    auto server = AliceServer();
    CSourcesDialog dialog(doc(), app->History(), app->SourceRefresh(), frame());
    AddFamily(dialog, *server, true);
    listed.sort();
    EXPECT_EQ(listed, QStringList({QString::fromStdString(server->Url("/alice/family/")),
                                   QString::fromStdString(server->Url("/alice/work/"))}));

    ASSERT_EQ(doc().Sources().size(), 1u);
    const CalendarSource source = doc().Sources()[0];
    EXPECT_EQ(source.url, server->Url("/alice/family/"));
    EXPECT_EQ(source.user, "alice");
    EXPECT_EQ(source.kind, kSourceCalDav);
    EXPECT_EQ(source.category, 0);
    EXPECT_EQ(TitleOn(doc(), 2027, 10, 9), "運動会") << dialog.status->text().toStdString();
    EXPECT_EQ(TitleOn(doc(), 2027, 5, 12), "") << "the work calendar was not chosen";
    EXPECT_EQ(dialog.list->topLevelItemCount(), 1);
    EXPECT_TRUE(asked.isEmpty()) << "the password was given in the dialog";

    // The keyring has the password, under the server; the calendar file never does.
    const SecretResult kept = LookUpSecret(source.url, "alice");
    ASSERT_TRUE(kept.Ok()) << kept.message;
    EXPECT_EQ(kept.password, "secret");
    prompts.fileAnswers.push_back(Path("family.cln"));
    ASSERT_TRUE(app->FileCommands().onFileSaveAs());
    QFile saved(Path("family.cln"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_TRUE(bytes.contains("/alice/family/"));
    EXPECT_FALSE(bytes.contains("secret"));

    // Adding was one step: undone, the source and its events go; redone, they come back.
    QUndoStack& stack = app->History().Stack();
    ASSERT_TRUE(stack.canUndo());
    stack.undo();
    EXPECT_TRUE(doc().Sources().empty());
    EXPECT_EQ(TitleOn(doc(), 2027, 10, 9), "");
    stack.redo();
    ASSERT_EQ(doc().Sources().size(), 1u);
    EXPECT_EQ(TitleOn(doc(), 2027, 10, 9), "運動会");

    // Removing is a step of its own.
    dialog.list->setCurrentItem(dialog.list->topLevelItem(0));
    dialog.RemoveCurrent();
    EXPECT_TRUE(doc().Sources().empty());
    EXPECT_EQ(TitleOn(doc(), 2027, 10, 9), "");
    stack.undo();
    EXPECT_EQ(doc().Sources().size(), 1u);
    ASSERT_TRUE(DeleteSecret(source.url, "alice").Ok());
}

TEST_F(SourcesDialogTest, AServerThatFailsKeepsTheLastFetchAndIsNamed) {
    auto server = AliceServer();
    {
        CSourcesDialog dialog(doc(), app->History(), app->SourceRefresh(), frame());
        AddFamily(dialog, *server, false);
    }
    ASSERT_EQ(TitleOn(doc(), 2027, 10, 9), "運動会");
    const int64_t fetchedAt = doc().Sources()[0].last.fetchedAt;

    server.reset(); // the server goes away
    const auto start = std::chrono::steady_clock::now();
    const CSourceRefresh::Outcome outcome = app->SourceRefresh().Refresh(frame());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(outcome.refreshed, 0);
    ASSERT_EQ(outcome.failures.size(), 1);
    EXPECT_TRUE(outcome.failures[0].contains("family")) << outcome.failures[0].toStdString();
    EXPECT_TRUE(outcome.failures[0].contains("127.0.0.1")) << outcome.failures[0].toStdString();
    EXPECT_EQ(frame()->statusBar()->currentMessage(), outcome.failures[0]);
    EXPECT_EQ(TitleOn(doc(), 2027, 10, 9), "運動会") << "the last fetch stays";
    EXPECT_EQ(doc().Sources()[0].last.fetchedAt, fetchedAt);
}

// Not kept in the keyring: the next session asks, once, and a declined question fetches nothing.
TEST_F(SourcesDialogTest, APasswordNotKeptIsAskedForOncePerSession) {
    auto server = AliceServer();
    {
        CSourcesDialog dialog(doc(), app->History(), app->SourceRefresh(), frame());
        AddFamily(dialog, *server, false);
    }
    ASSERT_EQ(doc().Sources().size(), 1u);
    EXPECT_EQ(LookUpSecret(doc().Sources()[0].url, "alice").status, SecretStatus::kNotFound);
    prompts.fileAnswers.push_back(Path("family.cln"));
    ASSERT_TRUE(app->FileCommands().onFileSaveAs());

    // A new session: the calendar opened refreshes itself and asks for the password.
    Start();
    app->SourceRefresh().askPassword = [this](QWidget*, const QString& srv, const QString& user,
                                              const QString&, PasswordKeep) {
        asked << srv + " " + user;
        return std::optional<PasswordAnswer>({"secret", false});
    };
    ASSERT_TRUE(server->Put("/alice/family/trip.ics",
                            Event("trip", "DTSTART;VALUE=DATE:20270801\r\nSUMMARY:旅行\r\n")) ==
                201);
    ASSERT_TRUE(app->FileCommands().OpenDocumentFile(Path("family.cln")));
    for (int i = 0; i < 50 && TitleOn(doc(), 2027, 8, 1).empty(); ++i)
        QTest::qWait(20);
    EXPECT_EQ(TitleOn(doc(), 2027, 8, 1), "旅行") << "refreshed on opening";
    EXPECT_EQ(asked,
              QStringList(QString::fromStdString(SecretServerKey(server->Url("/"))) + " alice"));
    app->SourceRefresh().Refresh(frame());
    EXPECT_EQ(asked.size(), 1) << "asked once in a session";
}

// A server that takes the connection and never answers: the window keeps answering, the
// progress dialog's cancel ends the wait at once, and the last fetch stays.
TEST_F(SourcesDialogTest, ARefreshWaitingForASilentServerCanBeCancelled) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    CalendarSource source;
    source.name = "学校";
    source.url = "http://127.0.0.1:" + std::to_string(silent.serverPort()) + "/school.ics";
    source.kind = kSourceSubscription;
    source.last.fetchedAt = 1;
    source.last.year = 2027;
    source.last.records = {{2027, 4, 1, "始業式"}};
    ChangeContent(doc(), [&](CalendarContent& c) { c.settings.sources = {source}; });
    ASSERT_EQ(TitleOn(doc(), 2027, 4, 1), "始業式");

    bool progressShown = false;
    AnswerNextModal<QProgressDialog>([&](QProgressDialog& progress) {
        progressShown = true;
        QPushButton* cancel = progress.findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        cancel->click();
    });
    const auto start = std::chrono::steady_clock::now();
    const CSourceRefresh::Outcome outcome = app->SourceRefresh().Refresh(frame());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
    EXPECT_TRUE(progressShown);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(TitleOn(doc(), 2027, 4, 1), "始業式");
    EXPECT_EQ(doc().Sources()[0].last.fetchedAt, 1);
}

// A subscription added in the dialog, its server's file changed afterwards: the PDF export
// fetches it again first, and the new event is on the page pdftotext reads.
TEST_F(SourcesDialogTest, ExportingRefreshesASubscriptionFirst) {
    PrivateServer server(PrivateServer::Kind::kPlainHttp);
    const auto serve = [&](const std::string& lines) {
        std::ofstream out(server.WebRoot().toStdString() + "/school.ics", std::ios::binary);
        out << Event("s", lines);
    };
    serve("DTSTART;VALUE=DATE:20270401\r\nSUMMARY:始業式\r\n");
    CSourcesDialog dialog(doc(), app->History(), app->SourceRefresh(), frame());
    dialog.runEditDialog = [&](CSourceEditDialog& edit) {
        QPushButton* ok = edit.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        edit.name->setText("学校");
        edit.address->setText("ftp://example.jp/school.ics");
        EXPECT_FALSE(ok->isEnabled()) << "an address the program cannot fetch";
        EXPECT_FALSE(edit.findChild<QLabel*>("hint")->text().isEmpty());
        edit.address->setText(QString::fromStdString(server.Url("/school.ics")));
        EXPECT_TRUE(ok->isEnabled());
        return true;
    };
    dialog.AddSubscription();
    ASSERT_EQ(doc().Sources().size(), 1u);
    EXPECT_EQ(doc().Sources()[0].name, "学校");
    ASSERT_EQ(TitleOn(doc(), 2027, 4, 1), "始業式") << dialog.status->text().toStdString();

    // One second later, so that the file's Last-Modified differs from the first fetch's.
    QTest::qWait(1100);
    serve("DTSTART;VALUE=DATE:20270402\r\nSUMMARY:入学式\r\n");
    prompts.fileAnswers.push_back(Path("page.pdf"));
    ASSERT_TRUE(app->FileCommands().onExportPdf());
    EXPECT_EQ(TitleOn(doc(), 2027, 4, 2), "入学式");
    EXPECT_EQ(TitleOn(doc(), 2027, 4, 1), "") << "what the server no longer has goes";
    // The font maps some kanji to their Kangxi radicals' code points (⼊ for 入): read as NFKC.
    const QString text = ProbePdf(Path("page.pdf")).text.normalized(QString::NormalizationForm_KC);
    EXPECT_TRUE(text.contains("04/02 入学式")) << text.toStdString();
    EXPECT_FALSE(text.contains("始業式"));
}

// A vdir folder shown as holidays; renaming it is a step of its own.
TEST_F(SourcesDialogTest, AFolderShownAsHolidaysAndItsEditUndone) {
    const QString folder = Path("family-vdir");
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        std::ofstream out((folder + "/bunka.ics").toStdString(), std::ios::binary);
        out << Event("bunka", "DTSTART;VALUE=DATE:20271105\r\nSUMMARY:創立記念日\r\n");
        std::ofstream broken((folder + "/broken.ics").toStdString(), std::ios::binary);
        broken << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:b\r\n"
                  "SUMMARY:日付のない予定\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    }
    CSourcesDialog dialog(doc(), app->History(), app->SourceRefresh(), frame());
    dialog.chooseFolder = [&](QWidget*) { return folder; };
    dialog.runEditDialog = [&](CSourceEditDialog& edit) {
        EXPECT_EQ(edit.address->text(), folder);
        EXPECT_FALSE(edit.user->isVisibleTo(&edit)) << "a folder has no login";
        edit.name->setText("学校");
        edit.target->setCurrentIndex(edit.target->findData(kSourceHolidays));
        return true;
    };
    dialog.AddFolder();
    ASSERT_EQ(doc().Sources().size(), 1u);
    EXPECT_EQ(doc().Sources()[0].kind, kSourceVdir);
    EXPECT_TRUE(doc().IsUserHoliday(2027, 11, 5)) << dialog.status->text().toStdString();
    EXPECT_EQ(TitleOn(doc(), 2027, 11, 5), "");
    // The event it could not read is named with its source.
    EXPECT_TRUE(dialog.status->text().contains("学校: ")) << dialog.status->text().toStdString();

    dialog.list->setCurrentItem(dialog.list->topLevelItem(0));
    dialog.runEditDialog = [&](CSourceEditDialog& edit) {
        EXPECT_EQ(edit.name->text(), "学校");
        edit.name->setText("学校の行事");
        return true;
    };
    dialog.EditCurrent();
    EXPECT_EQ(doc().Sources()[0].name, "学校の行事");
    EXPECT_EQ(dialog.list->topLevelItem(0)->text(CSourcesDialog::kNameColumn), "学校の行事");
    EXPECT_TRUE(doc().IsUserHoliday(2027, 11, 5)) << "a new name keeps the fetch";
    app->History().Stack().undo();
    EXPECT_EQ(doc().Sources()[0].name, "学校");
    EXPECT_TRUE(doc().IsUserHoliday(2027, 11, 5));
}

// An account of one calendar (Xandikos, no login) through the real dialogs, from the menu: the
// one calendar comes checked, and a server that is not there is said so in the dialog.
TEST_F(SourcesDialogTest, TheMenuItemAddsTheOneCalendarOfAnAccount) {
    PrivateServer server(PrivateServer::Kind::kXandikos);
    ASSERT_EQ(server.Put("/user/calendars/calendar/sports.ics",
                         Event("sports", "DTSTART;VALUE=DATE:20271009\r\nSUMMARY:運動会\r\n")),
              201);
    bool answered = false;
    AnswerNextModal<CSourcesDialog>([&](CSourcesDialog& dialog) {
        dialog.runAccountDialog = [&](CCalDavAccountDialog& account) {
            account.server->setText("http://127.0.0.1:1/");
            EXPECT_FALSE(account.FindCalendars());
            EXPECT_TRUE(account.message->text().contains("127.0.0.1"))
                << account.message->text().toStdString();
            account.server->setText(QString::fromStdString(server.Url("/")));
            EXPECT_TRUE(account.FindCalendars()) << account.message->text().toStdString();
            EXPECT_EQ(account.calendars->topLevelItemCount(), 1);
            EXPECT_EQ(account.Chosen().size(), 1u) << "the only calendar comes checked";
            return true;
        };
        dialog.AddAccount();
        answered = true;
        dialog.reject();
    });
    ASSERT_TRUE(action(cmd::kOnlineSources)->isEnabled());
    action(cmd::kOnlineSources)->trigger();
    EXPECT_TRUE(answered);
    ASSERT_EQ(doc().Sources().size(), 1u);
    EXPECT_EQ(doc().Sources()[0].user, "");
    EXPECT_EQ(TitleOn(doc(), 2027, 10, 9), "運動会");
    EXPECT_TRUE(asked.isEmpty());
}

// A wrong password kept in the keyring: the calendar is added without events and the dialog says
// why; the right one given under Edit replaces it in the keyring and fetches at once.
TEST_F(SourcesDialogTest, AWrongPasswordIsReplacedUnderEdit) {
    auto server = AliceServer();
    CSourcesDialog dialog(doc(), app->History(), app->SourceRefresh(), frame());
    dialog.runAccountDialog = [&](CCalDavAccountDialog& account) {
        // Radicale lists a calendar only to its owner: found with the right password.
        account.server->setText(QString::fromStdString(server->Url("/")));
        account.user->setText("alice");
        account.password->setText("secret");
        EXPECT_TRUE(account.FindCalendars());
        for (int i = 0; i < account.calendars->topLevelItemCount(); ++i)
            if (account.calendars->topLevelItem(i)
                    ->toolTip(CCalDavAccountDialog::kNameColumn)
                    .endsWith("/family/"))
                account.calendars->topLevelItem(i)->setCheckState(CCalDavAccountDialog::kNameColumn,
                                                                  Qt::Checked);
        account.password->setText("wrong"); // mistyped before pressing Add
        return true;
    };
    dialog.AddAccount();
    ASSERT_EQ(doc().Sources().size(), 1u);
    const std::string url = doc().Sources()[0].url;
    EXPECT_EQ(TitleOn(doc(), 2027, 10, 9), "");
    EXPECT_TRUE(dialog.status->text().contains("401")) << dialog.status->text().toStdString();
    EXPECT_EQ(LookUpSecret(url, "alice").password, "wrong");

    dialog.list->setCurrentItem(dialog.list->topLevelItem(0));
    dialog.runEditDialog = [&](CSourceEditDialog& edit) {
        edit.password->setText("secret");
        return true;
    };
    dialog.EditCurrent();
    EXPECT_EQ(TitleOn(doc(), 2027, 10, 9), "運動会") << dialog.status->text().toStdString();
    EXPECT_EQ(LookUpSecret(url, "alice").password, "secret");
    EXPECT_TRUE(asked.isEmpty());
    ASSERT_TRUE(DeleteSecret(url, "alice").Ok());
}

// The desktop without a secret service: the dialog says the password could not be kept, the
// session has it, and the next session asks, saying why; nothing is written anywhere.
TEST_F(SourcesDialogTest, WithoutASecretServiceThePasswordIsAskedEachSession) {
    auto server = AliceServer();
    PrivateSecretService::Shared().StopKeyring();
    struct Restart {
        ~Restart() { PrivateSecretService::Shared().StartKeyring(); }
    } restart;
    {
        CSourcesDialog dialog(doc(), app->History(), app->SourceRefresh(), frame());
        AddFamily(dialog, *server, true);
        EXPECT_TRUE(dialog.status->text().contains("Secret Service"))
            << dialog.status->text().toStdString();
    }
    EXPECT_EQ(TitleOn(doc(), 2027, 10, 9), "運動会") << "this session has the password";
    prompts.fileAnswers.push_back(Path("family.cln"));
    ASSERT_TRUE(app->FileCommands().onFileSaveAs());

    Start();
    QStringList notes;
    app->SourceRefresh().askPassword = [&](QWidget*, const QString&, const QString&,
                                           const QString& note, PasswordKeep) {
        notes << note;
        return std::optional<PasswordAnswer>({"secret", false});
    };
    ASSERT_TRUE(app->FileCommands().OpenDocumentFile(Path("family.cln")));
    for (int i = 0; i < 50 && notes.isEmpty(); ++i)
        QTest::qWait(20);
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes[0].contains("Secret Service")) << notes[0].toStdString();
    for (int i = 0; i < 50 && TitleOn(doc(), 2027, 10, 9).empty(); ++i)
        QTest::qWait(20);
    EXPECT_EQ(TitleOn(doc(), 2027, 10, 9), "運動会");
}
