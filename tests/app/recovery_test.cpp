// Recovery copies of unsaved changes: the store, the copy following the calendar, the offer at
// start, and the real program killed after a change and started again.
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "app/command_ids.h"
#include "app/file_commands.h"
#include "app/recovery_store.h"
#include "app/recovery_watcher.h"
#include "app_fixture.h"
#include "document/calendar_file.h"
#include "document/calendar_storage.h"
#include "support/doc_content.h"

namespace {

std::vector<uint8_t> Bytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    return {data.begin(), data.end()};
}

void SetAge(const QString& path, int seconds) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds),
                     QFileDevice::FileModificationTime);
}

QStringList Files(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Leaves a copy behind as a program that ended without removing it would, written `age`
// seconds ago.
QString LeaveCopy(const QString& folder, const CalendarContent& content,
                  const std::string& original, int age = 0) {
    CRecoveryStore gone(folder);
    std::string error;
    EXPECT_TRUE(gone.Write(WriteCalendarFile(content), original, error)) << error;
    SetAge(gone.CopyPath(), age);
    return gone.CopyPath();
}

TEST(RecoveryStoreTest, OffersTheCopiesOfProgramsGoneOnceAndNeverOfOneRunning) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("recovery");
    std::string error;
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    {
        CRecoveryStore gone(folder);
        ASSERT_TRUE(gone.Write({1, 2, 3}, "/home/u/year.cln", error)) << error;
        ASSERT_TRUE(gone.Write({1, 2, 3, 4}, "/home/u/year.cln", error)) << error; // replaces
    }
    {
        CRecoveryStore gone(folder);
        ASSERT_TRUE(gone.Write({5}, "/tmp/\xff\xfe name.cln", error)) << error; // not UTF-8
    }
    CRecoveryStore running(folder);
    ASSERT_TRUE(running.Write({9}, "", error)) << error;
    EXPECT_EQ(QFileInfo(folder).permissions() & 0x0077, 0); // the user's alone

    CRecoveryStore first(folder), second(folder);
    std::vector<RecoveryCopy> found = first.ClaimOrphans();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].originalPath, "/home/u/year.cln");
    EXPECT_EQ(Bytes(found[0].copyPath), (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(found[1].originalPath, "/tmp/\xff\xfe name.cln");
    EXPECT_GE(found[0].savedAt, before);
    EXPECT_LE(found[0].savedAt, QDateTime::currentDateTime());
    // Held by the first program to start; the running one's is never offered.
    EXPECT_TRUE(second.ClaimOrphans().empty());

    first.Release(found[0]);
    first.Discard(found[1]);
    found = second.ClaimOrphans();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].originalPath, "/home/u/year.cln");
    second.Discard(found[0]);
    EXPECT_TRUE(CRecoveryStore(folder).ClaimOrphans().empty());
    running.Remove();
    EXPECT_EQ(Files(folder), QStringList{});
}

// A disk that takes no more (here a file size limit, which fails the write as a full disk would):
// the copy written before stays whole.
TEST(RecoveryStoreTest, ACopyThatCannotBeWrittenLeavesThePreviousOne) {
    QTemporaryDir dir;
    CRecoveryStore store(dir.filePath("recovery"));
    std::string error;
    const std::vector<uint8_t> first(1401, 7), second(3000, 8);
    ASSERT_TRUE(store.Write(first, "/home/u/year.cln", error)) << error;

    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 2048;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = store.Write(second, "/home/u/year.cln", error);
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, store.CopyPath().toStdString() + ": 保存できません（ファイルが大きすぎます）");
    EXPECT_EQ(Bytes(store.CopyPath()), first);
    EXPECT_EQ(Files(store.Folder()).filter(".tmp"), QStringList{});
    store.Remove();
}

