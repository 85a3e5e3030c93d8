// Printing and the print preview from the real window on the Qt printer, with no print server:
// the virtual PDF printer, whose print dialog asks for the file's name.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QThread>

#include "app/command_handler.h"
#include "app/command_ids.h"
#include "app_fixture.h"
#include "document/calendar_file.h"
#include "print/calendar_print.h"
#include "print/printer_setup_dialog.h"
#include "print/qt_printer_device.h"
#include "support/doc_content.h"
#include "support/pdf_pages.h"
#include "support/pdf_probe.h"
#include "support/private_cups.h"
#include "text/local_time.h"

namespace {

// The text of a PDF through Ghostscript's text device; empty without Ghostscript.
QString PdfText(const QString& path) {
    const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
    if (gs.isEmpty())
        return {};
    QProcess process;
    process.start(
        gs, {"-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=txtwrite", "-sOutputFile=-", path});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The window asks the print server beside it; true once the answer is in (at most seconds).
bool WaitForPrinterAnswer(CCalendarApp& app) {
    for (int waited = 0; waited < 15000 && app.QtPrinter()->Asking(); waited += 10) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    return !app.QtPrinter()->Asking();
}

class PrintTest : public AppTest {
protected:
    void SetUp() override {
        OpenProfile()->clear();
        app = std::make_unique<CCalendarApp>(Options(nullptr));
        ASSERT_TRUE(app->InitInstance());
        ASSERT_NE(app->QtPrinter(), nullptr);
        ASSERT_TRUE(WaitForPrinterAnswer(*app));
        ASSERT_TRUE(app->QtPrinter()->IsVirtualPdf());
        frame()->resize(800, 700);
        frame()->show();
        doc().SetStartDate(LocalMidnight(2024, 1, 1));
    }
    // Answers the print dialog: the PDF file's name, and a page range when from > 0.
    void AnswerPrintDialog(const QString& pdf, int from = 0, int to = 0) {
        AnswerNextModal<QPrintDialog>([this, pdf, from, to](QPrintDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
            ASSERT_NE(name, nullptr);
            EXPECT_TRUE(name->isVisible()); // the virtual printer asks for the file
            suggested = name->text();
            name->setText(pdf);
            if (from > 0) {
                dialog.findChild<QRadioButton*>(QStringLiteral("printRange"))->setChecked(true);
                dialog.findChild<QSpinBox*>(QStringLiteral("from"))->setValue(from);
                dialog.findChild<QSpinBox*>(QStringLiteral("to"))->setValue(to);
            }
            dialog.accept();
        });
    }
    bool Print() { return RunPrintDialog(doc(), app->QtPrinter()->Printer(), frame(), prompts); }
    QString suggested;
    test_cups::NoPrintServer noServer; // before the application asks for printers
};

TEST_F(PrintTest, PrintWritesOnePageOfThePaperWithThePageTexts) {
    ChangeContent(doc(), [](CalendarContent& c) {
        c.settings.showGrid = 1; // screen only
        c.settings.showPrinterMargins = 1;
        c.events.Insert(CSpecialDay(0, 5, 5, "子供の日"));
    });
    frame()->UpdateCommandUI();
    const CalendarContent content = doc().Content();
    const PageSize page = view()->totalLogical();
    const DeviceSize shown = view()->totalDevice();

    const QString pdf = Path("page.pdf");
    AnswerPrintDialog(pdf);
    ASSERT_TRUE(action(cmd::kFilePrint)->isEnabled());
    action(cmd::kFilePrint)->trigger();
    EXPECT_TRUE(suggested.endsWith("無題.pdf")) << suggested.toStdString();

    ASSERT_TRUE(QFileInfo::exists(pdf));
    const PdfPages pages = ReadPdfPages(pdf);
    EXPECT_EQ(pages.count, 1);
    EXPECT_NEAR(pages.mediaBox.width(), 210 / 25.4 * 72, 1.0); // A4 in points
    EXPECT_NEAR(pages.mediaBox.height(), 297 / 25.4 * 72, 1.0);
    // Ghostscript reads back the Latin texts (its text device garbles the embedded CJK
    // subsets): the year title, month titles, a date of the last block and the event list.
    const QString text = PdfText(pdf);
    if (!text.isEmpty()) {
        for (const char* expected : {"2024", "January", "December", "31", "05/05"})
            EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
    }

    // Printing changed neither the calendar, the printer nor the view.
    EXPECT_EQ(doc().Content(), content);
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(view()->totalLogical(), page);
    EXPECT_EQ(view()->totalDevice(), shown);
    EXPECT_EQ(app->QtPrinter()->GetPrinterOrientation(), kOrientPortrait);
}

TEST_F(PrintTest, LandscapePrintsOnLandscapePaper) {
    action(cmd::kOrientation)->trigger();
    ASSERT_EQ(doc().Settings().portrait, 0);
    const QString pdf = Path("landscape.pdf");
    AnswerPrintDialog(pdf);
    action(cmd::kFilePrint)->trigger();
    const PdfPages pages = ReadPdfPages(pdf);
    EXPECT_EQ(pages.count, 1);
    EXPECT_GT(pages.mediaBox.width(), pages.mediaBox.height());
}

TEST_F(PrintTest, CancelOrARangeWithoutPageOnePrintsNothing) {
    AnswerNextModal<QPrintDialog>([](QPrintDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(Print());

    const QString pdf = Path("range.pdf");
    AnswerPrintDialog(pdf, 2, 3);
    EXPECT_FALSE(Print());
    EXPECT_FALSE(QFileInfo::exists(pdf));

    AnswerPrintDialog(pdf, 1, 3); // a range that holds page 1 prints it
    EXPECT_TRUE(Print());
    EXPECT_EQ(ReadPdfPages(pdf).count, 1);
    EXPECT_TRUE(prompts.errors.isEmpty());
}

TEST_F(PrintTest, PreviewShowsOnePage) {
    int pages = -1;
    AnswerNextModal<QPrintPreviewDialog>([&](QPrintPreviewDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "印刷プレビュー");
        if (auto* preview = dialog.findChild<QPrintPreviewWidget*>())
            pages = preview->pageCount();
        dialog.reject();
    });
    action(cmd::kFilePrintPreview)->trigger();
    EXPECT_EQ(pages, 1);
    EXPECT_FALSE(doc().IsModified());
}

// The dialog's count of the year's pages holds the cover, which the job prints first.
TEST_F(PrintTest, TheYearsPageCountHoldsTheCover) {
    ChangeSettings(doc(), [](CalendarSettings& s) {
        s.rows = s.columns = 1;
        s.pictures.cover.enabled = 1;
        s.pictures.cover.title = "Family";
    });
    const QString pdf = Path("covered.pdf");
    AnswerNextModal<QPrintDialog>([pdf](QPrintDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("filename"))->setText(pdf);
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
            if (box->text().startsWith(QStringLiteral("12か月分を印刷する"))) {
                EXPECT_TRUE(box->text().contains(QStringLiteral("13 ページ")))
                    << box->text().toStdString();
                box->setChecked(true);
            }
        dialog.accept();
    });
    ASSERT_TRUE(Print());
    EXPECT_EQ(ReadPdfPages(pdf).count, 13);
}

TEST_F(PrintTest, AYearOfMonthlyPagesWithRangesAndPreview) {
    ChangeSettings(doc(), [](CalendarSettings& s) {
        s.rows = s.columns = 1;
        s.startMonth = 3;
    });
    // The dialog's own tab turns the twelve months on; the range picks pages 2 and 3.
    const QString pdf = Path("months.pdf");
    AnswerNextModal<QPrintDialog>([pdf](QPrintDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("filename"))->setText(pdf);
        QCheckBox* year = nullptr;
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
            if (box->text().startsWith(QStringLiteral("12か月分を印刷する")))
                year = box;
        ASSERT_NE(year, nullptr);
        EXPECT_FALSE(year->isChecked()); // the calendar's own setting: one page
        EXPECT_TRUE(year->text().contains(QStringLiteral("12 ページ")));
        year->setChecked(true);
        dialog.findChild<QRadioButton*>(QStringLiteral("printRange"))->setChecked(true);
        dialog.findChild<QSpinBox*>(QStringLiteral("from"))->setValue(2);
        dialog.findChild<QSpinBox*>(QStringLiteral("to"))->setValue(3);
        dialog.accept();
    });
    ASSERT_TRUE(Print());
    EXPECT_EQ(ReadPdfPages(pdf).count, 2);
    const QString text = PdfText(pdf);
    if (!text.isEmpty()) {
        EXPECT_TRUE(text.contains("May")) << text.toStdString();
        EXPECT_TRUE(text.contains("June"));
        EXPECT_FALSE(text.contains("April"));
    }
    EXPECT_FALSE(doc().IsModified());

    // A calendar set to print its year previews every page.
    ChangeSettings(doc(), [&](CalendarSettings& s) { s.pageCount = kPagesForYear; });
    int pages = -1;
    AnswerNextModal<QPrintPreviewDialog>([&](QPrintPreviewDialog& dialog) {
        if (auto* preview = dialog.findChild<QPrintPreviewWidget*>())
            pages = preview->pageCount();
        dialog.reject();
    });
    action(cmd::kFilePrintPreview)->trigger();
    EXPECT_EQ(pages, 12);
}

TEST_F(AppTest, PrintingNeedsTheQtPrinter) {
    // A printer given from outside has metrics but nothing to print on.
    EXPECT_FALSE(action(cmd::kFilePrint)->isEnabled());
    EXPECT_FALSE(action(cmd::kFilePrintPreview)->isEnabled());
    EXPECT_FALSE(action(cmd::kFilePrintSetup)->isEnabled()); // and no dialog to set it up
    EXPECT_FALSE(app->Commands().onCommand(cmd::kFilePrint));
}

// The window on a real print server whose default queue has Letter paper.
class CupsPrintTest : public AppTest {
protected:
    void SetUp() override {
        OpenProfile()->clear();
        ASSERT_TRUE(cups.Start()) << cups.Error().toStdString();
        app = std::make_unique<CCalendarApp>(Options(nullptr));
        ASSERT_TRUE(app->InitInstance());
        ASSERT_TRUE(WaitForPrinterAnswer(*app));
        ASSERT_FALSE(app->QtPrinter()->IsVirtualPdf());
        frame()->resize(800, 700);
        frame()->show();
    }
    // The printer setup, answered: `paper` on `queue`, landscape or not.
    void SetUpPrinter(const QString& queue, const QString& paper, bool landscape) {
        AnswerNextModal<CPrinterSetupDialog>([=](CPrinterSetupDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "プリンタの設定");
            dialog.PrinterBox()->setCurrentIndex(dialog.PrinterBox()->findText(queue));
            const int index = dialog.PaperBox()->findText(paper);
            ASSERT_GE(index, 0) << paper.toStdString();
            dialog.PaperBox()->setCurrentIndex(index);
            (landscape ? dialog.LandscapeButton() : dialog.PortraitButton())->setChecked(true);
            dialog.accept();
        });
        action(cmd::kFilePrintSetup)->trigger();
    }
    // Prints through the print dialog, on `queue` when one is named; the job as it arrived.
    PdfProbe PrintOn(const QString& queue, size_t jobNumber, test_cups::Job* job = nullptr) {
        AnswerNextModal<QPrintDialog>([this, queue](QPrintDialog& dialog) {
            if (!queue.isEmpty()) {
                auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
                EXPECT_NE(printers, nullptr);
                if (printers)
                    printers->setCurrentIndex(printers->findText(queue));
            }
            auto* paper = dialog.findChild<QLabel*>(QStringLiteral("jobPaper"));
            EXPECT_NE(paper, nullptr);
            shownPaper = paper ? paper->text() : QString();
            dialog.accept();
        });
        EXPECT_TRUE(RunPrintDialog(doc(), app->QtPrinter()->Printer(), frame(), prompts));
        const std::vector<test_cups::Job> jobs = cups.WaitForJobs(jobNumber);
        EXPECT_EQ(jobs.size(), jobNumber);
        if (jobs.size() < jobNumber)
            return {};
        if (job)
            *job = jobs.back();
        return ProbePdf(cups.JobFile(jobs.back().queue));
    }
    // Prints through the print dialog after `pick` has answered the properties of its printer.
    // From the menu (`fromMenu`), the window's own print command with its questions.
    PdfProbe PrintPicking(const std::function<void(QDialog&)>& pick, size_t jobNumber,
                          test_cups::Job* job, bool fromMenu = false) {
        AnswerNextModal<QPrintDialog>([pick](QPrintDialog& dialog) {
            // The properties open over the print dialog: wait for them, not for the dialog.
            auto* timer = new QTimer(&dialog);
            QObject::connect(timer, &QTimer::timeout, [timer, pick] {
                QWidget* modal = QApplication::activeModalWidget();
                if (modal && modal->inherits("QPrintPropertiesDialog")) {
                    timer->stop();
                    pick(*qobject_cast<QDialog*>(modal));
                }
            });
            timer->start(5);
            auto* properties = dialog.findChild<QPushButton*>(QStringLiteral("properties"));
            ASSERT_NE(properties, nullptr);
            properties->click();
            dialog.accept();
        });
        if (fromMenu)
            action(cmd::kFilePrint)->trigger();
        else
            EXPECT_TRUE(RunPrintDialog(doc(), app->QtPrinter()->Printer(), frame(), prompts));
        const std::vector<test_cups::Job> jobs = cups.WaitForJobs(jobNumber);
        EXPECT_EQ(jobs.size(), jobNumber);
        if (jobs.size() < jobNumber)
            return {};
        *job = jobs.back();
        return ProbePdf(cups.JobFile(jobs.back().queue));
    }
    test_cups::PrivateCups cups;
    QString shownPaper; // what the print dialog said the job prints on
};

