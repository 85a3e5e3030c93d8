// The window's page kept as pixels: what it shows is, pixel for pixel, the page drawn directly
// at the same mapping, through scrolls, resizes, zooms and edits; and a repaint, or a scroll,
// draws no pixel that it kept.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <functional>
#include <string>

#include "document/calendar_templates.h"
#include "document/printer_device.h"
#include "document/tavu_calendar_doc.h"
#include "page/page_painter.h"
#include "render/page_renderer.h"
#include "render/picture_cache.h"
#include "text/local_time.h"
#include "view/tavu_calendar_view.h"

namespace {

// A page whose fingerprint matches nothing: every change draws it whole.
CPageFingerprint NoFingerprint(double) {
    return {};
}

class PageImageTest : public ::testing::Test {
protected:
    FixedPrinter printer;
    CTavuCalendarDoc doc{&printer};
    CTavuCalendarView view{doc};

    // Every note of the almanac on, the lunisolar date in kanji, on 2027.
    void SetUp() override {
        CalendarContent content = doc.Content();
        content.settings.startDate = LocalMidnight(2027, 1, 1);
        content.settings.almanac.draw = 1;
        content.settings.almanac.notes = kAllAlmanacNotes;
        content.settings.almanac.lunarDateForm = 1;
        doc.LoadContent(std::move(content));
        view.resize(500, 420);
        view.show();
        view.showFirstPage();
        view.ApplyZoomSetting(150, false);
        QCoreApplication::processEvents();
    }

    // What the window shows.
    QImage Shown() { return Shown(view); }
    static QImage Shown(CTavuCalendarView& v) {
        QCoreApplication::processEvents();
        return v.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The page drawn straight onto an image at the window's mapping, over its background.
    QImage Direct(CTavuCalendarView& v) {
        const QSize size = v.viewport()->size();
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(192, 192, 192));
        QPainter painter(&image);
        const ZoomMapping m = v.pageMapping();
        CZoomView::applyMapping(painter, m);
        CPageRenderer renderer(doc);
        renderer.SetSheetIndex(v.Sheet()); // a design with a cover shows it first
        renderer.RefreshLayout();
        renderer.Draw(painter, m.DeviceRectToPage(0, 0, size.width(), size.height()), false);
        painter.end();
        return image;
    }

    // The number of pixels that differ, with the first named.
    static int Differences(const QImage& a, const QImage& b, std::string* first) {
        if (a.size() != b.size())
            return -1;
        int count = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
                    *first = std::to_string(x) + "," + std::to_string(y);
        return count;
    }

    void ExpectShownIsDirect(const char* step) { ExpectShownIsDirect(step, view); }
    void ExpectShownIsDirect(const char* step, CTavuCalendarView& v) {
        SCOPED_TRACE(step);
        std::string first;
        EXPECT_EQ(Differences(Shown(v), Direct(v), &first), 0) << "first at " << first;
    }
};

TEST_F(PageImageTest, ShowsThePageAsDrawnDirectlyThroughEveryChange) {
    QScrollBar* h = view.horizontalScrollBar();
    QScrollBar* v = view.verticalScrollBar();
    ASSERT_GT(h->maximum(), 100);
    ASSERT_GT(v->maximum(), 100);
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"first paint", [] {}},
        {"scrolled right and down",
         [&] {
             h->setValue(h->value() + 37);
             v->setValue(v->value() + 91);
         }},
        {"scrolled left and up past the kept pixels",
         [&] {
             h->setValue(h->value() - 700);
             v->setValue(v->value() - 23);
         }},
        {"resized", [&] { view.resize(620, 380); }},
        {"zoomed", [&] { view.ApplyZoomSetting(75, false); }},
        {"fitted, the page amid the background", [&] { view.ApplyZoomSetting(0, true); }},
        {"back at 150 %", [&] { view.ApplyZoomSetting(150, false); }},
        {"grid shown", [&] { doc.SetShowGrid(true); }},
        {"notes at the bottom right",
         [&] {
             CalendarSettings s = doc.Settings();
             s.almanac.position = 8;
             doc.ApplySettings(s);
         }},
        {"notes off",
         [&] {
             CalendarSettings s = doc.Settings();
             s.almanac.draw = 0;
             doc.ApplySettings(s);
         }},
        {"next year", [&] { doc.GoNextYear(); }},
    };
    for (const Step& step : steps) {
        step.change();
        ExpectShownIsDirect(step.name);
    }
}