// What the user has not saved is theirs alone: the folder is 0700 and theirs, or nothing is
// written there; the copies are 0600 whatever the umask.
TEST(RecoveryStoreTest, TheFolderIsTheUsersAloneAndSoAreTheCopies) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    ASSERT_EQ(::symlink(dir.filePath("real").toStdString().c_str(),
                        dir.filePath("link").toStdString().c_str()),
              0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("theirs"));
    ASSERT_EQ(::chown(dir.filePath("theirs").toStdString().c_str(), 12345, 12345), 0);
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const std::pair<const char*, const char*> refused[] = {
        {"link", "フォルダーがシンボリックリンクです"},
        {"theirs", "フォルダーの所有者が別のユーザーです"},
        {"plain", "フォルダーではありません"},
    };
    for (const auto& [name, reason] : refused) {
        SCOPED_TRACE(name);
        CRecoveryStore store(dir.filePath(name));
        std::string error;
        EXPECT_FALSE(store.Write({1}, "", error));
        EXPECT_EQ(error, dir.filePath(name).toStdString() + ": " + reason);
        EXPECT_TRUE(store.ClaimOrphans().empty());
    }
    EXPECT_EQ(Files(dir.filePath("real")), QStringList{});
    EXPECT_EQ(Files(dir.filePath("theirs")), QStringList{});

    // The user's own folder, made too open by hand: narrowed, and the copies are private.
    ASSERT_TRUE(QDir(dir.path()).mkdir("open"));
    ASSERT_EQ(::chmod(dir.filePath("open").toStdString().c_str(), 0777), 0);
    const mode_t mask = ::umask(0);
    CRecoveryStore store(dir.filePath("open"));
    std::string error;
    const bool written = store.Write({1}, "/home/u/a.cln", error);
    ::umask(mask);
    ASSERT_TRUE(written) << error;
    const auto modeOf = [](const QString& path) {
        struct stat st;
        return ::lstat(path.toStdString().c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    };
    EXPECT_EQ(modeOf(dir.filePath("open")), 0700u);
    EXPECT_EQ(modeOf(store.CopyPath()), 0600u);
    EXPECT_EQ(modeOf(store.CopyPath().chopped(4) + ".info"), 0600u);
    store.Remove();
}

// Copies another user planted in the folder (while it was open to them), or links and second
// names of files elsewhere, are never offered for restoring and saving over what they name.
TEST(RecoveryStoreTest, OnlyCopiesThisProgramLeftAreOffered) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("recovery");
    const QString genuine = LeaveCopy(folder, CalendarContent{}, "/home/u/mine.cln");
    const auto plant = [&](const QString& base, uid_t copyOwner, uid_t infoOwner) {
        for (const char* suffix : {".cln", ".info"}) {
            const QString path = folder + "/" + base + suffix;
            ASSERT_TRUE(QFile::copy(genuine.chopped(4) + suffix, path));
            ASSERT_EQ(::chown(path.toStdString().c_str(),
                              std::string(suffix) == ".cln" ? copyOwner : infoOwner, 0),
                      0);
        }
    };
    plant("calendar-1-theirs", 12345, 12345);
    plant("calendar-2-infotheirs", 0, 12345);
    ASSERT_EQ(::symlink(genuine.toStdString().c_str(),
                        (folder + "/calendar-3-link.cln").toStdString().c_str()),
              0);
    ASSERT_EQ(::link(genuine.toStdString().c_str(),
                     (folder + "/calendar-4-hardlink.cln").toStdString().c_str()),
              0);
    CRecoveryStore store(folder);
    const std::vector<RecoveryCopy> found = store.ClaimOrphans();
    EXPECT_TRUE(found.empty()) << found.size(); // the genuine copy now has a second name too
    ASSERT_EQ(::unlink((folder + "/calendar-4-hardlink.cln").toStdString().c_str()), 0);
    CRecoveryStore again(folder);
    const std::vector<RecoveryCopy> offered = again.ClaimOrphans();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].copyPath, genuine);
    EXPECT_EQ(offered[0].originalPath, "/home/u/mine.cln");
}

class RecoveryTest : public AppTest {
protected:
    RecoveryTest() { recoveryDelayMs = 50; }

    bool WaitForCopy() {
        return QTest::qWaitFor(
            [&] {
                return !app->Recovery().CopyPath().isEmpty() &&
                       QFileInfo::exists(app->Recovery().CopyPath());
            },
            5000);
    }
    QStringList Copies() const { return QDir(RecoveryFolder()).entryList({"*.cln"}, QDir::Files); }
};

TEST_F(RecoveryTest, CopyFollowsTheUnsavedChanges) {
    EXPECT_TRUE(Copies().isEmpty()); // nothing to keep yet
    action(cmd::kOrientation)->trigger();
    ASSERT_TRUE(WaitForCopy());
    // The whole calendar, as its file would be.
    EXPECT_EQ(Bytes(app->Recovery().CopyPath()), WriteCalendarFile(doc().Content()));

    // A later change is in the copy a few moments after it.
    ChangeSettings(doc(), [&](CalendarSettings& s) { s.rows = 3; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app->RecoveryWatcher().Pending(); }, 5000));
    EXPECT_EQ(Bytes(app->Recovery().CopyPath()), WriteCalendarFile(doc().Content()));

    // Saved: gone.
    prompts.fileAnswers.push_back(Path("saved.cln"));
    action(cmd::kFileSaveAs)->trigger();
    EXPECT_TRUE(Copies().isEmpty());
    // Given up for a new calendar: gone.
    action(cmd::kOrientation)->trigger();
    ASSERT_TRUE(WaitForCopy());
    prompts.saveAnswers = {SaveChoice::Discard};
    action(cmd::kFileNew)->trigger();
    EXPECT_TRUE(Copies().isEmpty());
    // A clean end: gone.
    action(cmd::kOrientation)->trigger();
    ASSERT_TRUE(WaitForCopy());
    app.reset();
    EXPECT_EQ(Files(RecoveryFolder()), QStringList{});
}

