// The zoom commands on the real window, and the calendar view's zoom on its own.
#include <QCoreApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "app/command_ids.h"
#include "app_fixture.h"
#include "support/doc_content.h"

namespace {

// The ids of the checked zoom-menu items.
std::vector<int> CheckedZoomItems(CMainFrame* frame) {
    std::vector<int> ids;
    for (int id = cmd::kZoomFit; id <= cmd::kZoom800; ++id)
        if (frame->Action(id)->isChecked())
            ids.push_back(id);
    return ids;
}

TEST_F(AppTest, PercentCommandsSetTheZoomTheCheckAndTheScale) {
    struct Case {
        int id;
        int32_t percent;
        DeviceSize size; // A4 at 96 dpi
    };
    for (Case c : {Case{cmd::kZoom100, 100, {793, 1122}}, Case{cmd::kZoom10, 10, {79, 112}},
                   Case{cmd::kZoom800, 800, {6349, 8980}}}) {
        SCOPED_TRACE(c.percent);
        action(c.id)->trigger();
        EXPECT_EQ(doc().GetZoomPercent(), c.percent);
        EXPECT_EQ(view()->totalDevice(), c.size);
        EXPECT_EQ(CheckedZoomItems(frame()), std::vector<int>{c.id});
    }
    EXPECT_FALSE(doc().IsModified()); // the zoom is a view switch
}

// The keys desktop programs zoom with, beside Ctrl+PageDown / Ctrl+PageUp: Ctrl++ (also typed
// as Ctrl+= without Shift, and on the keypad) and Ctrl+-.
TEST_F(AppTest, PlusAndMinusKeysZoom) {
    frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    view()->setFocus();
    action(cmd::kZoom100)->trigger();
    QTest::keyClick(view(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(doc().GetZoomPercent(), 150);
    QTest::keyClick(view(), Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(doc().GetZoomPercent(), 200);
    QTest::keyClick(view(), Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(doc().GetZoomPercent(), 400);
    QTest::keyClick(view(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(doc().GetZoomPercent(), 200);
}

TEST_F(AppTest, LadderEndsAndFit) {
    action(cmd::kZoom800)->trigger();
    action(cmd::kZoomIn)->trigger();
    EXPECT_EQ(doc().GetZoomPercent(), 0);
    EXPECT_EQ(CheckedZoomItems(frame()), std::vector<int>{cmd::kZoomFit});
    // Fitted in 800 x 700 the page is shown at about 54 %: zoom out goes to 50 %, never up to
    // 800 %, and zoom in to 75 %.
    const double fitted = 100.0 * view()->totalDevice().cx / 793.7;
    ASSERT_GT(fitted, 50);
    ASSERT_LT(fitted, 75);
    EXPECT_TRUE(action(cmd::kZoomIn)->isEnabled());
    EXPECT_TRUE(action(cmd::kZoomOut)->isEnabled());
    action(cmd::kZoomOut)->trigger();
    EXPECT_EQ(doc().GetZoomPercent(), 50);
    action(cmd::kZoomFit)->trigger();
    action(cmd::kZoomIn)->trigger();
    EXPECT_EQ(doc().GetZoomPercent(), 75);

    action(cmd::kZoom10)->trigger();
    EXPECT_FALSE(action(cmd::kZoomOut)->isEnabled());
    EXPECT_TRUE(action(cmd::kZoomIn)->isEnabled());
    action(cmd::kZoomIn)->trigger();
    EXPECT_EQ(doc().GetZoomPercent(), 25);
}

TEST_F(AppTest, FittedPageKeepsItsEdgeAndShadowInSight) {
    for (bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        if (landscape)
            action(cmd::kOrientation)->trigger();
        action(cmd::kZoomFit)->trigger();
        QCoreApplication::processEvents();
        const PageSize page = view()->totalLogical();
        QPoint corners[2] = {{0, 0}, {page.cx + 500, page.cy + 500}}; // the shadow's far corner
        view()->logicalToDevice(corners, 2);
        const QRect client = view()->viewport()->rect();
        EXPECT_GE(corners[0].x(), 1);
        EXPECT_GE(corners[0].y(), 1);
        EXPECT_LT(corners[1].x(), client.width());
        EXPECT_LT(corners[1].y(), client.height());
        // And it is drawn there: the shadow beside the page's far corner.
        const QImage shown = view()->viewport()->grab().toImage();
        QPoint inShadow[2] = {{page.cx + 250, page.cy - 1000}, {page.cx - 1000, page.cy + 250}};
        view()->logicalToDevice(inShadow, 2);
        for (const QPoint& p : inShadow)
            EXPECT_EQ(shown.pixelColor(p * shown.devicePixelRatio()), QColor(0x80, 0x80, 0x80))
                << p.x() << "," << p.y();
    }
}

TEST_F(AppTest, SettingOffTheLadderIsKeptAndChecksNothing) {
    doc().SetZoomPercent(33);
    view()->showFirstPage();
    EXPECT_EQ(view()->totalDevice().cx, 261);
    EXPECT_TRUE(CheckedZoomItems(frame()).empty());
    action(cmd::kZoomIn)->trigger();
    action(cmd::kZoomOut)->trigger();
    EXPECT_EQ(doc().GetZoomPercent(), 33);
    EXPECT_EQ(view()->totalDevice().cx, 261);
}

TEST_F(AppTest, CtrlWheelClimbsTheLadder) {
    action(cmd::kZoom100)->trigger(); // 100 %
    auto wheel = [&](int delta, Qt::KeyboardModifiers mods) {
        const QPointF at(10, 10);
        QWheelEvent ev(at, view()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                       Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view()->viewport(), &ev);
    };
    wheel(120, Qt::ControlModifier);
    EXPECT_EQ(doc().GetZoomPercent(), 150);
    wheel(-240, Qt::ControlModifier);
    EXPECT_EQ(doc().GetZoomPercent(), 75);
    wheel(60, Qt::ControlModifier); // half a notch waits for the other half
    EXPECT_EQ(doc().GetZoomPercent(), 75);
    wheel(60, Qt::ControlModifier);
    EXPECT_EQ(doc().GetZoomPercent(), 100);
    wheel(-120, Qt::NoModifier); // plain wheel scrolls
    EXPECT_EQ(doc().GetZoomPercent(), 100);
}

TEST_F(AppTest, PercentZoomKeepsTheCentreAndScrolls) {
    action(cmd::kZoom400)->trigger(); // 400 %
    // The page is larger than the window: scroll bars and a page step of a tenth of the page.
    EXPECT_GT(view()->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(view()->scrollSteps().page.cy, view()->totalDevice().cy / 10);
    QPoint centre(view()->viewport()->width() / 2, view()->viewport()->height() / 2);
    view()->deviceToLogical(&centre, 1);
    action(cmd::kZoom800)->trigger();
    QPoint after(view()->viewport()->width() / 2, view()->viewport()->height() / 2);
    view()->deviceToLogical(&after, 1);
    EXPECT_NEAR(after.x(), centre.x(), 10);
    EXPECT_NEAR(after.y(), centre.y(), 10);
}

TEST_F(AppTest, ComingDownFromALargeZoomKeepsOnlyTheBarsItNeeds) {
    action(cmd::kZoomFit)->trigger();
    const DeviceSize fitted = view()->totalDevice();
    action(cmd::kZoom800)->trigger(); // both bars on
    // Fitting at once, before any resize event, uses the whole window.
    view()->ApplyZoomSetting(0, true);
    EXPECT_EQ(view()->totalDevice(), fitted);
    // 98 % is narrower than the window less the vertical bar: no horizontal bar.
    action(cmd::kZoom800)->trigger();
    view()->ApplyZoomSetting(98, false);
    QCoreApplication::processEvents();
    ASSERT_LE(view()->totalDevice().cx, view()->viewport()->width());
    EXPECT_EQ(view()->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(view()->verticalScrollBar()->maximum(), 0);
}

// The view alone, at the size of the examples.
class ViewTest : public ::testing::Test {
protected:
    FixedPrinter printer;
    CTavuCalendarDoc doc{&printer};
};

TEST_F(ViewTest, FitsAndCentresInSixHundredByFourHundred) {
    CTavuCalendarView view(doc);
    view.resize(600, 400);
    view.show();
    view.showFirstPage();
    QCoreApplication::processEvents();
    // 5 mm of room for the shadow on every side, and 2 pixels.
    EXPECT_EQ(view.totalDevice(), (DeviceSize{270, 383}));
    EXPECT_FLOAT_EQ(view.zoomFactor(), 270.0f / 21000.0f);
    EXPECT_EQ(view.pageMapping().origin, (DevicePoint{165, 8}));
    QPoint corner(0, 0);
    view.logicalToDevice(&corner, 1);
    EXPECT_EQ(corner, QPoint(165, 8));

    // Re-fits on resize, but not when the smaller side is 16 pixels or less.
    view.resize(250, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.totalDevice(), (DeviceSize{234, 332}));
    view.resize(250, 16);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.totalDevice(), (DeviceSize{234, 332}));
}

TEST_F(ViewTest, SettingsAppliedReSizesThePageKeepingThePercent) {
    CTavuCalendarView view(doc);
    view.resize(600, 400);
    view.show();
    view.showFirstPage();
    view.ApplyZoomSetting(100, false);
    CalendarSettings landscape = doc.Settings();
    landscape.portrait = 0;
    doc.ApplySettings(landscape);
    EXPECT_EQ(view.totalLogical(), (PageSize{29700, 21000}));
    EXPECT_EQ(view.totalDevice(), (DeviceSize{1122, 793}));
    EXPECT_EQ(doc.GetZoomPercent(), 100);
    EXPECT_TRUE(doc.IsModified());
}

} // namespace
