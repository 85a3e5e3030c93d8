#include <gtest/gtest.h>

#include "document/tavu_calender_doc.h"
#include "settings/preference_sheet.h"

TEST(PreferenceSheet, CaptionIsSet) {
    CPreferenceSheet sheet(QStringLiteral("カレンダーの設定"));
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("カレンダーの設定"));
}
