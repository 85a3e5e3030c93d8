// The program as a user goes through it: the real main window, view, settings dialog and file
// commands, with files in a temporary folder. Each test is one road from start to a reopened file.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include "app/app_fixture.h"
#include "app/command_ids.h"
#include "page/page_painter.h"
#include "page/recording_canvas.h"
#include "render/japanese_text.h"
#include "settings/day_page.h"
#include "settings/event_edit_dialog.h"
#include "settings/event_page.h"
#include "settings/ime_edit.h"
#include "settings/layout_page.h"
#include "settings/month_page.h"
#include "settings/preference_sheet.h"
#include "settings/report_list_ctrl.h"
#include "settings/year_page.h"
#include "support/pdf_pages.h"
#include "support/private_cups.h"
#include "text/date_text.h"
#include "text/local_time.h"

namespace {

QPoint Centre(const PageRect& r) {
    return {r.left + r.Width() / 2, r.top + r.Height() / 2};
}

QRgb Rgb(COLORREF c) {
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Types text that QTest's key names do not cover (kana, kanji).
void TypeText(QWidget* widget, const QString& text) {
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void ClickOk(QDialog& dialog) {
    auto* box = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    QPushButton* ok = box->button(QDialogButtonBox::Ok);
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
}

class ScenarioTest : public AppTest {
protected:
    CPageGeometry Geometry() const { return CPagePainter(doc()).Geometry(); }

    // The block showing `month` of the page's first year (or the next one).
    MonthBlock BlockOf(int month) const {
        const CPageGeometry g = Geometry();
        for (int i = 0; i < g.BlockCount(); ++i)
            if (g.Block(i).month == month)
                return g.Block(i);
        ADD_FAILURE() << "no block for month " << month;
        return {};
    }

    // The window pixel over a page point, scrolled into the window when it is outside.
    QPoint ToWindow(QPoint page) {
        QPoint p = page;
        view()->logicalToDevice(&p, 1);
        const QRect client = view()->viewport()->rect();
        if (!client.contains(p)) {
            QScrollBar* h = view()->horizontalScrollBar();
            QScrollBar* v = view()->verticalScrollBar();
            h->setValue(h->value() + p.x() - client.width() / 2);
            v->setValue(v->value() + p.y() - client.height() / 2);
            p = page;
            view()->logicalToDevice(&p, 1);
        }
        EXPECT_TRUE(client.contains(p)) << p.x() << "," << p.y();
        return p;
    }

    // What the view shows at a page point.
    QRgb ScreenPixel(QPoint page) {
        const QPoint p = ToWindow(page);
        QCoreApplication::processEvents();
        const QImage shot = view()->viewport()->grab().toImage();
        const double ratio = shot.devicePixelRatio();
        return shot.pixel(int(p.x() * ratio), int(p.y() * ratio));
    }

    // A point inside the fill of a date cell, clear of its centred number.
    QPoint InsideFill(const MonthBlock& block, int day) const {
        const PageRect r = Geometry().DayTextRect(block, day);
        return {r.left + r.Width() / 8, r.top + r.Height() / 8};
    }

    // The colour the page draws the number of `day` in.
    COLORREF DateTextColor(const MonthBlock& block, int day) const {
        RecordingCanvas canvas;
        CPagePainter(doc()).paintPage(canvas);
        const PageRect r = Geometry().DayTextRect(block, day);
        const RecordingCanvas::Text* t = canvas.FindText(std::to_string(day), &r);
        EXPECT_NE(t, nullptr) << "day " << day;
        return t ? t->color : 0xDEADBEEF;
    }

    QString SaveAs(const QString& name) {
        const QString path = Path(name);
        prompts.fileAnswers.push_back(path);
        action(cmd::kFileSaveAs)->trigger();
        EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join("\n").toStdString();
        return path;
    }

    // Opens a calendar through its entry in the file menu's recent-file list.
    void OpenRecent(const QString& name) {
        QMenu* file = frame()->menuBar()->actions().first()->menu();
        for (QAction* a : file->actions()) {
            const int id = a->data().toInt();
            if (a->isVisible() && a->isEnabled() && id >= cmd::kFileMruFirst &&
                id < cmd::kFileMruFirst + 10 && a->text().contains(name)) {
                a->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no recent entry for " << name.toStdString();
    }

    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(view(), Qt::Key(key), mods);
    }

    QString Pane() const { return frame()->DatePane()->text(); }
};

// The road of a new user: columns and an event in the dialog, save, new, open again, export.
TEST_F(ScenarioTest, SettingsSaveReopenAndExport) {
    AnswerNextModal<CPreferenceSheet>([](CPreferenceSheet& sheet) {
        sheet.Tabs()->setCurrentWidget(sheet.layoutPage);
        CNumberEdit* columns = sheet.layoutPage->ColumnsEdit();
        EXPECT_EQ(columns->text(), "3");
        columns->setFocus();
        columns->selectAll();
        QTest::keyClicks(columns, "4");

        // Filled date cells, so the event's own fill shows.
        sheet.Tabs()->setCurrentWidget(sheet.dayPage);
        EXPECT_FALSE(sheet.dayPage->FillCheck()->isChecked());
        QCheckBox* fill = sheet.dayPage->FillCheck();
        QTest::mouseClick(fill, Qt::LeftButton, {}, QPoint(8, fill->height() / 2)); // on its box
        EXPECT_TRUE(fill->isChecked());

        sheet.Tabs()->setCurrentWidget(sheet.eventPage);
        AnswerNextModal<CEventEditDialog>([](CEventEditDialog& edit) {
            edit.MonthList()->setCurrentIndex(4); // 5月
            edit.DayList()->setCurrentIndex(4);   // 5日
            edit.TitleEdit()->setFocus();
            TypeText(edit.TitleEdit(), QStringLiteral("子供の日"));
            ClickOk(edit);
        });
        QTest::mouseClick(sheet.eventPage->AddButton(), Qt::LeftButton);
        EXPECT_EQ(sheet.eventPage->List()->rowCount(), 1);
        QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
    });
    action(cmd::kSettings)->trigger();

    EXPECT_EQ(doc().Settings().columns, 4);
    EXPECT_EQ(doc().Settings().dateFill, 1);
    const CSpecialDay* event = doc().FindEvent(doc().StartYear(), 5, 5);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->title, "子供の日");
    EXPECT_TRUE(doc().IsModified());
    EXPECT_EQ(frame()->windowTitle(), "無題[*] - tavu's Calendar");
    EXPECT_TRUE(frame()->isWindowModified());

    // Four columns on the page; the view draws and hit-tests the event's cell where the page
    // geometry puts it.
    const auto check = [this](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(Geometry().columns, 4);
        const MonthBlock may = BlockOf(5);
        EXPECT_EQ(may.column, 4 % 4); // block 4 opens the second row
        EXPECT_EQ(may.row, 1);
        QTest::mouseMove(view()->viewport(), ToWindow(Centre(Geometry().DayCell(may, 5))));
        EXPECT_EQ(Pane(), "5/5 - こどもの日 / 子供の日");
        EXPECT_EQ(ScreenPixel(InsideFill(may, 5)), Rgb(doc().Settings().eventBackColor));
        // こどもの日 keeps the holiday's colour; the event shows through the fill.
        EXPECT_EQ(DateTextColor(may, 5), doc().Settings().holidayDateTextColor);
        EXPECT_EQ(ScreenPixel(InsideFill(may, 7)), Rgb(doc().Settings().workdayDateBackColor));
    };
    check("after OK");

    const QString path = SaveAs("family.cln");
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(frame()->windowTitle(), "family.cln[*] - tavu's Calendar");

    action(cmd::kFileNew)->trigger();
    EXPECT_TRUE(prompts.questions.isEmpty());
    EXPECT_EQ(doc().Settings().columns, 3);
    EXPECT_EQ(doc().Events().GetCount(), 0);

    OpenRecent("family.cln");
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join("\n").toStdString();
    EXPECT_EQ(QString::fromStdString(doc().GetPathName()), path);
    EXPECT_FALSE(doc().IsModified());
    EXPECT_FALSE(frame()->isWindowModified());
    EXPECT_EQ(frame()->windowTitle(), "family.cln[*] - tavu's Calendar");
    check("reopened");

    // The exports from the file menu: A4 paper, the event's cell in its colour.
    prompts.fileAnswers.push_back(Path("family.pdf"));
    action(cmd::kExportPdf)->trigger();
    const PdfPages pdf = ReadPdfPages(Path("family.pdf"));
    EXPECT_EQ(pdf.count, 1);
    EXPECT_NEAR(pdf.mediaBox.width(), 210 / 25.4 * 72, 0.5);
    EXPECT_NEAR(pdf.mediaBox.height(), 297 / 25.4 * 72, 0.5);

    prompts.fileAnswers.push_back(Path("family")); // the extension is added
    action(cmd::kExportImage)->trigger();
    QImage png(Path("family.png"));
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.size(), QSize(2480, 3508)); // 300 dpi
    const QPoint fill = InsideFill(BlockOf(5), 5);
    EXPECT_EQ(png.pixel(int(fill.x() * 300 / 2540.0), int(fill.y() * 300 / 2540.0)),
              Rgb(doc().Settings().eventBackColor));
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join("\n").toStdString();
    EXPECT_FALSE(doc().IsModified()); // exporting changes nothing
}

// A Shift-click marks a Wednesday as the user's own holiday; it comes back from the file.
TEST_F(ScenarioTest, ShiftClickedHolidaySurvivesSaveAndReopen) {
    const int year = doc().StartYear();
    int day = 1;
    while (DayOfWeek(year, 6, day) != 3) // a Wednesday in June, no national holiday
        ++day;
    const MonthBlock june = BlockOf(6);
    ASSERT_EQ(DateTextColor(june, day), doc().Settings().workdayDateTextColor);

    QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      ToWindow(Centre(Geometry().DayCell(june, day))));
    EXPECT_TRUE(doc().IsUserHoliday(year, 6, day));
    EXPECT_TRUE(doc().IsModified());
    EXPECT_EQ(DateTextColor(june, day), doc().Settings().userHolidayTextColor);

    SaveAs("holiday.cln");
    prompts.saveAnswers.push_back(SaveChoice::Discard);
    action(cmd::kFileNew)->trigger();
    EXPECT_FALSE(doc().IsUserHoliday(year, 6, day));
    EXPECT_EQ(DateTextColor(june, day), doc().Settings().workdayDateTextColor);

    OpenRecent("holiday.cln");
    EXPECT_TRUE(doc().IsUserHoliday(year, 6, day));
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(DateTextColor(june, day), doc().Settings().userHolidayTextColor);
    QTest::mouseMove(view()->viewport(), ToWindow(Centre(Geometry().DayCell(june, day))));
    EXPECT_EQ(Pane(), QStringLiteral("6/%1 - USER設定休日").arg(day)); // the holiday is named
}

// The font chooser confirmed without a change keeps every face, also the Windows faces this machine
// draws with a substitute; a face picked in it is stored.
TEST_F(ScenarioTest, FontChooserKeepsTheFaceUntilAnotherIsPicked) {
    const CalendarContent before = doc().Content();
    ASSERT_EQ(before.settings.yearFont.FaceName(), "Times New Roman");
    AnswerNextModal<CPreferenceSheet>([](CPreferenceSheet& sheet) {
        for (CTextElementPage* page : {static_cast<CTextElementPage*>(sheet.yearPage),
                                       static_cast<CTextElementPage*>(sheet.monthPage),
                                       static_cast<CTextElementPage*>(sheet.dayPage)}) {
            sheet.Tabs()->setCurrentWidget(page);
            const QString text = page->FontField()->text();
            AnswerNextModal<QFontDialog>([](QFontDialog& chooser) {
                // It starts on the family the page is drawn with.
                EXPECT_TRUE(QFontDatabase::hasFamily(chooser.currentFont().family()));
                chooser.accept();
            });
            QTest::mouseClick(page->FontButton(), Qt::LeftButton);
            EXPECT_EQ(page->FontField()->text(), text);
        }
        sheet.Tabs()->setCurrentWidget(sheet.yearPage);
        AnswerNextModal<QFontDialog>([](QFontDialog& chooser) {
            QFont other = chooser.currentFont();
            // The chooser lists each family under the name Qt knows it by ("IPAゴシック").
            other.setFamilies({InstalledFamilyName(QStringLiteral("IPAGothic"))});
            chooser.setCurrentFont(other);
            chooser.accept();
        });
        QTest::mouseClick(sheet.yearPage->FontButton(), Qt::LeftButton);
        QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
    });
    action(cmd::kSettings)->trigger();
    EXPECT_EQ(QString::fromStdString(doc().Settings().yearFont.FaceName()),
              InstalledFamilyName(QStringLiteral("IPAGothic")));
    EXPECT_EQ(doc().Settings().yearFont.lfHeight, before.settings.yearFont.lfHeight);
    EXPECT_EQ(doc().Settings().monthFont, before.settings.monthFont);
    EXPECT_EQ(doc().Settings().dateFont, before.settings.dateFont);
}

// Landscape paper chosen with the orientation command comes back with the file, on the page, the
// printer and the export.
TEST_F(ScenarioTest, LandscapeSurvivesSaveAndReopen) {
    action(cmd::kOrientation)->trigger();
    EXPECT_TRUE(doc().IsModified());
    EXPECT_EQ(view()->totalLogical(), (PageSize{29700, 21000}));
    SaveAs("wide.cln");

    // A new calendar takes the printer's orientation; the user turns it back.
    action(cmd::kFileNew)->trigger();
    EXPECT_EQ(doc().Settings().portrait, 0);
    EXPECT_EQ(view()->totalLogical(), (PageSize{29700, 21000}));
    action(cmd::kOrientation)->trigger();
    EXPECT_EQ(printer.GetPrinterOrientation(), kOrientPortrait);
    EXPECT_EQ(view()->totalLogical(), (PageSize{21000, 29700}));
    EXPECT_EQ(action(cmd::kOrientation)->text(), "用紙方向 - 横(&R)");
    prompts.saveAnswers.push_back(SaveChoice::Discard);

    OpenRecent("wide.cln");
    EXPECT_EQ(doc().Settings().portrait, 0);
    EXPECT_EQ(printer.GetPrinterOrientation(), kOrientLandscape);
    EXPECT_EQ(view()->totalLogical(), (PageSize{29700, 21000}));
    EXPECT_EQ(doc().GetPaperSize(), (PageSize{29700, 21000}));
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(action(cmd::kOrientation)->text(), "用紙方向 - 縦(&R)");

    prompts.fileAnswers.push_back(Path("wide.pdf"));
    action(cmd::kExportPdf)->trigger();
    const PdfPages pdf = ReadPdfPages(Path("wide.pdf"));
    EXPECT_NEAR(pdf.mediaBox.width(), 297 / 25.4 * 72, 0.5);
    EXPECT_NEAR(pdf.mediaBox.height(), 210 / 25.4 * 72, 0.5);
}

// The preview opens as large as the main window (within the screen), not in Qt's small default.
TEST_F(ScenarioTest, PreviewIsAsLargeAsTheWindow) {
    // On the Qt printer (without a print server, the virtual PDF one): only it can preview.
    const test_cups::NoPrintServer noServer;
    app.reset();
    app = std::make_unique<CCalendarApp>(Options(nullptr));
    ASSERT_TRUE(app->InitInstance());
    frame()->resize(800, 700);
    frame()->show();
    QSize shown;
    AnswerNextModal<QPrintPreviewDialog>([&shown](QPrintPreviewDialog& preview) {
        shown = preview.size();
        preview.reject();
    });
    action(cmd::kFilePrintPreview)->trigger();
    QSize want = frame()->size().boundedTo(frame()->screen()->availableGeometry().size());
    want = want.expandedTo(QSize(640, 480));
    EXPECT_EQ(shown, want);
    EXPECT_FALSE(doc().IsModified());
}

// Damaged files are refused with a message naming them; the calendar being edited stays exactly
// as it was, modified and all.
TEST_F(ScenarioTest, DamagedFileLeavesTheEditedCalendarAlone) {
    action(cmd::kOrientation)->trigger();
    const QString good = SaveAs("good.cln");
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = goodFile.readAll();
    ASSERT_GT(bytes.size(), 100);

    // Edited since the save.
    action(cmd::kZoom100)->trigger(); // 100 %
    const MonthBlock june = BlockOf(6);
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      ToWindow(Centre(Geometry().DayCell(june, 10))));
    ASSERT_TRUE(doc().IsModified());

