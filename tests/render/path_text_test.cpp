// Path bytes through QString and back, unchanged whatever the encoding of the name.
#include <gtest/gtest.h>

#include "render/path_text.h"

TEST(PathText, EveryByteSequenceSurvivesTheRoundTrip) {
    const std::string cases[] = {
        "",
        "/home/たろう/予定.cln",
        "emoji 😀.cln",               // four bytes, a surrogate pair in QString
        "bad\xff\xfename.cln",       // not UTF-8 at all
        "\x82\xa0\x82\xa2.cln",      // code page 932
        "trunc\xe3\x81",             // a sequence cut short at the end
        "over\xc0\xaflong",          // an overlong slash
        "surrogate\xed\xa0\x80.cln", // a UTF-16 surrogate written as UTF-8
        "\xf4\x90\x80\x80 past U+10FFFF",
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(QStringToPath(PathToQString(bytes)), bytes);
    }
    // Valid names read as Qt reads them, so the dialogs and the title show them as they are.
    EXPECT_EQ(PathToQString("/home/たろう/予定.cln"), QStringLiteral("/home/たろう/予定.cln"));
    EXPECT_EQ(PathToQString("emoji 😀"), QString::fromUtf8("emoji 😀"));
    EXPECT_EQ(QStringToPath(QString::fromUtf8("予定.cln")), "予定.cln");
}