// A folder the copies cannot go to (made by root when the program ran under sudo): the window
// says once that a crash would lose the work, and why.
TEST_F(RecoveryTest, TheWindowSaysOnceThatCrashProtectionIsOff) {
    app.reset();
    ASSERT_TRUE(QDir().mkpath(RecoveryFolder()));
    ASSERT_EQ(::chown(RecoveryFolder().toStdString().c_str(), 12345, 12345), 0);
    Start();
    for (int change = 0; change < 3; ++change) {
        action(cmd::kOrientation)->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !app->RecoveryWatcher().Pending(); }, 5000));
    }
    ASSERT_EQ(prompts.errors.size(), 1) << prompts.errors.join("\n").toStdString();
    EXPECT_EQ(prompts.errors[0],
              "復元用のコピーを保存できないため、クラッシュに備えた保護は働いていません。"
              "作業はこまめに保存してください。\n\n" +
                  RecoveryFolder() + ": フォルダーの所有者が別のユーザーです");
    EXPECT_EQ(Files(RecoveryFolder()), QStringList{});
}

TEST_F(RecoveryTest, CopyLeftBehindIsRestoredAsUnsavedChangesToItsCalendar) {
    ChangeSettings(doc(), [&](CalendarSettings& s) { s.rows = 2; });
    prompts.fileAnswers.push_back(Path("year.cln"));
    action(cmd::kFileSaveAs)->trigger();
    const std::vector<uint8_t> onDisk = Bytes(Path("year.cln"));
    CalendarContent changed = doc().Content();
    changed.settings.rows = 3;
    changed.events.Insert(CSpecialDay(0, 5, 5, "子供の日"));
    app.reset();
    LeaveCopy(RecoveryFolder(), changed, Path("year.cln").toStdString());

    // Started with another file: the restored calendar takes its place.
    prompts.recoveryAnswers = {RecoveryChoice::Restore};
    app = std::make_unique<CCalendarApp>(Options(&printer));
    ASSERT_TRUE(app->InitInstance(Path("other.cln")));
    ASSERT_EQ(prompts.recoveryQuestions.size(), 1);
    EXPECT_TRUE(prompts.recoveryQuestions[0].startsWith("「year.cln」への変更が保存されないまま"))
        << prompts.recoveryQuestions[0].toStdString();
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join("\n").toStdString();
    // As its file has it (the shown date is not in a file: it is now, as for any opened file).
    EXPECT_EQ(WriteCalendarFile(doc().Content()), WriteCalendarFile(changed));
    EXPECT_EQ(QString::fromStdString(doc().GetPathName()), Path("year.cln"));
    EXPECT_TRUE(doc().IsModified());
    EXPECT_EQ(frame()->windowTitle(), "year.cln[*] - tavu's Calendar");
    EXPECT_TRUE(frame()->isWindowModified());
    EXPECT_EQ(Bytes(Path("year.cln")), onDisk); // the file itself waits for a save
    // The changes are kept in this program's own copy at once; the old one is gone.
    EXPECT_EQ(Copies(), QStringList{QFileInfo(app->Recovery().CopyPath()).fileName()});
    EXPECT_TRUE(CRecoveryStore(RecoveryFolder()).ClaimOrphans().empty());

    // Nothing to undo; a step taken back returns to the restored changes, still unsaved.
    EXPECT_FALSE(action(cmd::kEditUndo)->isEnabled());
    action(cmd::kOrientation)->trigger();
    action(cmd::kEditUndo)->trigger();
    EXPECT_EQ(WriteCalendarFile(doc().Content()), WriteCalendarFile(changed));
    EXPECT_TRUE(doc().IsModified());
    EXPECT_TRUE(frame()->isWindowModified());
    // Once saved, that is the clean state again.
    action(cmd::kFileSave)->trigger();
    EXPECT_FALSE(doc().IsModified());
    action(cmd::kEditRedo)->trigger();
    action(cmd::kEditUndo)->trigger();
    EXPECT_FALSE(doc().IsModified());
}