TEST_F(CupsPrintTest, PrintSendsThePageOnTheQueuesPaper) {
    EXPECT_EQ(doc().GetPaperSize(), (PageSize{21500, 27900})); // Letter
    AnswerNextModal<QPrintDialog>([](QPrintDialog& dialog) { dialog.accept(); });
    ASSERT_TRUE(RunPrintDialog(doc(), app->QtPrinter()->Printer(), frame(), prompts));
    const std::vector<test_cups::Job> jobs = cups.WaitForJobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].queue, "Letter_Queue");
    EXPECT_EQ(jobs[0].title, "無題");
    EXPECT_EQ(jobs[0].media, "Letter");
    const PdfProbe sheet = ProbePdf(cups.JobFile("Letter_Queue"));
    EXPECT_EQ(sheet.pages, 1);
    EXPECT_EQ(sheet.pageSize, QSizeF(612, 792));
    EXPECT_TRUE(sheet.Has("January"));
    EXPECT_TRUE(prompts.errors.isEmpty());
}

TEST_F(CupsPrintTest, APrinterThatWentAwayIsNamedAndNothingChanges) {
    const PageSize page = doc().GetPaperSize();
    ASSERT_TRUE(cups.RemoveQueue("Letter_Queue"));
    action(cmd::kOrientation)->trigger();
    EXPECT_EQ(prompts.errors, QStringList{"プリンタ「Letter_Queue」が見つかりません。\n"
                                          "プリンタの設定で別のプリンタを選んでください。"});
    EXPECT_EQ(doc().Settings().portrait, 1);
    EXPECT_EQ(doc().GetPaperSize(), page);
    EXPECT_FALSE(doc().IsModified());
}

