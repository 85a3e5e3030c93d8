// The zoom arithmetic with the numbers of an A4 page on a 96 dpi screen.
#include <gtest/gtest.h>

#include "zoom/zoom_ladder.h"

namespace {

constexpr PageSize kA4{21000, 29700};
constexpr DeviceSize kA4Base{21000, 29700};

TEST(ZoomLadder, PercentFactorsAndPageSizes) {
    EXPECT_NEAR(ZoomFactorForPercent(100, 96), 0.0377954f, 1e-7f);
    struct Case {
        int32_t percent;
        DeviceSize size;
    };
    for (Case c : {Case{100, {793, 1122}}, Case{10, {79, 112}}, Case{800, {6349, 8980}}}) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(ZoomedSize(kA4Base, ZoomFactorForPercent(c.percent, 96)), c.size);
    }
    // A stored setting off the ladder is shown at its own scale.
    EXPECT_EQ(ZoomedSize(kA4Base, ZoomFactorForPercent(33, 96)).cx, 261);
}

TEST(ZoomLadder, FitIntoWindowAndCentre) {
    DeviceSize leftover;
    DeviceSize fitted = FitToAspect(kA4, {600, 400}, &leftover);
    EXPECT_EQ(fitted, (DeviceSize{282, 400}));
    EXPECT_EQ(leftover, (DeviceSize{318, 0}));
    EXPECT_EQ(ScreenOrigin(fitted, {600, 400}, {0, 0}, true), (DevicePoint{159, 0}));
    // Without centring, or when the page is larger, the origin follows the scroll position.
    EXPECT_EQ(ScreenOrigin(fitted, {600, 400}, {0, 0}, false), (DevicePoint{0, 0}));
    EXPECT_EQ(ScreenOrigin({793, 1122}, {600, 400}, {10, 300}, true), (DevicePoint{-10, -300}));
}

TEST(ZoomLadder, FitLeavesRoomForTheShadow) {
    // 5 mm of shadow on every side and 2 pixels: the page and its shadow stay in the window.
    struct Case {
        PageSize page;
        DeviceSize client, fitted;
    };
    for (Case c : {Case{kA4, {600, 400}, {270, 383}}, Case{{29700, 21000}, {600, 400}, {534, 377}},
                   Case{kA4, {400, 600}, {377, 534}}}) {
        const DeviceSize fitted = FitWithRoom(c.page, c.client, 500, 2);
        EXPECT_EQ(fitted, c.fitted);
        const DevicePoint origin = ScreenOrigin(fitted, c.client, {}, true);
        const double scale = static_cast<double>(fitted.cx) / c.page.cx;
        EXPECT_LE(origin.x + fitted.cx + 500 * scale + 1, c.client.cx);
        EXPECT_LE(origin.y + fitted.cy + 500 * scale + 1, c.client.cy);
        EXPECT_GE(origin.x, 1);
        EXPECT_GE(origin.y, 1);
    }
    // No room is FitToAspect; a window too small for the room fits without it.
    EXPECT_EQ(FitWithRoom(kA4, {600, 400}, 0, 0), (DeviceSize{282, 400}));
    EXPECT_EQ(FitWithRoom(kA4, {3, 3}, 500, 2), FitToAspect(kA4, {3, 3}));
}

TEST(ZoomLadder, ScrollStepsDeriveFromThePage) {
    ScrollSteps s = ComputeScrollSteps({793, 1122}, {}, {});
    EXPECT_EQ(s.page, (DeviceSize{79, 112}));
    EXPECT_EQ(s.line, (DeviceSize{7, 11}));
    s = ComputeScrollSteps({793, 1122}, {100, -50}, {});
    EXPECT_EQ(s.page, (DeviceSize{100, 50}));
    EXPECT_EQ(s.line, (DeviceSize{10, 5}));
}

TEST(ZoomLadder, Ladder) {
    struct Case {
        int32_t percent;
        double fitted; // the percentage a fitted page is shown at
        int32_t in, out;
        bool canIn, canOut;
    };
    const Case cases[] = {
        {10, 0, 25, 10, true, false},
        {25, 0, 50, 10, true, true},
        {800, 0, kZoomFit, 400, true, true},
        // From fit, to the steps around the fitted size: zooming out never enlarges.
        {kZoomFit, 37.4, 50, 25, true, true},
        {kZoomFit, 50.2, 75, 25, true, true}, // a step the page is practically at is skipped
        {kZoomFit, 9.0, 10, kZoomFit, true, false},
        {kZoomFit, 10.3, 25, kZoomFit, true, false},
        {kZoomFit, 850, kZoomFit, 800, false, true},
        // Off the ladder: both commands stay available and change nothing.
        {33, 0, 33, 33, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.percent) + " fitted at " + std::to_string(c.fitted));
        EXPECT_EQ(ZoomInStep(c.percent, c.fitted), c.in);
        EXPECT_EQ(ZoomOutStep(c.percent, c.fitted), c.out);
        EXPECT_EQ(CanZoomIn(c.percent, c.fitted), c.canIn);
        EXPECT_EQ(CanZoomOut(c.percent, c.fitted), c.canOut);
    }
    EXPECT_NEAR(PercentOfFactor(ZoomFactorForPercent(75, 96), 96), 75.0, 1e-4);
    EXPECT_NEAR(PercentOfFactor(282.0f / 21000.0f, 96), 35.53, 0.01);
}

TEST(ZoomLadder, RefitOnlyAboveSixteenPixels) {
    EXPECT_TRUE(ShouldRefitOnResize(600, 17));
    EXPECT_FALSE(ShouldRefitOnResize(600, 16));
    EXPECT_FALSE(ShouldRefitOnResize(0, 400));
}

} // namespace
