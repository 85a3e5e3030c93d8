// Undo, redo and copy through the real window: each kind of step taken back and done again gives
// the saved file back byte for byte; the modified mark follows the saved state; the page goes to
// the clipboard at the paper's size.
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <functional>

#include "app/app_fixture.h"
#include "app/command_ids.h"
#include "app/edit_history.h"
#include "app/file_commands.h"
#include "app/ical_import_dialog.h"
#include "page/page_painter.h"
#include "render/paper_sheet.h"
#include "render/svg_canvas.h"
#include "settings/color_page.h"
#include "settings/ime_edit.h"
#include "settings/layout_page.h"
#include "settings/name_block_page.h"
#include "settings/preference_sheet.h"
#include "settings/year_page.h"
#include "view/page_clipboard.h"

namespace {

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

class UndoTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        SetPage(2026, 0, 4, 3);
        action(cmd::kZoom50)->trigger();
    }

    // Writes the calendar through the window's Save As and reads the file back.
    QByteArray Saved(const QString& name) {
        prompts.fileAnswers.push_back(Path(name));
        action(cmd::kFileSaveAs)->trigger();
        EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join("\n").toStdString();
        return FileBytes(Path(name));
    }

    // Shift and the left button on `day` of `month` of the page's first year.
    void ShiftClick(int month, int day) {
        const CPageGeometry g = CPagePainter(doc()).Geometry();
        for (int i = 0; i < g.BlockCount(); ++i) {
            if (g.Block(i).month != month)
                continue;
            const PageRect r = g.DayCell(g.Block(i), day);
            QPoint p(r.left + r.Width() / 2, r.top + r.Height() / 2);
            view()->logicalToDevice(&p, 1);
            QScrollBar* v = view()->verticalScrollBar();
            v->setValue(v->value() + p.y() - view()->viewport()->height() / 2);
            p = QPoint(r.left + r.Width() / 2, r.top + r.Height() / 2);
            view()->logicalToDevice(&p, 1);
            QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::ShiftModifier, p);
            return;
        }
        ADD_FAILURE() << "no block for month " << month;
    }

    // The settings sheet opened from the menu, changed by `change` and closed with OK.
    void ChangeInSheet(const std::function<void(CPreferenceSheet&)>& change) {
        AnswerNextModal<CPreferenceSheet>([change](CPreferenceSheet& sheet) {
            change(sheet);
            sheet.OkButton()->click();
        });
        action(cmd::kSettings)->trigger();
    }

    bool CanUndo() const { return action(cmd::kEditUndo)->isEnabled(); }
    bool CanRedo() const { return action(cmd::kEditRedo)->isEnabled(); }
};

