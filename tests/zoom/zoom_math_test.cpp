// The zoom arithmetic with the numbers of an A4 page on a 96 dpi screen and a 600 dpi printer.
#include <gtest/gtest.h>

#include "zoom/zoom_math.h"

namespace {

constexpr PageSize kA4{21000, 29700};
constexpr DeviceSize kA4Base{21000, 29700};

TEST(ZoomMath, PercentFactorsAndPageSizes) {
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

TEST(ZoomMath, FitIntoWindowAndCentre) {
    DeviceSize leftover;
    DeviceSize fitted = FitToAspect(kA4, {600, 400}, &leftover);
    EXPECT_EQ(fitted, (DeviceSize{282, 400}));
    EXPECT_EQ(leftover, (DeviceSize{318, 0}));
    EXPECT_EQ(ScreenOrigin(fitted, {600, 400}, {0, 0}, true), (DevicePoint{159, 0}));
    // Without centring, or when the page is larger, the origin follows the scroll position.
    EXPECT_EQ(ScreenOrigin(fitted, {600, 400}, {0, 0}, false), (DevicePoint{0, 0}));
    EXPECT_EQ(ScreenOrigin({793, 1122}, {600, 400}, {10, 300}, true), (DevicePoint{-10, -300}));
}

TEST(ZoomMath, FitToAspectEdges) {
    DeviceSize leftover{5, 5};
    // Equal ratios and empty sizes change nothing.
    EXPECT_EQ(FitToAspect(kA4, {2100, 2970}, &leftover), (DeviceSize{2100, 2970}));
    EXPECT_EQ(leftover, (DeviceSize{0, 0}));
    EXPECT_EQ(FitToAspect(kA4, {0, 400}, &leftover), (DeviceSize{0, 400}));
    EXPECT_EQ(FitToAspect({0, 0}, {600, 400}, &leftover), (DeviceSize{600, 400}));
}

TEST(ZoomMath, PrintMappingUsesTheWholeLeftoverAsOrigin) {
    ZoomMapping portrait = PrintMapping(kA4, {4760, 6814});
    EXPECT_EQ(portrait.extent, (DeviceSize{4760, 6732}));
    EXPECT_EQ(portrait.origin, (DevicePoint{0, 82}));
    ZoomMapping landscape = PrintMapping({29700, 21000}, {6814, 4760});
    EXPECT_EQ(landscape.extent, (DeviceSize{6732, 4760}));
    EXPECT_EQ(landscape.origin, (DevicePoint{82, 0}));
    // The page's corners land on the printable area's edges.
    EXPECT_EQ(portrait.ToDevice(21000, 29700), (DevicePoint{4760, 6814}));
}

TEST(ZoomMath, MappingRoundTrip) {
    ZoomMapping m{kA4, {282, 400}, {159, 0}};
    EXPECT_EQ(m.ToDevice(0, 0), (DevicePoint{159, 0}));
    EXPECT_EQ(m.ToDevice(21000, 29700), (DevicePoint{441, 400}));
    EXPECT_EQ(m.ToLogical(441, 400), (DevicePoint{21000, 29700}));
    // A device rectangle maps to the page rectangle that covers it.
    PageRect r = m.DeviceRectToPage(159, 0, 160, 1);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_GE(r.right, 74);
    EXPECT_GE(r.bottom, 74);
}

TEST(ZoomMath, ScrollStepsDeriveFromThePage) {
    ScrollSteps s = ComputeScrollSteps({793, 1122}, {}, {});
    EXPECT_EQ(s.page, (DeviceSize{79, 112}));
    EXPECT_EQ(s.line, (DeviceSize{7, 11}));
    s = ComputeScrollSteps({793, 1122}, {100, -50}, {});
    EXPECT_EQ(s.page, (DeviceSize{100, 50}));
    EXPECT_EQ(s.line, (DeviceSize{10, 5}));
}

TEST(ZoomMath, Ladder) {
    EXPECT_EQ(ZoomInStep(10), 25);
    EXPECT_EQ(ZoomInStep(800), kZoomFit);
    EXPECT_EQ(ZoomInStep(kZoomFit), kZoomFit);
    EXPECT_EQ(ZoomOutStep(kZoomFit), 800);
    EXPECT_EQ(ZoomOutStep(25), 10);
    EXPECT_EQ(ZoomOutStep(10), 10);
    EXPECT_FALSE(CanZoomIn(kZoomFit));
    EXPECT_FALSE(CanZoomOut(10));
    // Off the ladder: both commands stay available and change nothing.
    EXPECT_TRUE(CanZoomIn(33));
    EXPECT_TRUE(CanZoomOut(33));
    EXPECT_EQ(ZoomInStep(33), 33);
    EXPECT_EQ(ZoomOutStep(33), 33);
    EXPECT_EQ(ZoomPercentOfCommand(32772), 10);
    EXPECT_EQ(ZoomPercentOfCommand(32780), 800);
    EXPECT_EQ(ZoomPercentOfCommand(32771), kZoomFit);
    EXPECT_EQ(ZoomPercentOfCommand(32781), -1);
}

TEST(ZoomMath, RefitOnlyAboveSixteenPixels) {
    EXPECT_TRUE(ShouldRefitOnResize(600, 17));
    EXPECT_FALSE(ShouldRefitOnResize(600, 16));
    EXPECT_FALSE(ShouldRefitOnResize(0, 400));
}

} // namespace
