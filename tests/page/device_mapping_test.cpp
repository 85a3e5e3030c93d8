// The page-to-device mapping with the numbers of an A4 page on a 600 dpi printer.
#include <gtest/gtest.h>

#include "page/device_mapping.h"

namespace {

constexpr PageSize kA4{21000, 29700};

TEST(DeviceMapping, FitToAspectEdges) {
    DeviceSize leftover{5, 5};
    // Equal ratios and empty sizes change nothing.
    EXPECT_EQ(FitToAspect(kA4, {2100, 2970}, &leftover), (DeviceSize{2100, 2970}));
    EXPECT_EQ(leftover, (DeviceSize{0, 0}));
    EXPECT_EQ(FitToAspect(kA4, {0, 400}, &leftover), (DeviceSize{0, 400}));
    EXPECT_EQ(FitToAspect({0, 0}, {600, 400}, &leftover), (DeviceSize{600, 400}));
}

TEST(DeviceMapping, PrintMappingUsesTheWholeLeftoverAsOrigin) {
    ZoomMapping portrait = PrintMapping(kA4, {4760, 6814});
    EXPECT_EQ(portrait.extent, (DeviceSize{4760, 6732}));
    EXPECT_EQ(portrait.origin, (DevicePoint{0, 82}));
    ZoomMapping landscape = PrintMapping({29700, 21000}, {6814, 4760});
    EXPECT_EQ(landscape.extent, (DeviceSize{6732, 4760}));
    EXPECT_EQ(landscape.origin, (DevicePoint{82, 0}));
    // The page's corners land on the printable area's edges.
    EXPECT_EQ(portrait.ToDevice(21000, 29700), (DevicePoint{4760, 6814}));
}

TEST(DeviceMapping, MappingRoundTrip) {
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

} // namespace
