// A design scaled with its paper: the ratio of the papers, when the window offers it, and what
// changes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "document/paper_scaling.h"

namespace {

TEST(PaperScaling, RatioOfThePapersWhicheverWayTheyAreTurned) {
    struct Case {
        PageSize from, to;
        double ratio;
        bool offered;
    };
    const PageSize a4{21000, 29700}, a3{29700, 42000}, a4Wide{29700, 21000}, b5{18200, 25700},
        b4{25700, 36400}, letter{21590, 27940};
    for (const Case& c :
         {Case{a4, a3, 1.41421, true}, Case{a3, a4, 0.70711, true}, Case{a4, a4Wide, 1, false},
          Case{a4Wide, a3, 1.41421, true}, Case{a4, b5, 0.86532, false},
          Case{a4, b4, 1.22381, true}, Case{a4, letter, 0.94074, false}, Case{a4, {0, 0}, 1, false},
          Case{{0, 0}, a4, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.to.cx << "x" << c.to.cy);
        EXPECT_NEAR(PaperScale(c.from, c.to), c.ratio, 1e-4);
        EXPECT_EQ(OffersPaperScaling(c.from, c.to), c.offered);
    }
}

TEST(PaperScaling, LengthsAndFontsScaleTheRestStays) {
    CalendarSettings s = DefaultSettings();
    s.dateFont.lfWidth = 50;
    s.monthFont.lfHeight = -120; // counts by its size, either sign
    s.spareFont1.lfHeight = 1;
    CalendarSettings scaled = s;
    ASSERT_TRUE(ScaleDesign(scaled, 1.5));
    EXPECT_EQ(scaled.marginLeft, s.marginLeft * 3 / 2);
    EXPECT_EQ(scaled.yearHeight, s.yearHeight * 3 / 2);
    EXPECT_EQ(scaled.weekdayHeight, s.weekdayHeight * 3 / 2);
    EXPECT_EQ(scaled.eventListWidth, s.eventListWidth * 3 / 2);
    EXPECT_EQ(scaled.eventListGap, s.eventListGap * 3 / 2);
    EXPECT_EQ(scaled.dateFont.lfHeight, s.dateFont.lfHeight * 3 / 2);
    EXPECT_EQ(scaled.dateFont.lfWidth, 75);
    EXPECT_EQ(scaled.monthFont.lfHeight, -180);
    EXPECT_EQ(scaled.spareFont1.lfHeight, 2); // rounded
    EXPECT_EQ(scaled.rows, s.rows);
    EXPECT_EQ(scaled.dateFont.FaceName(), s.dateFont.FaceName());

    // Shrinking keeps a font of some size; growing stops at the settings' limits.
    CalendarSettings tiny = s;
    ASSERT_TRUE(ScaleDesign(tiny, 0.01));
    EXPECT_EQ(tiny.spareFont1.lfHeight, 1);
    CalendarSettings huge = s;
    ASSERT_TRUE(ScaleDesign(huge, 1e6));
    EXPECT_EQ(huge.marginTop, kMaxPageLength);
    EXPECT_EQ(huge.dateFont.lfHeight, kMaxFontHeight);
    EXPECT_EQ(huge.monthFont.lfHeight, -kMaxFontHeight);
    EXPECT_FALSE(NormalizeSettings(huge));

    for (double nothing : {1.0, 0.0, -2.0, std::nan("")}) {
        CalendarSettings same = s;
        EXPECT_FALSE(ScaleDesign(same, nothing));
        EXPECT_EQ(same, s);
    }
}

TEST(PaperScaling, TheNameBlockScalesWhenTheCalendarHasOne) {
    CalendarSettings s = DefaultSettings();
    NameBlock& b = s.nameBlock;
    b.place = kNameAtMillimetres;
    b.left = 1000, b.top = 2000, b.width = 8000, b.height = 1500;
    b.lines[0].text = "株式会社サンプル";
    b.lines[2].font.lfWidth = 40;
    CalendarSettings scaled = s;
    ASSERT_TRUE(ScaleDesign(scaled, 2));
    const NameBlock& n = scaled.nameBlock;
    EXPECT_EQ(std::vector<int32_t>({n.left, n.top, n.width, n.height}),
              std::vector<int32_t>({2000, 4000, 16000, 3000}));
    for (size_t i = 0; i < b.lines.size(); ++i)
        EXPECT_EQ(n.lines[i].font.lfHeight, 2 * b.lines[i].font.lfHeight) << i;
    EXPECT_EQ(n.lines[2].font.lfWidth, 80);
    EXPECT_EQ(n.lines[0].text, b.lines[0].text);
    EXPECT_FALSE(NormalizeSettings(scaled));

    // A calendar without a block keeps the default one: it stays a plain file.
    CalendarSettings plain = DefaultSettings();
    ASSERT_TRUE(ScaleDesign(plain, 2));
    EXPECT_FALSE(UsesNameBlock(plain.nameBlock));
}

} // namespace