TEST_F(PageImageTest, RepaintsAndScrollsDrawOnlyWhatTheyBringIntoView) {
    Shown();
    const int64_t first = view.PageImage().RenderedPixels();
    const QSize size = view.viewport()->size();
    EXPECT_EQ(first % (int64_t{size.width()} * size.height()), 0);

    view.viewport()->repaint();
    Shown();
    EXPECT_EQ(view.PageImage().RenderedPixels(), first);

    // A scroll of 10 by 20 pixels draws the two strips it shows and nothing else.
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->value() + 10);
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->value() + 20);
    Shown();
    const int64_t strips = 10 * size.height() + 20 * (size.width() - 10);
    EXPECT_EQ(view.PageImage().RenderedPixels() - first, strips);
    ExpectShownIsDirect("scrolled");

    // An edit draws again what it changed, never more than the viewport.
    doc.SetShowGrid(true);
    Shown();
    const int64_t grid = view.PageImage().RenderedPixels() - first - strips;
    EXPECT_GT(grid, 0);
    EXPECT_LE(grid, int64_t{size.width()} * size.height());
    ExpectShownIsDirect("grid shown");
}

// An edit draws again only the parts of the page that look different, and what is shown is still
// the page drawn directly; an edit that changes nothing on the page draws nothing.
TEST_F(PageImageTest, AnEditDrawsAgainOnlyWhatItChanged) {
    view.resize(640, 860);
    view.ApplyZoomSetting(0, true); // the whole page in view
    Shown();
    const QSize size = view.viewport()->size();
    const int64_t whole = int64_t{size.width()} * size.height();
    struct Step {
        const char* name;
        std::function<void()> change;
        int64_t atMost; // pixels drawn again
    };
    const Step steps[] = {
        {"nothing changed", [&] { view.onDocumentUpdate(doc, UpdateHint::kRepaint); }, 0},
        {"an event on a day in view",
         [&] { doc.SetSpecialDay(SpecialList::kEvents, CSpecialDay(0, 1, 13, "会議")); },
         whole / 10},
        {"its title longer",
         [&] { doc.SetSpecialDay(SpecialList::kEvents, CSpecialDay(0, 1, 13, "定例会議と昼食")); },
         whole / 10},
        {"the event removed",
         [&] { doc.RemoveSpecialDay(SpecialList::kEvents, MakeDateKey(1, 13)); }, whole / 10},
        {"the year in another form",
         [&] {
             CalendarSettings s = doc.Settings();
             s.yearFormat = (s.yearFormat + 1) % 3;
             doc.ApplySettings(s);
         },
         whole / 10},
        {"the notes in red",
         [&] {
             CalendarSettings s = doc.Settings();
             s.almanac.textColor = 0x0000FF;
             doc.ApplySettings(s);
         },
         whole / 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const int64_t before = view.PageImage().RenderedPixels();
        const int sx = view.horizontalScrollBar()->value(), sy = view.verticalScrollBar()->value();
        step.change();
        EXPECT_EQ(view.horizontalScrollBar()->value(), sx); // the same part of the page in view
        EXPECT_EQ(view.verticalScrollBar()->value(), sy);
        Shown();
        EXPECT_LE(view.PageImage().RenderedPixels() - before, step.atMost);
        ExpectShownIsDirect(step.name);
    }
}

// On every design, with every note on: after each edit the window shows the page drawn
// directly, though it drew only parts of it again (ranges' bars, large cells' texts, pictures'
// places and the small months of the spare cells overlap other things).
TEST_F(PageImageTest, EveryDesignShowsItsEditsAsDrawnDirectly) {
    for (const CalendarTemplate& t : BuiltInTemplates()) {
        SCOPED_TRACE(t.fileName);
        CalendarContent content = t.content;
        content.settings.startDate = LocalMidnight(2027, 1, 1);
        content.settings.almanac.draw = 1;
        content.settings.almanac.notes = kAllAlmanacNotes;
        doc.LoadContent(std::move(content));
        // A window of its own, as a calendar opened: its faces are first asked for at this
        // design's sizes, as a page drawn alone asks for them.
        CTavuCalendarView window(doc);
        window.resize(640, 860);
        window.show();
        window.showFirstPage();
        window.ApplyZoomSetting(0, true);
        Shown(window);
        const std::function<void()> edits[] = {
            [&] { doc.SetSpecialDay(SpecialList::kEvents, CSpecialDay(0, 1, 13, "会議")); },
            [&] {
                CSpecialDay trip(0, 1, 20, "出張");
                trip.spanDays = 4;
                doc.SetSpecialDay(SpecialList::kEvents, trip);
            },
            [&] { doc.ToggleUserHoliday(1, 8); },
            [&] { doc.RemoveSpecialDay(SpecialList::kEvents, MakeDateKey(1, 13)); },
            [&] {
                CalendarSettings s = doc.Settings();
                s.yearFormat = (s.yearFormat + 1) % 3;
                s.almanac.position = 0;
                doc.ApplySettings(s);
            },
        };
        int step = 0;
        for (const std::function<void()>& edit : edits) {
            edit();
            ExpectShownIsDirect(std::to_string(++step).c_str(), window);
        }
    }
}

// What may change outside the document draws the page anew: a picture read on a worker (the
// placeholder gives way) and coming back to the window (a picture's file may have changed).
TEST_F(PageImageTest, APictureReadAndComingBackToTheWindowDrawThePageAnew) {
    Shown();
    const QSize size = view.viewport()->size();
    const int64_t whole = int64_t{size.width()} * size.height();
    int64_t drawn = view.PageImage().RenderedPixels();
    emit view.Pictures().pictureReady(); // the window's own cache, read on workers
    Shown();
    EXPECT_EQ(view.PageImage().RenderedPixels() - drawn, whole);
    drawn = view.PageImage().RenderedPixels();
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&view, &activate);
    Shown();
    EXPECT_EQ(view.PageImage().RenderedPixels() - drawn, whole);
}

