// A page's fingerprint: what it counts as changed between two drawings of the page.
#include <gtest/gtest.h>

#include "render/page_fingerprint.h"

namespace {

const PageRect kPage{0, 0, 21000, 29700};

CPageFingerprint Of(std::initializer_list<std::pair<PageRect, uint64_t>> operations,
                    double unitsPerPixel = 26.5) {
    CPageFingerprint f(kPage, unitsPerPixel);
    for (const auto& [bounds, hash] : operations)
        f.Add(bounds, hash);
    return f;
}

bool Covers(const std::vector<PageRect>& rects, const PageRect& r) {
    for (const PageRect& c : rects)
        if (c.left <= r.left && c.top <= r.top && c.right >= r.right && c.bottom >= r.bottom)
            return true;
    return false;
}

TEST(PageFingerprint, SaysWhatChangedAndNothingElse) {
    const PageRect title{2000, 1000, 19000, 3000};
    const PageRect cell{3000, 10000, 5000, 12000};
    const PageRect other{15000, 20000, 17000, 22000};
    const CPageFingerprint before = Of({{title, 1}, {cell, 2}, {other, 3}});

    EXPECT_TRUE(Of({{title, 1}, {cell, 2}, {other, 3}}).ChangedSince(before).empty());

    const std::vector<PageRect> changed =
        Of({{title, 1}, {cell, 9}, {other, 3}}).ChangedSince(before);
    ASSERT_FALSE(changed.empty());
    EXPECT_TRUE(Covers(changed, cell));
    for (const PageRect& r : changed) {
        EXPECT_FALSE(r.Intersects(title));
        EXPECT_FALSE(r.Intersects(other));
    }
    // Something drawn where nothing was, and something no longer drawn, both count.
    EXPECT_TRUE(Covers(Of({{title, 1}, {other, 3}}).ChangedSince(before), cell));
    // The same operations over each other in another order may look different.
    const CPageFingerprint stacked = Of({{cell, 2}, {cell, 3}});
    EXPECT_FALSE(Of({{cell, 3}, {cell, 2}}).ChangedSince(stacked).empty());
}

TEST(PageFingerprint, AnotherScaleOrNoFingerprintChangesEverything) {
    const CPageFingerprint before = Of({{{0, 0, 100, 100}, 1}});
    for (const CPageFingerprint& after : {Of({{{0, 0, 100, 100}, 1}}, 13.25),
                                          CPageFingerprint(PageRect{0, 0, 29700, 21000}, 26.5)}) {
        const std::vector<PageRect> changed = after.ChangedSince(before);
        ASSERT_EQ(changed.size(), 1u);
        EXPECT_EQ(changed[0], after.ChangedSince(CPageFingerprint())[0]);
    }
    // What lies past the page counts in its edge's tiles, and their rectangles reach past it.
    const std::vector<PageRect> off = Of({{{-5000, 100, -4000, 200}, 7}}).ChangedSince(Of({}));
    ASSERT_FALSE(off.empty());
    EXPECT_TRUE(Covers(off, {-5000, 100, -4000, 200}));
}

} // namespace
