// New, open, save, save as and the recent-file list on the real window, with files in a
// temporary folder.
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <dirent.h>

#include "app/command_ids.h"
#include "app/file_commands.h"
#include "app/recent_file_list.h"
#include "app/source_refresh.h"
#include "app/template_gallery.h"
#include "app_fixture.h"
#include "document/calendar_file.h"
#include "document/calendar_storage.h"
#include "render/path_text.h"
#include "support/doc_content.h"
#include "view/user_prompts.h"

namespace {

// Finds the menu by position, so it holds only while the file menu stays first in the menu bar.
QMenu* FileMenu(CMainFrame* frame) {
    return frame->menuBar()->actions().first()->menu();
}

// The recent-file entries of the file menu.
QStringList RecentEntries(CMainFrame* frame) {
    // Actions are told apart by the command id in their data, and an action without one reads as
    // 0. The ten ids from kFileMruFirst on belong to the recent entries. The window's own
    // kFileMruFirst action is left out by pointer, because it is the disabled placeholder shown
    // while the list is empty.
    QStringList out;
    for (QAction* a : FileMenu(frame)->actions()) {
        const int id = a->data().toInt();
        if (a->isVisible() && id >= cmd::kFileMruFirst && id < cmd::kFileMruFirst + 10 &&
            a != frame->Action(cmd::kFileMruFirst))
            out << a->text();
    }
    return out;
}

// Adds saving through the menu to the application fixture. Answers are queued in the scripted
// prompts before a command is triggered, since the command asks for them while it runs.
class FileCommandsTest : public AppTest {
protected:
    // Saves the current calendar as `name` through "名前を付けて保存".
    QString SaveAs(const QString& name) {
        // The returned path is the one given as the answer, so callers that look for the file
        // there must pass a name with its suffix.
        const QString path = Path(name);
        prompts.fileAnswers.push_back(path);
        action(cmd::kFileSaveAs)->trigger();
        return path;
    }
};

// Row and column counts that differ from a new calendar's make the round trip visible: New in
// between brings the rows back to 4, so the 2 and 6 at the end can only come from the file.
TEST_F(FileCommandsTest, SaveAsThenOpenRestoresTheCalendar) {
    ChangeSettings(doc(), [&](CalendarSettings& s) { s.rows = 2; });
    ChangeSettings(doc(), [&](CalendarSettings& s) { s.columns = 6; });
    // Set by hand so that the cleared flag after saving is the work of the save.
    doc().SetModifiedFlag(true);
    const QString path = SaveAs("year.cln");
    ASSERT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join("\n").toStdString();
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(frame()->windowTitle(), "year.cln[*] - tavu's Calendar");

    action(cmd::kFileNew)->trigger();
    EXPECT_TRUE(prompts.questions.isEmpty()); // nothing to save
    EXPECT_EQ(doc().Settings().rows, 4);
    EXPECT_EQ(frame()->windowTitle(), "無題[*] - tavu's Calendar");

    prompts.fileAnswers.push_back(path);
    action(cmd::kFileOpen)->trigger();
    EXPECT_EQ(doc().Settings().rows, 2);
    EXPECT_EQ(doc().Settings().columns, 6);
    EXPECT_EQ(QString::fromStdString(doc().GetPathName()), path);
}

TEST_F(FileCommandsTest, OpenedCalendarBringsItsPaperAndLayoutToTheView) {
    // Zoom is fixed at 100 % because the device size checked below depends on it: 297 mm at 96
    // dots per inch is 1122.5 and 210 mm is 793.7, which gives 1122 by 793 with the fractions cut.
    action(cmd::kZoom100)->trigger(); // 100 %
    action(cmd::kOrientation)->trigger();
    doc().SetSpecialDay(SpecialList::kEvents, CSpecialDay(0, 5, 5, "子供の日"));
    const QString path = SaveAs("landscape.cln");
    // The window has to differ from the file in orientation, or opening would have nothing to
    // change in the view. This turn also leaves the calendar modified, hence the Discard answer
    // queued for the open.
    action(cmd::kOrientation)->trigger(); // back to portrait, unsaved
    ASSERT_EQ(view()->totalLogical(), (PageSize{21000, 29700}));

    prompts.saveAnswers.push_back(SaveChoice::Discard);
    prompts.fileAnswers.push_back(path);
    action(cmd::kFileOpen)->trigger();
    EXPECT_EQ(doc().Settings().portrait, 0);
    EXPECT_EQ(view()->totalLogical(), (PageSize{29700, 21000}));
    EXPECT_EQ(view()->totalDevice(), (DeviceSize{1122, 793}));
    // The command is labelled with the direction it would turn the paper to, so it reads portrait
    // while the sheet is landscape.
    EXPECT_EQ(action(cmd::kOrientation)->text(), "用紙方向 - 縦(&R)");
    EXPECT_FALSE(doc().IsModified()); // refreshing the view is no change to the calendar
}

TEST_F(FileCommandsTest, SaveWithoutAFileAsksForOneAndAddsTheSuffix) {
    // The name has no suffix on purpose: the command, not the user, has to supply ".cln".
    prompts.fileAnswers.push_back(Path("plain"));
    action(cmd::kFileSave)->trigger();
    EXPECT_TRUE(QFileInfo::exists(Path("plain.cln")));
    // With a file, save writes it again without asking.
    doc().SetModifiedFlag(true);
    action(cmd::kFileSave)->trigger();
    // The first save took the one queued answer; the cleared flag below shows that the second save
    // still wrote the calendar.
    EXPECT_TRUE(prompts.fileAnswers.empty());
    EXPECT_FALSE(doc().IsModified());
}

TEST_F(FileCommandsTest, ImageExportWritesTheTypeChosenInTheDialog) {
    const QString png = QStringLiteral("PNG 画像 (*.png)"),
                  svg = QStringLiteral("SVG 画像 (*.svg)");
    // Each case gives the name typed, the type chosen, the file expected and the first bytes that
    // prove its format. A known image suffix decides over the chosen type, in either case of
    // letters; otherwise the suffix of the chosen type is appended, so "img5.2027" with SVG
    // becomes "img5.2027.svg".
    const struct {
        const char* typed;
        QString filter;
        const char* written;
        QByteArray magic;
    } cases[] = {
        {"img1", svg, "img1.svg", "<?xml"},
        {"img2", png, "img2.png", "\x89PNG"},
        {"img3.png", svg, "img3.png", "\x89PNG"}, // a suffix typed wins
        {"img4.SVG", png, "img4.SVG", "<?xml"},
        {"img5.2027", svg, "img5.2027.svg", "<?xml"}, // not an image suffix
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        prompts.filterAnswer = c.filter;
        prompts.fileAnswers.push_back(Path(c.typed));
        action(cmd::kExportImage)->trigger();
        EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join("\n").toStdString();
        // Opening the expected name checks the naming, and comparing only as many bytes as the
        // signature has checks the format, so a PNG written under an SVG name would fail here.
        QFile written(Path(c.written));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.read(c.magic.size()) == c.magic);
    }
    // The first case chose SVG for a bare name, so nothing may have been written under the PNG
    // suffix.
    EXPECT_FALSE(QFileInfo::exists(Path("img1.png")));
}