TEST_F(CupsPrintTest, AJobTheServerRefusesIsReportedWithItsReason) {
    ASSERT_TRUE(cups.RejectJobs("Letter_Queue"));
    const CalendarContent content = doc().Content();
    AnswerNextModal<QPrintDialog>([](QPrintDialog& dialog) { dialog.accept(); });
    EXPECT_FALSE(RunPrintDialog(doc(), app->QtPrinter()->Printer(), frame(), prompts));
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(prompts.errors[0].contains("Letter_Queue")) << prompts.errors[0].toStdString();
    EXPECT_TRUE(prompts.errors[0].contains("accepting", Qt::CaseInsensitive))
        << prompts.errors[0].toStdString();
    EXPECT_EQ(doc().Content(), content);
    EXPECT_FALSE(doc().IsModified());
}

TEST_F(CupsPrintTest, PrinterSetupChoosesThePaperOfPageAndJob) {
    SetUpPrinter("Letter_Queue", "A3", true);
    EXPECT_EQ(doc().Settings().portrait, 0); // as the orientation command sets it
    EXPECT_TRUE(doc().IsModified());
    const PageSize page = doc().GetPaperSize();
    EXPECT_NEAR(page.cx, 42000, 100);
    EXPECT_NEAR(page.cy, 29700, 100);
    EXPECT_EQ(view()->totalLogical(), page);

    test_cups::Job job;
    const PdfProbe sheet = PrintOn({}, 1, &job);
    EXPECT_EQ(job.queue, "Letter_Queue");
    EXPECT_EQ(job.media, "A3");
    EXPECT_EQ(sheet.pageSize, QSizeF(842, 1191));
    EXPECT_TRUE(sheet.sideways);
    EXPECT_TRUE(sheet.Has("January"));

    // Cancel keeps everything.
    AnswerNextModal<CPrinterSetupDialog>([](CPrinterSetupDialog& dialog) {
        dialog.PaperBox()->setCurrentIndex(dialog.PaperBox()->findText("Letter"));
        dialog.reject();
    });
    action(cmd::kFilePrintSetup)->trigger();
    EXPECT_EQ(doc().GetPaperSize(), page);
}