TEST_F(RecoveryTest, EachCopyCanBeDiscardedOrKeptForLater) {
    CalendarContent changed = doc().Content();
    changed.settings.columns = 6;
    app.reset();
    LeaveCopy(RecoveryFolder(), changed, "", 40);
    const QString damaged = RecoveryFolder() + "/calendar-1-deadbeef.cln";
    QFile garbage(damaged);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a calendar");
    garbage.close();
    SetAge(damaged, 30);
    LeaveCopy(RecoveryFolder(), changed, "/nowhere/b.cln", 20);

    // Oldest first: a new calendar given up, the damaged copy tried and kept, b.cln kept for
    // later.
    prompts.recoveryAnswers = {RecoveryChoice::Discard, RecoveryChoice::Restore,
                               RecoveryChoice::Later};
    Start();
    ASSERT_EQ(prompts.recoveryQuestions.size(), 3);
    EXPECT_TRUE(prompts.recoveryQuestions[0].startsWith("「無題」"));
    EXPECT_TRUE(prompts.recoveryQuestions[2].startsWith("「b.cln」"));
    EXPECT_EQ(prompts.errors.size(), 1);
    EXPECT_EQ(doc().Settings().columns, 3); // nothing restored
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(Copies().size(), 2);

    // Asked again at the next start. Once one is restored the window is taken: the rest wait,
    // unasked, for the start after.
    LeaveCopy(RecoveryFolder(), changed, "/nowhere/c.cln", 10);
    prompts.recoveryQuestions.clear();
    prompts.errors.clear();
    prompts.recoveryAnswers = {RecoveryChoice::Discard, RecoveryChoice::Restore};
    Start();
    EXPECT_EQ(prompts.recoveryQuestions.size(), 2);
    EXPECT_TRUE(prompts.errors.isEmpty());
    EXPECT_EQ(doc().GetPathName(), "/nowhere/b.cln");
    EXPECT_EQ(doc().Settings().columns, 6);
    EXPECT_FALSE(QFileInfo::exists(damaged));
    EXPECT_EQ(Copies().size(), 2); // this program's own and c.cln's
}

// The real program, killed with SIGKILL a moment after a change, then started again.
class KilledProgramTest : public ::testing::Test {
protected:
    QProcessEnvironment Environment(const char* robot) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_DATA_HOME", dir.filePath("data"));
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        env.insert("LD_PRELOAD", TAVU_ROBOT_LIB);
        env.insert("TAVU_ROBOT", robot);
        env.insert("TAVU_ROBOT_OUT", dir.filePath(QString("%1.txt").arg(robot)));
        return env;
    }
    QStringList Copies() const {
        QStringList copies;
        QDirIterator it(dir.filePath("data"), {"*.cln"}, QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            copies << it.next();
        return copies;
    }
    QStringList Report(const char* robot) const {
        QFile file(dir.filePath(QString("%1.txt").arg(robot)));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir dir;
};

TEST_F(KilledProgramTest, ChangesComeBackAfterAKill) {
    CTavuCalendarDoc doc;
    const QString calendar = dir.filePath("year.cln");
    std::string error;
    ASSERT_TRUE(SaveCalendarToPath(doc, calendar.toStdString(), error)) << error;
    const std::vector<uint8_t> onDisk = Bytes(calendar);

    QProcess first;
    first.setProcessEnvironment(Environment("change"));
    // The robot reads the window's Japanese texts, whatever the machine's language.
    first.start(TAVUCAL_EXE, {"--lang", "ja", calendar});
    ASSERT_TRUE(first.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    while (Copies().isEmpty() && waited.elapsed() < 30000 && first.state() == QProcess::Running)
        QThread::msleep(50);
    ASSERT_EQ(Copies().size(), 1) << first.readAllStandardError().toStdString();
    first.kill(); // SIGKILL: nothing of the program runs after it
    first.waitForFinished();
    ASSERT_EQ(Report("change"), QStringList{"changed: 用紙方向 - 縦(&R)"});
    const QStringList leftBehind = Copies();
    ASSERT_EQ(leftBehind.size(), 1);

    QProcess second;
    second.setProcessEnvironment(Environment("restore"));
    second.start(TAVUCAL_EXE, {"--lang", "ja"});
    ASSERT_TRUE(second.waitForFinished(60000)) << "the restart never ended";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    const QStringList seen = Report("restore");
    ASSERT_EQ(seen.size(), 5) << seen.join("\n").toStdString();
    EXPECT_TRUE(seen[0].startsWith("question: 「year.cln」への変更が保存されないまま"))
        << seen[0].toStdString();
    EXPECT_EQ(seen[1], "title: year.cln[*] - tavu's Calendar");
    EXPECT_EQ(seen[2], "modified: yes");
    EXPECT_EQ(seen[3], "changed: 用紙方向 - 縦(&R)"); // landscape, as it was when killed
    EXPECT_EQ(seen[4], "discarded");
    // Given up at the end of a clean run: no copy is left, and the file was never touched.
    EXPECT_TRUE(Copies().isEmpty());
    EXPECT_EQ(Bytes(calendar), onDisk);
}

} // namespace