    // The last count of the file: a new calendar's is the extension block's, before its two
    // entries of 12 bytes (holiday colours over events, texts in the day cells).
    QByteArray hugeCount = bytes;
    hugeCount.replace(hugeCount.size() - 4 - 2 * 12, 4, QByteArray(4, '\xff'));
    const struct {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"truncated.cln", bytes.left(bytes.size() / 2)},
        {"notes.cln", "This is not a calendar.\n"},
        {"empty.cln", ""},
        {"count.cln", hugeCount},
    };
    const CalendarContent before = doc().Content();
    const QString title = frame()->windowTitle();
    const PageSize page = view()->totalLogical();
    const QPoint scroll(view()->horizontalScrollBar()->value(),
                        view()->verticalScrollBar()->value());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile f(Path(c.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content);
        f.close();
        prompts.errors.clear();
        prompts.saveAnswers.push_back(SaveChoice::Discard);
        prompts.fileAnswers.push_back(Path(c.name));
        action(cmd::kFileOpen)->trigger();

        ASSERT_EQ(prompts.errors.size(), 1);
        EXPECT_TRUE(
            prompts.errors[0].startsWith(QStringLiteral("「%1」を開けませんでした。").arg(c.name)))
            << prompts.errors[0].toStdString();
        EXPECT_TRUE(prompts.errors[0].contains(Path(c.name))) << prompts.errors[0].toStdString();
        EXPECT_EQ(doc().Content(), before);
        EXPECT_TRUE(doc().IsModified());
        EXPECT_EQ(QString::fromStdString(doc().GetPathName()), good);
        EXPECT_EQ(frame()->windowTitle(), title);
        EXPECT_TRUE(frame()->isWindowModified());
        EXPECT_EQ(view()->totalLogical(), page);
        EXPECT_EQ(printer.GetPrinterOrientation(), kOrientLandscape);
        EXPECT_EQ(
            QPoint(view()->horizontalScrollBar()->value(), view()->verticalScrollBar()->value()),
            scroll);
        EXPECT_EQ(DateTextColor(june, 10), doc().Settings().userHolidayTextColor);
    }
}