// An orientation chosen in the printer setup is the calendar's own: one step to undo. A setup
// that keeps the orientation stores nothing and leaves no step.
TEST_F(CupsPrintTest, AnOrientationChosenInThePrinterSetupIsAStep) {
    SetUpPrinter("Letter_Queue", "A3", false);
    EXPECT_FALSE(action(cmd::kEditUndo)->isEnabled());
    const std::vector<uint8_t> portrait = WriteCalendarFile(doc().Content());

    SetUpPrinter("Letter_Queue", "A3", true);
    ASSERT_TRUE(action(cmd::kEditUndo)->isEnabled());
    EXPECT_EQ(action(cmd::kEditUndo)->text(), "元に戻す: 用紙方向(&U)");
    const std::vector<uint8_t> landscape = WriteCalendarFile(doc().Content());
    EXPECT_NE(landscape, portrait);

    action(cmd::kEditUndo)->trigger();
    EXPECT_EQ(WriteCalendarFile(doc().Content()), portrait);
    EXPECT_LT(doc().GetPaperSize().cx, doc().GetPaperSize().cy); // the paper turned back
    action(cmd::kEditRedo)->trigger();
    EXPECT_EQ(WriteCalendarFile(doc().Content()), landscape);
    EXPECT_GT(doc().GetPaperSize().cx, doc().GetPaperSize().cy);
}