TEST_F(UndoTest, EveryKindOfStepComesBackByteForByte) {
    struct Case {
        const char* step; // the name the menu gives it
        std::function<void()> take;
    } cases[] = {
        {"レイアウトの設定",
         [this] {
             ChangeInSheet([](CPreferenceSheet& sheet) {
                 sheet.Tabs()->setCurrentWidget(sheet.layoutPage);
                 sheet.layoutPage->ColumnsEdit()->setText(QStringLiteral("6"));
                 sheet.layoutPage->RowsEdit()->setText(QStringLiteral("2"));
             });
         }},
        {"カレンダーの設定", // changes on two pages
         [this] {
             ChangeInSheet([](CPreferenceSheet& sheet) {
                 sheet.Tabs()->setCurrentWidget(sheet.yearPage);
                 sheet.yearPage->HeightEdit()->setText(QStringLiteral("30"));
                 sheet.Tabs()->setCurrentWidget(sheet.layoutPage);
                 sheet.layoutPage->ColumnsEdit()->setText(QStringLiteral("4"));
             });
         }},
        {"名入れの設定", // the first setting of the extension block: version 8 to 9 and back
         [this] {
             ChangeInSheet([](CPreferenceSheet& sheet) {
                 sheet.Tabs()->setCurrentWidget(sheet.nameBlockPage);
                 sheet.nameBlockPage->LineEdit(0)->setText(QStringLiteral("株式会社 東海印刷"));
                 sheet.nameBlockPage->AlignGroup()->button(kNameAlignLeft)->click();
             });
         }},
        {"ユーザー休日 6/10", [this] { ShiftClick(6, 10); }},
        {"ユーザー休日 6/10", [this] { ShiftClick(6, 10); }}, // and off again
        {"用紙方向", [this] { action(cmd::kOrientation)->trigger(); }},
        {"iCalendar の読み込み",
         [this] {
             prompts.fileAnswers.push_back(QStringLiteral(TAVU_FIXTURES "/ical/holiday_feed.ics"));
             AnswerNextModal<CIcalImportDialog>([](CIcalImportDialog& d) { d.accept(); });
             action(cmd::kImportIcal)->trigger();
         }},
        {"翌月", [this] { action(cmd::kNextMonth)->trigger(); }},
        {"前月", [this] { action(cmd::kPrevMonth)->trigger(); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const QString tag = QString::number(n++);
        const QByteArray before = Saved("before" + tag + ".cln");
        c.take();
        ASSERT_TRUE(CanUndo());
        EXPECT_EQ(action(cmd::kEditUndo)->text(),
                  QStringLiteral("元に戻す: %1(&U)").arg(QString::fromUtf8(c.step)));
        EXPECT_EQ(action(cmd::kEditUndo)->statusTip(),
                  QStringLiteral("直前に行った動作を元に戻す: %1").arg(QString::fromUtf8(c.step)));
        const QByteArray after = Saved("after" + tag + ".cln");
        EXPECT_NE(after, before);

        action(cmd::kEditUndo)->trigger();
        EXPECT_EQ(action(cmd::kEditRedo)->text(),
                  QStringLiteral("やり直し: %1(&R)").arg(QString::fromUtf8(c.step)));
        EXPECT_EQ(Saved("undone" + tag + ".cln"), before);
        action(cmd::kEditRedo)->trigger();
        EXPECT_EQ(Saved("redone" + tag + ".cln"), after);
    }
    // The orientation came back with its steps: the printer follows the page.
    EXPECT_EQ(printer.GetPrinterOrientation(),
              doc().Settings().portrait ? kOrientPortrait : kOrientLandscape);
}

// Each Apply of the sheet is a step of its own, named after the one page it changed; an OK
// with nothing changed since adds none.
TEST_F(UndoTest, EachApplyOfTheSheetIsAStep) {
    const QByteArray before = Saved("before.cln");
    QByteArray colours, year;
    AnswerNextModal<CPreferenceSheet>([&](CPreferenceSheet& sheet) {
        sheet.Tabs()->setCurrentWidget(sheet.colorPage);
        sheet.colorPage->PerWeekdayCheck()->click();
        sheet.ApplyButton()->click();
        colours = Saved("colours.cln");
        sheet.Tabs()->setCurrentWidget(sheet.yearPage);
        sheet.yearPage->HeightEdit()->setText(QStringLiteral("30"));
        sheet.ApplyButton()->click();
        year = Saved("year.cln");
        sheet.OkButton()->click();
    });
    action(cmd::kSettings)->trigger();
    EXPECT_EQ(app->History().Stack().count(), 2);
    EXPECT_NE(colours, before);
    EXPECT_NE(year, colours);

    EXPECT_EQ(action(cmd::kEditUndo)->text(), "元に戻す: 年表示の設定(&U)");
    action(cmd::kEditUndo)->trigger();
    EXPECT_EQ(Saved("1.cln"), colours);
    EXPECT_EQ(action(cmd::kEditUndo)->text(), "元に戻す: 配色の設定(&U)");
    action(cmd::kEditUndo)->trigger();
    EXPECT_EQ(Saved("2.cln"), before);
    action(cmd::kEditRedo)->trigger();
    action(cmd::kEditRedo)->trigger();
    EXPECT_EQ(Saved("3.cln"), year);
}

// The keys of the edit menu reach the window: Ctrl+Z takes back, Ctrl+Y and Ctrl+Shift+Z redo.
TEST_F(UndoTest, TheEditKeysUndoAndRedo) {
    frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    view()->setFocus();
    action(cmd::kOrientation)->trigger();
    ASSERT_EQ(doc().Settings().portrait, 0);
    QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(doc().Settings().portrait, 1);
    QTest::keyClick(view(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(doc().Settings().portrait, 0);
    QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(doc().Settings().portrait, 0);
    // Beside each other on the file toolbar.
    const QList<QAction*> bar = frame()->FileToolBar()->actions();
    const qsizetype undo = bar.indexOf(action(cmd::kEditUndo));
    ASSERT_GE(undo, 0);
    EXPECT_EQ(bar.value(undo + 1), action(cmd::kEditRedo));
}

TEST_F(UndoTest, TheModifiedMarkFollowsTheSavedState) {
    Saved("a.cln");
    EXPECT_FALSE(frame()->isWindowModified());
    action(cmd::kOrientation)->trigger();
    EXPECT_TRUE(doc().IsModified());
    EXPECT_TRUE(frame()->isWindowModified());
    EXPECT_TRUE(frame()->windowTitle().contains("[*]")); // Qt shows it as "*"

    action(cmd::kEditUndo)->trigger(); // back to what was saved
    EXPECT_FALSE(doc().IsModified());
    EXPECT_FALSE(frame()->isWindowModified());
    action(cmd::kEditRedo)->trigger();
    EXPECT_TRUE(frame()->isWindowModified());

    // Saved again, then taken back past it: modified again.
    Saved("a.cln");
    EXPECT_FALSE(frame()->isWindowModified());
    action(cmd::kEditUndo)->trigger();
    EXPECT_TRUE(frame()->isWindowModified());
    action(cmd::kEditUndo)->trigger(); // nothing before the first step
    EXPECT_FALSE(CanUndo());
    EXPECT_TRUE(frame()->isWindowModified());
}

TEST_F(UndoTest, ANewStepAfterAnUndoDropsTheRedoBranch) {
    action(cmd::kOrientation)->trigger();
    action(cmd::kNextMonth)->trigger();
    action(cmd::kEditUndo)->trigger();
    ASSERT_TRUE(CanRedo());
    ShiftClick(6, 10);
    EXPECT_FALSE(CanRedo());
    EXPECT_EQ(action(cmd::kEditRedo)->text(), "やり直し(&R)");
    EXPECT_EQ(app->History().Stack().count(), 2);
    action(cmd::kEditUndo)->trigger();
    action(cmd::kEditUndo)->trigger();
    EXPECT_FALSE(CanUndo());
    EXPECT_EQ(action(cmd::kEditUndo)->text(), "元に戻す(&U)");
    EXPECT_EQ(action(cmd::kEditUndo)->statusTip(), "直前に行った動作を元に戻す");
    EXPECT_EQ(doc().Settings().portrait, 1);
    EXPECT_FALSE(doc().IsModified());
}

TEST_F(UndoTest, OnlyWhatASaveStoresIsAStep) {
    for (int id : {cmd::kNextYear, cmd::kPrevYear, cmd::kThisYear, cmd::kGrid, cmd::kZoom100}) {
        SCOPED_TRACE(id);
        action(id)->trigger();
        EXPECT_FALSE(CanUndo());
    }
    // A sheet closed with OK and no change leaves nothing to undo.
    ChangeInSheet([](CPreferenceSheet&) {});
    EXPECT_FALSE(CanUndo());
    EXPECT_FALSE(doc().IsModified());
}

// A zoom between a change and its undo: the undo takes back the change, the zoom stays (and so
// for redo, and for a zoom off the ladder or the fitted page).
TEST_F(UndoTest, UndoAfterAZoomGivesBackTheChangeNotTheZoom) {
    // The content with the zoom of `zoom`: what is left to compare once the zoom is set aside.
    auto at = [](CalendarContent c, int zoom) {
        c.settings.zoomPercent = zoom;
        return c;
    };
    const CalendarContent before = doc().Content();
    action(cmd::kOrientation)->trigger();
    const CalendarContent turned = doc().Content();
    ASSERT_NE(turned, before);
    for (int id : {cmd::kZoom200, cmd::kZoomFit, cmd::kZoom10}) {
        SCOPED_TRACE(id);
        action(id)->trigger();
        const int zoom = doc().GetZoomPercent();
        ASSERT_NE(zoom, before.settings.zoomPercent);
        action(cmd::kEditUndo)->trigger();
        EXPECT_EQ(doc().GetZoomPercent(), zoom);
        EXPECT_EQ(doc().Content(), at(before, zoom));
        action(cmd::kEditRedo)->trigger();
        EXPECT_EQ(doc().GetZoomPercent(), zoom);
        EXPECT_EQ(doc().Content(), at(turned, zoom));
    }
}

TEST_F(UndoTest, NewAndOpenClearTheHistory) {
    action(cmd::kOrientation)->trigger();
    const QString path = Path("landscape.cln");
    Saved("landscape.cln");
    ShiftClick(6, 10);
    ASSERT_TRUE(CanUndo());
    prompts.saveAnswers = {SaveChoice::Discard};
    action(cmd::kFileNew)->trigger();
    EXPECT_FALSE(CanUndo());
    EXPECT_FALSE(CanRedo());

    action(cmd::kNextMonth)->trigger();
    action(cmd::kEditUndo)->trigger();
    ASSERT_TRUE(CanRedo());
    ASSERT_TRUE(app->FileCommands().OpenDocumentFile(path));
    EXPECT_FALSE(CanUndo());
    EXPECT_FALSE(CanRedo());
    EXPECT_FALSE(frame()->isWindowModified());
}

TEST_F(UndoTest, CopyPutsThePageOnTheClipboardAtThePapersSize) {
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(action(cmd::kEditCopy)->isEnabled());
    EXPECT_FALSE(action(cmd::kEditCut)->isEnabled());
    EXPECT_FALSE(action(cmd::kEditPaste)->isEnabled());
    // A4 portrait, then landscape.
    for (QSize mm : {QSize(210, 297), QSize(297, 210)}) {
        SCOPED_TRACE(mm.width());
        action(cmd::kEditCopy)->trigger();
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(mime, nullptr);
        ASSERT_TRUE(mime->hasImage());
        const QImage image = qvariant_cast<QImage>(mime->imageData());
        EXPECT_EQ(image.size(), QSize(qRound(mm.width() / 25.4 * kClipboardDpi),
                                      qRound(mm.height() / 25.4 * kClipboardDpi)));
        EXPECT_EQ(image.dotsPerMeterX(), qRound(kClipboardDpi / 0.0254));
        const QByteArray svg = mime->data("image/svg+xml");
        EXPECT_TRUE(svg.contains(QStringLiteral("width=\"%1mm\"").arg(mm.width()).toUtf8()))
            << svg.left(400).toStdString();
        EXPECT_TRUE(svg.contains("2026"));
        // Written by the export's SVG writer, byte for byte, and drawn by librsvg with its
        // lines: the darkest pixel along the month block's left edge is the line's.
        EXPECT_EQ(svg.toStdString(), PageSvgDocument(doc()));
        QTemporaryDir folder;
        QFile file(folder.filePath("clip.svg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(svg);
        file.close();
        const QString png = folder.filePath("clip.png");
        QProcess rsvg;
        rsvg.start("rsvg-convert",
                   {"--dpi-x", "96", "--dpi-y", "96", "-b", "white", "-o", png, file.fileName()});
        ASSERT_TRUE(rsvg.waitForFinished(60000));
        ASSERT_EQ(rsvg.exitCode(), 0) << rsvg.readAllStandardError().toStdString();
        const QImage drawn(png);
        ASSERT_FALSE(drawn.isNull());
        const PageRect block = CPagePainter(doc()).Geometry().Block(0).rect;
        const QTransform toPixels = PageOnSheet(doc(), 96);
        int darkest = 255;
        for (int32_t y = block.top + 200; y < block.bottom - 200; y += 50) {
            const QPoint p = toPixels.map(QPointF(block.left, y)).toPoint();
            for (int dx = -1; dx <= 1; ++dx)
                darkest = std::min(darkest, qGray(drawn.pixel(p.x() + dx, p.y())));
        }
        EXPECT_LT(darkest, 160) << "the month block's edge is not drawn";
        action(cmd::kOrientation)->trigger();
    }
    EXPECT_EQ(app->History().Stack().count(), 2); // copying is no step
}

} // namespace
