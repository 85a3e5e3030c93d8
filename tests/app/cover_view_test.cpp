// The cover in the window: switched on, it is the first sheet the window goes through, drawn as
// the exports draw it, with no dates to click; switched off, the window shows the pages as before.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <algorithm>

#include "document/printer_device.h"
#include "document/tavu_calendar_doc.h"
#include "page/page_painter.h"
#include "page/recording_canvas.h"
#include "render/page_renderer.h"
#include "text/local_time.h"
#include "view/tavu_calendar_view.h"

namespace {

class CoverViewTest : public ::testing::Test {
protected:
    FixedPrinter printer;
    CTavuCalendarDoc doc{&printer};
    CTavuCalendarView view{doc};

    void SetUp() override {
        CalendarContent content = doc.Content();
        content.settings.startDate = LocalMidnight(2027, 1, 1);
        doc.LoadContent(std::move(content));
        view.resize(500, 420);
        view.show();
        view.showFirstPage();
        view.ApplyZoomSetting(0, true); // the whole sheet in the window
        QCoreApplication::processEvents();
    }

    void SetCover(bool on) {
        CalendarSettings s = doc.Settings();
        s.pictures.cover.enabled = on ? 1 : 0;
        s.pictures.cover.title = "わが家の暦";
        ASSERT_TRUE(doc.ApplySettings(s));
        QCoreApplication::processEvents();
    }

    void Key(Qt::Key key) {
        QTest::keyClick(&view, key, Qt::AltModifier);
        QCoreApplication::processEvents();
    }

    QImage Shown() {
        QCoreApplication::processEvents();
        return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Sheet `sheet` drawn straight onto an image at the window's mapping, as the exports do.
    QImage Direct(int sheet) {
        QImage image(view.viewport()->size(), QImage::Format_RGB32);
        image.fill(QColor(192, 192, 192));
        QPainter painter(&image);
        const ZoomMapping m = view.pageMapping();
        CZoomView::applyMapping(painter, m);
        CPageRenderer renderer(doc);
        renderer.SetSheetIndex(sheet);
        renderer.RefreshLayout();
        renderer.Draw(painter, m.DeviceRectToPage(0, 0, image.width(), image.height()), false);
        return image;
    }

    // The window's pixel over the middle of the paper.
    QPoint PaperCentre() const {
        const PageSize paper = doc.GetPaperSize();
        QPoint p(paper.cx / 2, paper.cy / 2);
        view.logicalToDevice(&p, 1);
        return p;
    }
};

TEST_F(CoverViewTest, TheCoverComesFirstAndTheWindowGoesToItAndBack) {
    const QImage page = Shown();
    ASSERT_EQ(view.SheetCount(), 1);
    Key(Qt::Key_PageUp); // no sheet before the only page
    EXPECT_EQ(view.Sheet(), 0);
    EXPECT_EQ(Shown(), page);

    SetCover(true);
    EXPECT_EQ(view.SheetCount(), 2);
    // The page shown stays where it was: it is now the second sheet.
    EXPECT_EQ(view.Sheet(), 1);
    EXPECT_EQ(Shown(), Direct(1));
    EXPECT_EQ(Shown(), page);

    Key(Qt::Key_PageUp);
    EXPECT_EQ(view.Sheet(), 0);
    EXPECT_EQ(view.StatusText(), QStringLiteral("表紙"));
    const QImage cover = Shown();
    EXPECT_EQ(cover, Direct(0)); // the kept pixels were drawn anew, as the export draws the cover
    EXPECT_NE(cover, page);
    // What the cover sheet draws holds its title, and no date.
    RecordingCanvas recorded;
    CPagePainter painter(doc);
    painter.SetSheetIndex(0);
    painter.paintPage(recorded);
    const auto drawn = [&](const char* text) {
        return std::any_of(recorded.texts.begin(), recorded.texts.end(),
                           [&](const RecordingCanvas::Text& t) { return t.text == text; });
    };
    EXPECT_TRUE(drawn("わが家の暦"));
    EXPECT_FALSE(drawn("31"));

    Key(Qt::Key_PageDown);
    EXPECT_EQ(view.Sheet(), 1);
    EXPECT_EQ(view.StatusText(), QStringLiteral("1 / 1 ページ"));
    EXPECT_EQ(Shown(), page);
    Key(Qt::Key_PageDown); // past the last sheet: nothing
    EXPECT_EQ(view.Sheet(), 1);
}

TEST_F(CoverViewTest, AClickOnTheCoverSelectsNoDate) {
    SetCover(true);
    // On the page, the middle of the paper is a date.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, PaperCentre());
    ASSERT_TRUE(view.SelectedDate().has_value());
    Key(Qt::Key_PageUp);
    EXPECT_FALSE(view.SelectedDate().has_value()); // the selection stays with its sheet
    for (Qt::KeyboardModifiers mods :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, mods, PaperCentre());
        EXPECT_FALSE(view.SelectedDate().has_value());
    }
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, PaperCentre());
    EXPECT_FALSE(view.SelectedDate().has_value());
    EXPECT_TRUE(doc.Content().userHolidays.IsEmpty()); // a Shift-click on the cover changes nothing
    EXPECT_EQ(Shown(), Direct(0));
}

TEST_F(CoverViewTest, SwitchingTheCoverOffWhileShownReturnsToThePages) {
    const QImage page = Shown();
    SetCover(true);
    Key(Qt::Key_PageUp);
    ASSERT_EQ(view.Sheet(), 0);
    SetCover(false);
    EXPECT_EQ(view.SheetCount(), 1);
    EXPECT_EQ(view.Sheet(), 0);
    EXPECT_EQ(view.SheetLabel(), QStringLiteral("1 / 1 ページ"));
    EXPECT_EQ(Shown(), page);
}

} // namespace