// A paper much larger or smaller than the last: the window asks whether the design grows or
// shrinks with it (its name block too); yes scales it as one step to undo, no leaves it; turning
// the paper or a paper of about the same size asks nothing.
TEST_F(CupsPrintTest, APaperOfAnotherSizeOffersToScaleTheDesign) {
    ChangeSettings(doc(), [](CalendarSettings& s) {
        s.nameBlock.lines[0].text = "株式会社サンプル";
        s.nameBlock.top = 1000;
    });
    const CalendarSettings before = doc().Settings();
    prompts.yesNoAnswer = false;
    SetUpPrinter("Letter_Queue", "A4", false); // Letter to A4: about the same
    EXPECT_TRUE(prompts.yesNoQuestions.isEmpty());
    SetUpPrinter("Letter_Queue", "A3", false);
    ASSERT_EQ(prompts.yesNoQuestions.size(), 1);
    const auto percent = [&](int i) {
        return QRegularExpression(QStringLiteral("([0-9]+) %"))
            .match(prompts.yesNoQuestions[i])
            .captured(1)
            .toInt();
    };
    EXPECT_NEAR(percent(0), 141, 1); // A4 to A3
    EXPECT_EQ(doc().Settings(), before);

    prompts.yesNoAnswer = true;
    SetUpPrinter("Letter_Queue", "A4", false);
    ASSERT_EQ(prompts.yesNoQuestions.size(), 2);
    EXPECT_NEAR(percent(1), 71, 1);
    EXPECT_NEAR(doc().Settings().marginLeft, before.marginLeft * percent(1) / 100.0,
                before.marginLeft * 0.01);
    EXPECT_NEAR(doc().Settings().dateFont.lfHeight, before.dateFont.lfHeight * percent(1) / 100.0,
                before.dateFont.lfHeight * 0.01);
    // The name block with it: its gap from the grid and its fonts.
    const NameBlock& block = doc().Settings().nameBlock;
    EXPECT_NEAR(block.top, 1000 * percent(1) / 100.0, 10);
    EXPECT_NEAR(block.lines[0].font.lfHeight,
                before.nameBlock.lines[0].font.lfHeight * percent(1) / 100.0, 2);
    EXPECT_EQ(action(cmd::kEditUndo)->text(), "元に戻す: 用紙に合わせる(&U)");
    action(cmd::kEditUndo)->trigger();
    EXPECT_EQ(doc().Settings(), before);

    SetUpPrinter("Letter_Queue", "A4", true); // turned: the same size
    EXPECT_EQ(prompts.yesNoQuestions.size(), 2);
}