// The keys move the page to its bounds; the file keeps the first month but not the year.
TEST_F(ScenarioTest, NavigationKeysThenSaveKeepOnlyTheFirstMonth) {
    view()->setFocus();
    for (int i = 0; i < 160; ++i)
        Key(Qt::Key_PageDown);
    EXPECT_EQ(doc().StartYear(), 2100);
    EXPECT_FALSE(action(cmd::kNextYear)->isEnabled());
    EXPECT_FALSE(action(cmd::kNextMonth)->isEnabled());
    Key(Qt::Key_Right, Qt::ControlModifier); // refused
    EXPECT_EQ(doc().Settings().startMonth, 0);
    EXPECT_FALSE(doc().IsModified());

    Key(Qt::Key_Left, Qt::ControlModifier);
    Key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(doc().StartYear(), 2099);
    EXPECT_EQ(doc().Settings().startMonth, 10);
    EXPECT_TRUE(action(cmd::kNextMonth)->isEnabled());

    for (int i = 0; i < 210; ++i)
        Key(Qt::Key_PageUp);
    EXPECT_EQ(doc().StartYear(), 1900);
    EXPECT_FALSE(action(cmd::kPrevYear)->isEnabled());
    // The year shown is not stored; the first month is, so its steps are edits to save.
    EXPECT_TRUE(doc().IsModified());
    SaveAs("months.cln");
    Key(Qt::Key_Home);
    const int thisYear = LocalDateOf(CurrentTime()).year;
    EXPECT_EQ(doc().StartYear(), thisYear);
    Key(Qt::Key_PageDown);
    action(cmd::kFileNew)->trigger();
    EXPECT_EQ(doc().Settings().startMonth, 0);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(doc().StartYear(), thisYear - 1);

    OpenRecent("months.cln");
    EXPECT_EQ(doc().Settings().startMonth, 10);
    EXPECT_EQ(doc().StartYear(), thisYear - 1); // the year shown before stays
    EXPECT_EQ(Geometry().Block(0).month, 11);
    EXPECT_EQ(Geometry().Block(0).year, thisYear - 1);
}

} // namespace