// The real save dialog: a name typed without a suffix gets the suffix of the type the user
// picks, and the dialog asks before it replaces the file of that name.
TEST(SaveDialog, ATypedNameGetsTheChosenTypesSuffixAndReplacingItIsAsked) {
    QTemporaryDir dir;
    // The file must exist beforehand under the settled name "img1.svg", because the question about
    // replacing comes only for a file that is there.
    QFile old(dir.filePath(QStringLiteral("img1.svg")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    CDialogPrompts prompts;
    QString selected = QStringLiteral("PNG 画像 (*.png)");
    QString question;
    // Registered before GetSaveFileName is called, since that call blocks in the dialog until this
    // handler has answered it.
    AnswerNextModal<QFileDialog>([&](QFileDialog& dialog) {
        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // A failed ASSERT leaves only this lambda, not the whole test.
        ASSERT_TRUE(types && name);
        types->setFocus();
        // The dialog opens with the PNG type selected, first of the two, so one step down reaches
        // SVG.
        QTest::keyClick(types, Qt::Key_Down); // the SVG type, as a user picks it
        name->setText(QStringLiteral("img1"));
        // The handler for the question is set before Return is pressed, because that key press
        // opens the message box and does not come back until it is answered.
        AnswerNextModal<QMessageBox>([&](QMessageBox& box) {
            question = box.text();
            box.button(QMessageBox::Yes)->click();
        });
        QTest::keyClick(name, Qt::Key_Return);
    });
    const QString path = prompts.GetSaveFileName(
        nullptr, QStringLiteral("画像に書き出し"), dir.filePath(QStringLiteral("無題.png")),
        QStringLiteral("PNG 画像 (*.png);;SVG 画像 (*.svg)"), &selected);
    EXPECT_EQ(path, dir.filePath(QStringLiteral("img1.svg")));
    // The last argument works both ways: it went in as the PNG type and comes back as the one
    // picked in the dialog.
    EXPECT_EQ(selected, QStringLiteral("SVG 画像 (*.svg)"));
    EXPECT_TRUE(question.contains(QStringLiteral("img1.svg"))) << question.toStdString();
}

TEST_F(FileCommandsTest, ImageExportOfSeveralPagesNamesItsFilesAndAsksBeforeReplacing) {
    // Two rows of three months make six months a page, so a year takes two pages and the export
    // has to write a numbered set.
    ChangeSettings(doc(), [](CalendarSettings& s) {
        s.rows = 2;
        s.columns = 3;
        s.pageCount = kPagesForYear;
    });
    prompts.filterAnswer = QStringLiteral("SVG 画像 (*.svg)");
    prompts.fileAnswers.push_back(Path("year.svg"));
    action(cmd::kExportImage)->trigger();
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join("\n").toStdString();
    EXPECT_TRUE(prompts.yesNoQuestions.isEmpty()); // nothing there yet
    EXPECT_EQ(prompts.notes,
              QStringList{
                  "2 ページを「year-01.svg」から「year-02.svg」までのファイルに書き出しました。"});
    // The typed name serves only as the pattern for the numbered files; no file of that exact name
    // is written.
    EXPECT_FALSE(QFileInfo::exists(Path("year.svg")));
    QFile first(Path("year-01.svg"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    // Kept so that the later export can be compared byte for byte with this one.
    const QByteArray written = first.readAll();
    first.close();

    // The dialog asked about "year.svg" only: files of the set already there are asked about.
    ASSERT_TRUE(first.open(QIODevice::WriteOnly));
    // A marker in place of the picture shows whether the declined export touched the file.
    first.write("mine");
    first.close();
    // With the second file gone, only one of the set exists and the question must name just that
    // one.
    ASSERT_TRUE(QFile::remove(Path("year-02.svg")));
    prompts.fileAnswers.push_back(Path("year.svg"));
    prompts.yesNoAnswer = false;
    action(cmd::kExportImage)->trigger();
    EXPECT_EQ(prompts.yesNoQuestions,
              QStringList{"「year-01.svg」は既にあります。置き換えますか?"});
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), "mine"); // kept
    first.close();

    prompts.fileAnswers.push_back(Path("year.svg"));
    prompts.yesNoAnswer = true;
    action(cmd::kExportImage)->trigger();
    // The list of questions keeps growing through the test: one from the declined export and one
    // from this accepted one.
    EXPECT_EQ(prompts.yesNoQuestions.size(), 2);
    EXPECT_TRUE(prompts.yesNoQuestions.last().startsWith("「year-01.svg」は既にあります"));
    EXPECT_TRUE(QFileInfo::exists(Path("year-02.svg")));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    // The calendar has not changed since the first export, so the marker must have been replaced
    // by exactly the same bytes.
    EXPECT_EQ(first.readAll(), written);
    first.close();
    // One note for the first export and one for this; the declined export in between reported
    // nothing.
    EXPECT_EQ(prompts.notes.size(), 2);
    // Both there: declining keeps them.
    prompts.fileAnswers.push_back(Path("year.svg"));
    // Both files exist now, so a single question covers the set, naming the first file and the
    // count of two.
    prompts.yesNoAnswer = false;
    action(cmd::kExportImage)->trigger();
    EXPECT_EQ(prompts.yesNoQuestions.last(),
              "「year-01.svg」など 2 個のファイルが既にあります。置き換えますか?");
    EXPECT_EQ(prompts.notes.size(), 2);

    // One page, or a PDF of every page, is the one file the dialog asked about.
    prompts.fileAnswers.push_back(Path("year.pdf"));
    // A PDF holds both pages in one file, so the set check does not apply: the counts of questions
    // and notes stay at 3 and 2.
    action(cmd::kExportPdf)->trigger();
    EXPECT_EQ(prompts.yesNoQuestions.size(), 3);
    EXPECT_EQ(prompts.notes.size(), 2);
    EXPECT_TRUE(QFileInfo::exists(Path("year.pdf")));
}

// A name with a suffix of none of the types ("img5.2027") is settled by the dialog too, so
// that it asks about the file that will be written; answering No keeps the dialog open.
TEST(SaveDialog, ANameWithAnotherSuffixIsSettledBeforeReplacingIsAsked) {
    QTemporaryDir dir;
    // Named as the settled file and not as the name typed, so the question appears only if the
    // suffix is added before the check for an existing file.
    QFile old(dir.filePath(QStringLiteral("img5.2027.svg")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    CDialogPrompts prompts;
    QString selected = QStringLiteral("SVG 画像 (*.svg)");
    QStringList questions;
    bool stillOpen = false;
    AnswerNextModal<QFileDialog>([&](QFileDialog& dialog) {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        name->setFocus();
        name->setText(QStringLiteral("img5.2027"));
        // Answering No must return to the dialog instead of ending it, which lets the handler go
        // on to type a second name.
        AnswerNextModal<QMessageBox>([&](QMessageBox& box) {
            questions << box.text();
            box.button(QMessageBox::No)->click();
        });
        QTest::keyClick(name, Qt::Key_Return);
        // Read after the key press has returned, by which time the question has been answered, so
        // it tells whether No left the dialog up.
        stillOpen = dialog.isVisible();
        // A name of one of the types is left as typed.
        name->setText(QStringLiteral("img6.PNG"));
        // This file does not exist yet, so the dialog closes without a second question.
        QTest::keyClick(name, Qt::Key_Return);
    });
    const QString path = prompts.GetSaveFileName(
        nullptr, QStringLiteral("画像に書き出し"), dir.filePath(QStringLiteral("無題.svg")),
        QStringLiteral("PNG 画像 (*.png);;SVG 画像 (*.svg)"), &selected);
    // Must stop the test on a wrong count, because the next line reads the first element.
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(QStringLiteral("img5.2027.svg")))
        << questions[0].toStdString();
    EXPECT_TRUE(stillOpen);
    // The typed PNG suffix is kept with its capitals although the SVG type was selected.
    EXPECT_EQ(path, dir.filePath(QStringLiteral("img6.PNG")));
}

// Runs the naming rule by itself, without a dialog. With no type chosen, the first type of the
// filter gives the suffix, so "/t/img5.2027" becomes "/t/img5.2027.png". An empty name and an
// existing folder come back unchanged, as neither names a file to write.
TEST(SaveDialog, SettledNames) {
    const QString images = QStringLiteral("PNG 画像 (*.png);;SVG 画像 (*.svg)");
    const QString svg = QStringLiteral("SVG 画像 (*.svg)");
    const struct {
        const char* typed;
        QString filter, type;
        const char* settled;
    } cases[] = {
        {"/t/img5.2027", images, svg, "/t/img5.2027.svg"},
        {"/t/img5", images, svg, "/t/img5.svg"},
        {"/t/img5.png", images, svg, "/t/img5.png"}, // the format follows the suffix
        {"/t/img5.SVG", images, svg, "/t/img5.SVG"},
        {"/t/img5.2027", images, QString(), "/t/img5.2027.png"},
        {"/t/cal.2027", QStringLiteral("Calendars (*.cln)"), QStringLiteral("Calendars (*.cln)"),
         "/t/cal.2027.cln"},
        {"", images, svg, ""},
        {"/tmp", images, svg, "/tmp"}, // a folder
    };
    for (const auto& c : cases)
        EXPECT_EQ(SettledSaveName(QString::fromUtf8(c.typed), c.filter, c.type).toStdString(),
                  c.settled);
}

// Goes through the three answers in turn: Cancel keeps the calendar and its modified flag, Save
// writes it and then starts the new one, and Discard starts the new one without writing.
TEST_F(FileCommandsTest, ModifiedCalendarAsksBeforeItIsReplaced) {
    ChangeSettings(doc(), [&](CalendarSettings& s) { s.rows = 3; });
    doc().SetModifiedFlag(true);
    prompts.saveAnswers = {SaveChoice::Cancel};
    action(cmd::kFileNew)->trigger();
    EXPECT_EQ(prompts.questions, QStringList{"無題"});
    EXPECT_EQ(doc().Settings().rows, 3); // cancelled
    EXPECT_TRUE(doc().IsModified());

    prompts.saveAnswers = {SaveChoice::Save};
    // The calendar has no file yet, so choosing Save leads on to the question for a name, and that
    // answer has to be queued as well.
    prompts.fileAnswers.push_back(Path("kept.cln"));
    action(cmd::kFileNew)->trigger();
    EXPECT_TRUE(QFileInfo::exists(Path("kept.cln")));
    // Back at the row count of a new calendar, so New went ahead once the save had succeeded.
    EXPECT_EQ(doc().Settings().rows, 4);

    doc().SetModifiedFlag(true);
    prompts.saveAnswers = {SaveChoice::Discard};
    action(cmd::kFileNew)->trigger();
    EXPECT_FALSE(doc().IsModified());
}

TEST_F(FileCommandsTest, ClosingAModifiedCalendarCanBeCancelled) {
    doc().SetModifiedFlag(true);
    prompts.saveAnswers = {SaveChoice::Cancel};
    // QWidget::close() returns false when the window refuses the close event, which is how the
    // Cancel answer shows here.
    EXPECT_FALSE(frame()->close());
    EXPECT_TRUE(frame()->isVisible());
    prompts.saveAnswers = {SaveChoice::Discard};
    EXPECT_TRUE(frame()->close());
}

TEST_F(FileCommandsTest, FailedOpenLeavesTheCalendarAsItWas) {
    const QString saved = SaveAs("good.cln");
    // Changed after saving and never written, so falling back to the contents of good.cln would
    // also be caught by the comparison.
    ChangeSettings(doc(), [&](CalendarSettings& s) { s.columns = 5; });
    const CalendarContent before = doc().Content();

    QFile bad(Path("bad.cln"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a calendar at all");
    bad.close();
    // Two ways to fail: a file that is there but holds no calendar, and one that is not there at
    // all.
    for (const QString& path : {Path("bad.cln"), Path("missing.cln")}) {
        SCOPED_TRACE(path.toStdString());
        // Cleared in each round so that exactly one message is counted for each path.
        prompts.errors.clear();
        prompts.fileAnswers.push_back(path);
        action(cmd::kFileOpen)->trigger();
        EXPECT_EQ(prompts.errors.size(), 1);
        EXPECT_TRUE(doc().Content() == before);
        EXPECT_EQ(QString::fromStdString(doc().GetPathName()), saved);
        EXPECT_EQ(frame()->windowTitle(), "good.cln[*] - tavu's Calendar");
    }
}

TEST_F(FileCommandsTest, RecentFilesKeepTenNewestFirstAndOpenFromTheMenu) {
    // With no recent files the menu still shows one entry, disabled, in the place of the list.
    EXPECT_TRUE(action(cmd::kFileMruFirst)->isVisible());
    EXPECT_FALSE(action(cmd::kFileMruFirst)->isEnabled());
    QStringList paths;
    // Eleven files are one more than the list keeps, so c0 falls off the end.
    for (int i = 0; i < 11; ++i)
        paths << SaveAs(QString("c%1.cln").arg(i));
    QStringList entries = RecentEntries(frame());
    ASSERT_EQ(entries.size(), 10);
    // The newest, c10, stands first with the access key 1; the oldest kept, c1, stands tenth with
    // the access key 0 under the label 10.
    EXPECT_EQ(entries.first(), "&1 " + paths[10]);
    EXPECT_EQ(entries.last(), "1&0 " + paths[1]);
    EXPECT_FALSE(action(cmd::kFileMruFirst)->isVisible());

    // The list lives in the profile.
    CRecentFileList again;
    // A second list object, built apart from the application's, sees the same order only if the
    // entries were stored.
    EXPECT_EQ(again.Files().first(), paths[10]);
    EXPECT_FALSE(again.Files().contains(paths[0]));

    // Opening an older entry moves it to the top.
    for (QAction* a : FileMenu(frame())->actions())
        if (a->text() == "&5 " + paths[6]) {
            // Positions count down from c10 at 1, so c6 is at 5. Opening it reorders the entries,
            // so the loop stops here and does not go on through the list of actions fetched
            // before.
            a->trigger();
            break;
        }
    EXPECT_EQ(QString::fromStdString(doc().GetPathName()), paths[6]);
    EXPECT_EQ(RecentEntries(frame()).first(), "&1 " + paths[6]);

    // An entry whose file has gone is dropped when it fails to open.
    QFile::remove(paths[7]);
    // Opened by path and not from the menu; the failed open itself has to take the entry out of
    // the list.
    app->FileCommands().OpenDocumentFile(paths[7]);
    EXPECT_FALSE(app->RecentFiles().Files().contains(paths[7]));
}

// Without a printer the paper cannot be settled anew, so both applying a landscape layout and
// starting a new calendar report the problem and keep the previous paper size.
TEST_F(AppTest, VanishedPrinterIsReportedAndThePageStays) {
    const PageSize page = doc().GetPaperSize();
    printer.SetAvailable(false);
    CalendarContent landscape = doc().Content();
    landscape.settings.portrait = 0;
    app->ApplySheetContent(landscape, "レイアウトの設定");
    // The printer given from outside has no name; the Qt printer's message names it.
    EXPECT_EQ(
        prompts.errors,
        QStringList{"プリンタが見つかりません。\nプリンタの設定でプリンタを選んでください。"});
    EXPECT_EQ(doc().GetPaperSize(), page);

    // Emptied so that the count below covers only what New reports.
    prompts.errors.clear();
    prompts.saveAnswers = {SaveChoice::Discard}; // the applied settings marked it modified
    action(cmd::kFileNew)->trigger();
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(prompts.errors[0].startsWith("プリンタが見つかりません。"));
    EXPECT_EQ(doc().GetPaperSize(), page);
}

TEST_F(FileCommandsTest, DroppingACalendarOpensIt) {
    ChangeSettings(doc(), [&](CalendarSettings& s) { s.rows = 7; });
    const QString path = SaveAs("dropped.cln");
    // New puts the row count back, so the 7 checked at the end can come only from the dropped
    // file.
    action(cmd::kFileNew)->trigger();
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    // QApplication hands a drop to the widget that accepted the drag before it, so the enter event
    // must be sent and accepted first. Both events only point to the mime data, which has to
    // outlive them.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame(), &drop);
    EXPECT_EQ(doc().Settings().rows, 7);
    EXPECT_EQ(QString::fromStdString(doc().GetPathName()), path);
}

TEST_F(FileCommandsTest, StartingWithAFileOpensIt) {
    ChangeSettings(doc(), [&](CalendarSettings& s) { s.rows = 6; });
    const QString path = SaveAs("start.cln");
    // The running application is destroyed before the next is built, so that two never exist side
    // by side.
    app.reset();
    app = std::make_unique<CCalendarApp>(Options(&printer));
    ASSERT_TRUE(app->InitInstance(path));
    EXPECT_EQ(doc().Settings().rows, 6);
    app.reset();
    app = std::make_unique<CCalendarApp>(Options(&printer));
    // A start file that cannot be opened makes InitInstance return false, in contrast to the
    // successful start above.
    EXPECT_FALSE(app->InitInstance(Path("nothing.cln")));
}

TEST_F(FileCommandsTest, AFileNameThatIsNotUtf8IsOpenedAndSavedUnderItsOwnBytes) {
    // The bytes 0xFF and 0xFE never occur in valid UTF-8, so an ordinary conversion to QString and
    // back would lose them.
    const std::string bytes = Path("bad").toStdString() + "\xff\xfename.cln";
    ChangeSettings(doc(), [&](CalendarSettings& s) { s.rows = 6; });
    std::string error;
    // Written straight from the document by its byte path, so the file exists under the exact name
    // before any window code handles it.
    ASSERT_TRUE(SaveCalendarToPath(doc(), bytes, error)) << error;
    app.reset();
    app = std::make_unique<CCalendarApp>(CCalendarApp::Options{&printer, &prompts, {}});
    // As the command line hands the window its FILE argument.
    ASSERT_TRUE(app->InitInstance(PathToQString(bytes)));
    EXPECT_EQ(doc().Settings().rows, 6);
    // The name must survive the way through QString byte for byte, or the later save would go to
    // another file.
    EXPECT_EQ(doc().GetPathName(), bytes);
    ChangeSettings(doc(), [&](CalendarSettings& s) { s.rows = 3; });
    doc().SetModifiedFlag(true);
    action(cmd::kFileSave)->trigger();
    EXPECT_FALSE(doc().IsModified());
    // A fresh document reads the file by its raw name, which shows that the save reached that very
    // file and not only the one in memory.
    CTavuCalendarDoc back;
    ASSERT_TRUE(LoadCalendarFromPath(back, bytes, error)) << error;
    EXPECT_EQ(back.Settings().rows, 3);
    // Saved in place: no second file beside it under a mangled name.
    int files = 0;
    // The folder is read with the system calls, so each name counts as plain bytes whether or not
    // it can be decoded. Names beginning with a dot are skipped, which leaves out "." and "..".
    DIR* folder = ::opendir(dir.path().toStdString().c_str());
    ASSERT_NE(folder, nullptr);
    while (const dirent* entry = ::readdir(folder))
        files += entry->d_name[0] != '.';
    ::closedir(folder);
    EXPECT_EQ(files, 1);
}

} // namespace

namespace {

TEST_F(FileCommandsTest, NewFromTemplateIsAnUntitledUnmodifiedCalendarOfThisYear) {
    // A modified calendar is offered for saving first; cancelling keeps it.
    ChangeSettings(doc(), [&](CalendarSettings& s) { s.rows = 2; });
    // No gallery handler is registered for this first try, because cancelling the save question
    // has to end the command before the gallery opens.
    doc().SetModifiedFlag(true);
    prompts.saveAnswers = {SaveChoice::Cancel};
    action(cmd::kFileNewFromTemplate)->trigger();
    EXPECT_EQ(doc().Settings().rows, 2);
    EXPECT_TRUE(doc().IsModified());

    // The gallery shows every design with its preview; cancelling it changes nothing.
    prompts.saveAnswers = {SaveChoice::Discard};
    int shown = 0;
    // Stands in for the user while the gallery is open. The count is carried out through a
    // variable that starts at 0, so the check after the command also fails if the gallery never
    // appeared.
    AnswerNextModal<CTemplateGallery>([&shown](CTemplateGallery& gallery) {
        shown = gallery.List()->count();
        for (int i = 0; i < gallery.List()->count(); ++i) {
            const QListWidgetItem* item = gallery.List()->item(i);
            EXPECT_FALSE(item->text().isEmpty());
            EXPECT_FALSE(item->icon().isNull()) << item->text().toStdString();
        }
        EXPECT_EQ(gallery.List()->item(0)->text(), "クラシック");
        // Each design says what it is for, under the previews as it is chosen.
        gallery.List()->setCurrentRow(1);
        EXPECT_TRUE(gallery.Description()->text().contains("一年を一枚に"));
        // The description under the previews is the tooltip of the chosen design, so the two have
        // to stay the same text.
        EXPECT_EQ(gallery.Description()->text(), gallery.List()->item(1)->toolTip());
        gallery.reject();
    });
    action(cmd::kFileNewFromTemplate)->trigger();
    EXPECT_EQ(shown, 15);
    EXPECT_EQ(doc().Settings().rows, 2);

    // Choosing the landscape design; like New, it leaves nothing to undo.
    doc().SetStartDate(LocalMidnight(2030, 1, 1));
    action(cmd::kOrientation)->trigger();
    // The enabled state of the commands is brought up to date by this call, so it comes before
    // each look at the undo command.
    frame()->UpdateCommandUI();
    ASSERT_TRUE(action(cmd::kEditUndo)->isEnabled());
    prompts.saveAnswers = {SaveChoice::Discard};
    AnswerNextModal<CTemplateGallery>([](CTemplateGallery& gallery) {
        gallery.List()->setCurrentRow(2);
        EXPECT_TRUE(gallery.SelectedPath().endsWith("landscape.cln"));
        gallery.accept();
    });
    action(cmd::kFileNewFromTemplate)->trigger();
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join("\n").toStdString();
    EXPECT_EQ(doc().Settings().columns, 4);
    EXPECT_EQ(doc().Settings().rows, 3);
    EXPECT_EQ(doc().Settings().portrait, 0);
    EXPECT_GT(view()->totalLogical().cx, view()->totalLogical().cy); // the paper turned
    EXPECT_FALSE(doc().IsModified());
    frame()->UpdateCommandUI();
    EXPECT_FALSE(action(cmd::kEditUndo)->isEnabled());
    // An empty path keeps the next save from going to the template itself: the calendar counts as
    // untitled and a name must be asked for.
    EXPECT_TRUE(doc().GetPathName().empty());
    EXPECT_EQ(frame()->windowTitle(), "無題[*] - tavu's Calendar");
    EXPECT_EQ(doc().StartYear(), QDate::currentDate().year());

    // A template that cannot be read says so and leaves the calendar.
    const CalendarContent before = doc().Content();
    QFile bad(Path("bad.cln"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("tavu");
    bad.close();
    // Called directly with a path, since the gallery offers only its own designs. A failure
    // returns false, adds one message and leaves the content equal to the snapshot.
    EXPECT_FALSE(app->FileCommands().NewFromTemplate(Path("bad.cln")));
    EXPECT_EQ(prompts.errors.size(), 1);
    EXPECT_EQ(doc().Content(), before);
}

} // namespace

// Opening a calendar that keeps sources fetches them once the window is up: a vdir folder's
// event comes onto the page, and a source nobody answers for is named in the status bar with
// its last fetch still shown.
TEST_F(AppTest, OpeningACalendarRefreshesItsSources) {
    const QString folder = Path("vdir");
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        // The inner scope closes the file, so its contents are on disk before the folder is read.
        QFile f(folder + "/a.ics");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\nBEGIN:VEVENT\r\nUID:a\r\n"
                "DTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:20270505\r\nSUMMARY:集い\r\n"
                "END:VEVENT\r\nEND:VCALENDAR\r\n");
    }
    // Letting the system pick a free port and then closing it gives an address on this machine
    // where a connection is refused, so the fetch fails without any outside network.
    QTcpServer closed; // a port taken and let go: nobody listens there
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    CalendarContent c = doc().Content();
    c.settings.startDate = LocalMidnight(2027, 1, 1);
    c.settings.startMonth = 0;
    CalendarSource vdir;
    vdir.url = folder.toStdString();
    CalendarSource gone;
    gone.name = "止まった";
    gone.url = "http://127.0.0.1:" + std::to_string(port) + "/c.ics";
    // The result of an earlier fetch is stored with the source. Because the new fetch fails, this
    // record is what must still appear on the first of June.
    gone.last.fetchedAt = LocalMidnight(2026, 12, 1);
    SourceRecord kept;
    kept.year = 2027, kept.month = 6, kept.day = 1, kept.title = "前回", kept.once = 1;
    gone.last.records = {kept};
    c.settings.sources = {vdir, gone};
    const QString path = Path("sources.cln");
    {
        // The file is built from the content directly, so the open document knows nothing of the
        // sources until it loads them.
        const std::vector<uint8_t> bytes = WriteCalendarFile(c);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }
    AgreeToSources({gone}); // the user's own calendar: no question before the fetch
    ASSERT_TRUE(app->FileCommands().OpenDocumentFile(path));
    // The fetch finishes through the event loop, so events are run until the status bar has a
    // message. Fifty rounds of at most 100 ms bound the wait at about five seconds.
    for (int i = 0; i < 50 && frame()->statusBar()->currentMessage().isEmpty(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    // Has to end the test on a missing event, as the next line follows the pointer.
    ASSERT_NE(doc().FindEvent(2027, 5, 5), nullptr);
    EXPECT_EQ(doc().FindEvent(2027, 5, 5)->title, "集い");
    EXPECT_EQ(doc().FindEvent(2027, 6, 1)->title, "前回");
    // Events from sources are found by date but stay out of the user's own list, which remains
    // empty.
    EXPECT_EQ(doc().Events().GetCount(), 0);
    const QString message = frame()->statusBar()->currentMessage();
    EXPECT_TRUE(message.contains(QStringLiteral("止まった"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("そのまま表示します"))) << message.toStdString();

    // A page export draws what the folder holds by then.
    {
        // Added after the first fetch, so the event of 6 May can be known only if the export reads
        // the folder again.
        QFile f(folder + "/b.ics");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\nBEGIN:VEVENT\r\nUID:b\r\n"
                "DTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:20270506\r\nSUMMARY:次\r\n"
                "END:VEVENT\r\nEND:VCALENDAR\r\n");
    }
    prompts.fileAnswers = {Path("page.pdf")};
    ASSERT_TRUE(app->FileCommands().onExportPdf());
    // No events are processed between the export and this check, so the refresh has to be complete
    // by the time the export returns.
    ASSERT_NE(doc().FindEvent(2027, 5, 6), nullptr);
    EXPECT_EQ(doc().FindEvent(2027, 5, 6)->title, "次");
}