TEST_F(CupsPrintTest, AnotherPrinterPrintsOnItsOwnDefaultPaperAndSaysSo) {
    // The page is on the default queue's Letter; the A4 queue has Letter too, but prints on its
    // own A4, as `--print --printer A4_Queue` does, laid out for it.
    SetUpPrinter("A4_Queue", "A4", false);
    const PdfProbe a4 = PrintOn({}, 1);
    EXPECT_TRUE(prompts.notes.isEmpty()) << prompts.notes.join('\n').toStdString();
    SetUpPrinter("Letter_Queue", "Letter", false);
    test_cups::Job job;
    const PdfProbe sheet = PrintOn("A4_Queue", 2, &job);
    EXPECT_EQ(job.queue, "A4_Queue");
    EXPECT_EQ(job.media, "A4");
    EXPECT_EQ(sheet.pageSize, QSizeF(595, 842));
    EXPECT_TRUE(shownPaper.startsWith("用紙: A4 (")) << shownPaper.toStdString();
    ExpectSamePlacement(a4, sheet);
    ASSERT_EQ(prompts.notes.size(), 1);
    EXPECT_TRUE(prompts.notes[0].contains("A4_Queue")) << prompts.notes[0].toStdString();
    // Back on the page's own queue, the page's own paper.
    PrintOn("Letter_Queue", 3, &job);
    EXPECT_EQ(job.media, "Letter");
    EXPECT_EQ(shownPaper, "用紙: Letter");
    EXPECT_EQ(prompts.notes.size(), 1);
}

TEST_F(CupsPrintTest, APrinterWithoutThePagesPaperPrintsThePageLaidOutForItsOwn) {
    // What the A4 queue prints of an A4 page...
    SetUpPrinter("A4_Queue", "A4", false);
    const PdfProbe a4 = PrintOn({}, 1);
    // ...it prints of an A3 page too: laid out for its A4, not shrunk from A3.
    SetUpPrinter("Letter_Queue", "A3", false);
    const PageSize a3 = doc().GetPaperSize();
    test_cups::Job job;
    const PdfProbe sheet = PrintOn("A4_Queue", 2, &job);
    EXPECT_EQ(job.queue, "A4_Queue");
    EXPECT_EQ(job.media, "A4");
    EXPECT_EQ(sheet.pageSize, QSizeF(595, 842));
    EXPECT_FALSE(sheet.sideways);
    ExpectSamePlacement(a4, sheet);
    EXPECT_EQ(doc().GetPaperSize(), a3);   // printing changed nothing
    ASSERT_FALSE(prompts.notes.isEmpty()); // and the user was told
    EXPECT_TRUE(prompts.notes.back().contains("A3")) << prompts.notes.back().toStdString();
}

TEST_F(CupsPrintTest, APaperPickedInThePrintDialogIsWhatPrints) {
    // What an A4 page set up in the printer setup prints...
    SetUpPrinter("Letter_Queue", "A4", false);
    const PdfProbe a4 = PrintOn({}, 1);
    SetUpPrinter("Letter_Queue", "Letter", false);
    const CalendarContent content = doc().Content();
    const PageSize letter = doc().GetPaperSize();
    // ...a Letter page prints when A4 is picked in the print dialog: laid out for A4, not shrunk.
    test_cups::Job job;
    PdfProbe sheet = PrintPicking(
        [](QDialog& properties) {
            auto* paper = properties.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
            ASSERT_NE(paper, nullptr);
            const int a4Index = paper->findText(QStringLiteral("A4"));
            ASSERT_GE(a4Index, 0);
            paper->setCurrentIndex(a4Index);
            properties.accept();
        },
        2, &job);
    EXPECT_EQ(job.media, "A4");
    EXPECT_EQ(sheet.pageSize, QSizeF(595, 842));
    EXPECT_FALSE(sheet.sideways);
    for (const char* word : {"January", "December"}) // the properties' margins may move it
        EXPECT_NEAR(sheet.Box(word).width(), a4.Box(word).width(), 0.5) << word;

    // An orientation picked there prints too.
    sheet = PrintPicking(
        [](QDialog& properties) {
            auto* landscape = properties.findChild<QRadioButton*>(QStringLiteral("landscape"));
            ASSERT_NE(landscape, nullptr);
            landscape->click();
            properties.accept();
        },
        3, &job);
    EXPECT_EQ(job.media, "Letter");
    EXPECT_TRUE(sheet.sideways);
    EXPECT_TRUE(sheet.Has("January"));

    // The calendar keeps its own paper.
    EXPECT_EQ(doc().GetPaperSize(), letter);
    EXPECT_EQ(doc().Content(), content);
    EXPECT_TRUE(prompts.errors.isEmpty());
}