TEST_F(PageImageTest, TheSelectionIsDrawnOverThePageAndLeavesItUntouched) {
    const QImage plain = Shown();
    const int64_t drawn = view.PageImage().RenderedPixels();
    // The date at the middle of the window.
    QPoint at(view.viewport()->width() / 2, view.viewport()->height() / 2);
    view.deviceToLogical(&at, 1);
    const std::optional<DateHit> hit = CPagePainter(doc).HitTestDate(at.x(), at.y());
    ASSERT_TRUE(hit);
    view.SelectDate(hit);
    std::string first;
    EXPECT_GT(Differences(Shown(), plain, &first), 0);
    view.SelectDate(std::nullopt);
    EXPECT_EQ(Differences(Shown(), plain, &first), 0) << "first at " << first;
    EXPECT_EQ(view.PageImage().RenderedPixels(), drawn);
}

// On screens of two and of one and a half device pixels a pixel: the kept pixels move with a
// scroll only at a whole ratio, and what is shown is the page drawn at that ratio.
TEST_F(PageImageTest, KeepsThePageAtTheScreensPixelRatio) {
    CPageRenderer renderer(doc);
    renderer.RefreshLayout();
    const QSize viewport(301, 257);
    const auto draw = [&](QPainter& p, const ZoomMapping& at, const QRect& area) {
        p.fillRect(area, QColor(192, 192, 192));
        CZoomView::applyMapping(p, at);
        renderer.Draw(
            p, at.DeviceRectToPage(area.left(), area.top(), area.right() + 1, area.bottom() + 1),
            false);
    };
    const auto onImage = [&](qreal ratio, const std::function<void(QPainter&)>& paint) {
        QImage image(viewport * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        QPainter p(&image);
        p.setClipRect(QRect(QPoint(0, 0), viewport));
        paint(p);
        p.end();
        return image;
    };
    for (qreal ratio : {2.0, 1.5}) {
        SCOPED_TRACE(ratio);
        CPageImage kept;
        ZoomMapping m = view.pageMapping();
        for (DevicePoint origin : {DevicePoint{-40, -300}, DevicePoint{-47, -251}}) {
            m.origin = origin;
            const QImage shown = onImage(ratio, [&](QPainter& p) {
                kept.Paint(p, QRect(QPoint(0, 0), viewport), viewport, m, draw, NoFingerprint);
            });
            const QImage direct =
                onImage(ratio, [&](QPainter& p) { draw(p, m, QRect(QPoint(0, 0), viewport)); });
            std::string first;
            EXPECT_EQ(Differences(shown, direct, &first), 0)
                << origin.x << "," << origin.y << ": first at " << first;
        }
        // The scroll of 7 by 49 drew only its strips at the whole ratio.
        const int64_t all = int64_t{viewport.width()} * viewport.height();
        EXPECT_EQ(kept.RenderedPixels(),
                  ratio == 2.0 ? all + 7 * viewport.height() + 49 * (viewport.width() - 7)
                               : 2 * all);
    }
}

// A change told while the page is being drawn (by a signal the drawing sends): the pixels are
// shown once and drawn anew at the next paint.
TEST(PageImage, AChangeWhileDrawingKeepsNothing) {
    CPageImage kept;
    const QSize viewport(40, 30);
    QImage target(viewport, QImage::Format_RGB32);
    ZoomMapping m;
    bool changeOnce = true;
    const auto draw = [&](QPainter& p, const ZoomMapping&, const QRect& area) {
        p.fillRect(area, Qt::white);
        if (changeOnce)
            kept.Invalidate();
        changeOnce = false;
    };
    for (int paint = 0; paint < 3; ++paint) {
        QPainter p(&target);
        kept.Paint(p, QRect(QPoint(0, 0), viewport), viewport, m, draw, NoFingerprint);
    }
    EXPECT_EQ(kept.RenderedPixels(), 2 * 40 * 30);
}

} // namespace