// A paper much larger than the page's picked in the print dialog: the window asks whether the
// design grows with it. No prints the page laid out anew as before; yes scales the calendar as
// one step to undo and prints the scaled design. A paper of about the same size asks nothing.
TEST_F(CupsPrintTest, APaperOfAnotherSizeInThePrintDialogOffersToScaleTheDesign) {
    const auto pick = [](const char* name) {
        return [name](QDialog& properties) {
            auto* paper = properties.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
            ASSERT_NE(paper, nullptr);
            const int index = paper->findText(QString::fromUtf8(name));
            ASSERT_GE(index, 0) << name;
            paper->setCurrentIndex(index);
            properties.accept();
        };
    };
    const CalendarSettings before = doc().Settings(); // on Letter
    prompts.yesNoAnswer = false;
    test_cups::Job job;
    const PdfProbe plain = PrintPicking(pick("A3"), 1, &job, true);
    EXPECT_EQ(job.media, "A3");
    ASSERT_EQ(prompts.yesNoQuestions.size(), 1);
    const int percent = QRegularExpression(QStringLiteral("([0-9]+) %"))
                            .match(prompts.yesNoQuestions[0])
                            .captured(1)
                            .toInt();
    EXPECT_NEAR(percent, 138, 1); // Letter to A3: the short sides' ratio
    EXPECT_EQ(doc().Settings(), before);
    EXPECT_FALSE(action(cmd::kEditUndo)->isEnabled());

    prompts.yesNoAnswer = true;
    const PdfProbe scaled = PrintPicking(pick("A3"), 2, &job, true);
    EXPECT_EQ(job.media, "A3");
    ASSERT_EQ(prompts.yesNoQuestions.size(), 2);
    EXPECT_NEAR(doc().Settings().marginLeft, before.marginLeft * percent / 100.0,
                before.marginLeft * 0.01);
    EXPECT_NEAR(doc().Settings().monthFont.lfHeight, before.monthFont.lfHeight * percent / 100.0,
                1);
    // What prints is the scaled design: its texts grow by the papers' ratio.
    for (const char* word : {"January", "December"})
        EXPECT_NEAR(scaled.Box(word).height() / plain.Box(word).height(), percent / 100.0, 0.08)
            << word;
    EXPECT_EQ(action(cmd::kEditUndo)->text(), "元に戻す: 用紙に合わせる(&U)");
    action(cmd::kEditUndo)->trigger();
    EXPECT_EQ(doc().Settings(), before);

    PrintPicking(pick("A4"), 3, &job, true);
    EXPECT_EQ(job.media, "A4");
    EXPECT_EQ(prompts.yesNoQuestions.size(), 2);
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join('\n').toStdString();
}

TEST_F(CupsPrintTest, AnOrientationFromThePrinterSetupIsOneStepToUndo) {
    const PageSize portrait = doc().GetPaperSize();
    SetUpPrinter("Letter_Queue", "Letter", true);
    const PageSize landscape = doc().GetPaperSize();
    EXPECT_EQ(landscape, (PageSize{portrait.cy, portrait.cx}));
    ASSERT_TRUE(action(cmd::kEditUndo)->isEnabled());
    EXPECT_TRUE(action(cmd::kEditUndo)->text().contains("用紙方向"))
        << action(cmd::kEditUndo)->text().toStdString();

    action(cmd::kEditUndo)->trigger();
    EXPECT_EQ(doc().Settings().portrait, 1);
    EXPECT_EQ(doc().GetPaperSize(), portrait);
    EXPECT_EQ(app->QtPrinter()->Printer().pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_FALSE(doc().IsModified());
    EXPECT_FALSE(action(cmd::kEditUndo)->isEnabled()); // one step, all of it undone

    action(cmd::kEditRedo)->trigger();
    EXPECT_EQ(doc().Settings().portrait, 0);
    EXPECT_EQ(doc().GetPaperSize(), landscape);

    // A setup that changes no orientation leaves nothing to undo.
    action(cmd::kEditUndo)->trigger();
    SetUpPrinter("Letter_Queue", "Letter", false);
    EXPECT_FALSE(action(cmd::kEditUndo)->isEnabled());
}

} // namespace
