// The input controls: the decimal field's filter, the input-method switch, the font text and the
// FontSpec <-> QFont conversion and the real font chooser.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QTranslator>

#include "settings/font_field.h"
#include "settings/ime_edit.h"
#include "settings/settings_page.h"
#include "support/answer_modal.h"

namespace {

void Type(QWidget* w, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

} // namespace

TEST(NumberEdit, LetsOnlyWhatCanBecomeTheNumberInTypedOrPasted) {
    CNumberEdit edit;
    Type(&edit, QStringLiteral("1a2- .5x"));
    EXPECT_EQ(edit.text(), QStringLiteral("12.5"));
    Type(&edit, QStringLiteral("あ.+e"));
    EXPECT_EQ(edit.text(), QStringLiteral("12.5"));
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    QApplication::sendEvent(&edit, &backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("12."));

    // Pasted text goes through the same validator: a text it refuses is not pasted at all.
    struct Paste {
        const char* clip;
        const char* decimal; // the decimal field's text after pasting into "" at the end
        const char* whole;   // the same for a whole-number field of 1..12
    };
    const Paste pastes[] = {{"7.25", "7.25", ""}, {"-3", "", ""},     {"1e3", "", ""},
                            {"1,000", "", ""},    {"12", "12", "12"}, {"130", "130", ""},
                            {"1.2.3", "", ""},    {"８", "", ""}};
    CNumberEdit whole;
    whole.SetWholeRange(1, 12);
    for (const Paste& p : pastes) {
        QApplication::clipboard()->setText(QString::fromUtf8(p.clip));
        for (CNumberEdit* field : {&edit, &whole}) {
            field->clear();
            field->paste();
            EXPECT_EQ(field->text(), QString::fromUtf8(field == &edit ? p.decimal : p.whole))
                << p.clip;
        }
    }
    // A whole-number field takes digits only; what is out of range but could still be typed on
    // ("0", "13") stays for the save to refuse.
    whole.clear();
    Type(&whole, QStringLiteral("1.3x"));
    EXPECT_EQ(whole.text(), QStringLiteral("13"));
    Type(&whole, QStringLiteral("5"));
    EXPECT_EQ(whole.text(), QStringLiteral("13"));
}

TEST(ImeEdit, SwitchesTheInputMethodWhileFocusedAndPutsItBack) {
    CNumberEdit number;
    CImeEdit title;
    title.SetImeMode(2);
    title.setAttribute(Qt::WA_InputMethodEnabled, false);
    QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);

    ASSERT_TRUE(number.testAttribute(Qt::WA_InputMethodEnabled));
    QApplication::sendEvent(&number, &in);
    EXPECT_FALSE(number.testAttribute(Qt::WA_InputMethodEnabled));
    QApplication::sendEvent(&number, &out);
    EXPECT_TRUE(number.testAttribute(Qt::WA_InputMethodEnabled));

    QApplication::sendEvent(&title, &in);
    EXPECT_TRUE(title.testAttribute(Qt::WA_InputMethodEnabled));
    QApplication::sendEvent(&title, &out);
    EXPECT_FALSE(title.testAttribute(Qt::WA_InputMethodEnabled));
}

// With the fonts the setup installs: Noto CJK, the IPA fonts, Liberation.
TEST(FontField, ShowsFaceSizeAndWhatIsDrawnInstead) {
    const struct {
        const char* face;
        int32_t lfHeight;
        const char* text;
    } cases[] = {
        {"Times New Roman", 105, "Times New Roman 10.5pt (Liberation Serifで表示)"},
        {"ＭＳ ゴシック", 120, "ＭＳ ゴシック 12.0pt (Noto Sans CJK JPで表示)"},
        {"ＭＳ Ｐ明朝", 240, "ＭＳ Ｐ明朝 24.0pt (Noto Serif CJK JPで表示)"},
        {"IPAMincho", 90, "IPAMincho 9.0pt"}, // installed: drawn as itself
    };
    for (const auto& c : cases) {
        FontSpec spec;
        spec.SetFaceName(c.face);
        spec.lfHeight = c.lfHeight;
        EXPECT_EQ(FontText(spec), QString::fromUtf8(c.text));
    }
}

TEST(FontField, ChosenFontKeepsTheFieldsTheChooserDoesNotSet) {
    FontSpec base;
    base.SetFaceName("ＭＳ 明朝");
    base.lfHeight = 105;
    base.lfWidth = 7;
    base.lfEscapement = 900;
    base.lfOrientation = 900;
    base.lfCharSet = 128;
    base.lfOutPrecision = 3;
    base.lfClipPrecision = 2;
    base.lfQuality = 2;
    base.lfPitchAndFamily = 0x31;

    // The same face (perhaps not installed here): only size and style change.
    QFont chosen = FontSpecToQFont(base);
    EXPECT_DOUBLE_EQ(chosen.pointSizeF(), 10.5);
    chosen.setPointSizeF(12);
    chosen.setWeight(QFont::Bold);
    chosen.setItalic(true);
    chosen.setUnderline(true);
    FontSpec got = ChosenFontSpec(base, chosen);
    FontSpec want = base;
    want.lfHeight = 120;
    want.lfWeight = 700;
    want.lfItalic = 1;
    want.lfUnderline = 1;
    EXPECT_EQ(got, want);

    // Another face: stored as chosen, in code page 932.
    chosen.setFamilies({QStringLiteral("IPAGothic")});
    got = ChosenFontSpec(base, chosen);
    EXPECT_EQ(got.FaceName(), "IPAGothic");
    EXPECT_EQ(got.lfCharSet, 128);
    EXPECT_EQ(got.lfPitchAndFamily, 0x31);

    // A family whose name code page 932 would change keeps its name, in the field too, and
    // confirming it unchanged gives it back as it was.
    chosen.setFamilies({QStringLiteral("Font¥ 〜 Sans")});
    got = ChosenFontSpec(base, chosen);
    EXPECT_EQ(got.FaceName(), "Font¥ 〜 Sans");
    EXPECT_TRUE(FontText(got).startsWith(QStringLiteral("Font¥ 〜 Sans 12.0pt")))
        << FontText(got).toStdString();
    EXPECT_EQ(ChosenFontSpec(got, ChooserStartFont(got)), got);
}

TEST(SettingsPageHelpers, LengthsSurviveTheTripThroughMillimetres) {
    for (int32_t v : {0, 1, 333, 1225, 1250, 2000, 5000, 99999, 999999})
        EXPECT_EQ(DocumentFromMm(MmFromDocument(v)), v) << v;
    EXPECT_EQ(FormatFloat(15.0f), QStringLiteral("15"));
    EXPECT_EQ(FormatFloat(7.5f), QStringLiteral("7.5"));
    EXPECT_EQ(FormatFloat(MmFromDocument(333)), QStringLiteral("3.33"));
    // No exponent, which the field would refuse when the page is left.
    for (int32_t v : {100000000, 2147483647}) {
        QLineEdit edit(FormatFloat(MmFromDocument(v)));
        float mm = 0;
        EXPECT_FALSE(ParseFloatField(&edit, mm)) << edit.text().toStdString();
        EXPECT_NEAR(DocumentFromMm(mm), v, v * 1e-6) << v;
    }
}

TEST(SettingsPageHelpers, FieldParsing) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    const Case floats[] = {{"12.5", true, 12.5f}, {"12.", true, 12.0f}, {".5", true, 0.5f},
                           {"0", true, 0.0f},     {"", false, 0},       {"1.2.3", false, 0},
                           {".", false, 0},       {"-5", false, 0},     {"1e5", false, 0},
                           {"+5", false, 0},      {"1,5", false, 0},    {"abc", false, 0}};
    for (const Case& c : floats) {
        QLineEdit edit(QString::fromUtf8(c.text));
        float value = -1.0f;
        ExchangeResult r = ParseFloatField(&edit, value);
        EXPECT_EQ(!r, c.ok) << c.text;
        if (c.ok)
            EXPECT_FLOAT_EQ(value, c.value) << c.text;
        else
            EXPECT_EQ(r->message, QStringLiteral("数値を入力してください。")) << c.text;
    }
    struct IntCase {
        const char* text;
        const char* prompt; // nullptr: accepted
    };
    const IntCase ints[] = {{"1", nullptr},
                            {"12", nullptr},
                            {"0", "1 から 12 までの整数を入力してください。"},
                            {"13", "1 から 12 までの整数を入力してください。"},
                            {"99999999999999999999999", "1 から 12 までの整数を入力してください。"},
                            {"2.5", "整数を入力してください。"},
                            {"-1", "整数を入力してください。"},
                            {"", "整数を入力してください。"}};
    for (const IntCase& c : ints) {
        QLineEdit edit(QString::fromUtf8(c.text));
        int value = -1;
        ExchangeResult r = ParseIntField(&edit, value, 1, 12);
        if (!c.prompt) {
            EXPECT_FALSE(r) << c.text;
            EXPECT_EQ(QString::number(value), edit.text());
        } else {
            ASSERT_TRUE(r) << c.text;
            EXPECT_EQ(r->message, QString::fromUtf8(c.prompt)) << c.text;
            EXPECT_EQ(r->field, &edit);
            EXPECT_EQ(value, -1);
        }
    }
}

namespace {

// Qt's own dialogs as a Japanese session shows them: the regular style is then called "標準".
class JapaneseQt {
public:
    JapaneseQt() {
        loaded_ = translator_.load(QLocale(QLocale::Japanese, QLocale::Japan),
                                   QStringLiteral("qtbase"), QStringLiteral("_"),
                                   QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        if (loaded_)
            QApplication::installTranslator(&translator_);
    }
    ~JapaneseQt() { QApplication::removeTranslator(&translator_); }
    bool Loaded() const { return loaded_; }

private:
    QTranslator translator_;
    bool loaded_ = false;
};

FontSpec Font(const char* face, int32_t height, int32_t weight, uint8_t italic) {
    FontSpec f;
    f.SetFaceName(face);
    f.lfHeight = height;
    f.lfWeight = weight;
    f.lfItalic = italic;
    return f;
}

class BarePage : public CSettingsPage {
public:
    BarePage() : CSettingsPage(QStringLiteral("page")) {}
    ExchangeResult SaveControls() override { return std::nullopt; }

protected:
    void LoadControls() override {}
};

} // namespace

TEST(FontField, TheRealChooserConfirmedUnchangedGivesBackTheSameFont) {
    JapaneseQt japanese;
    ASSERT_TRUE(japanese.Loaded()) << "qt6-translations-l10n provides qtbase_ja.qm";
    ASSERT_EQ(QFontDatabase::styleString(QFont()), QStringLiteral("標準"));

    const struct {
        FontSpec font;
        const char* style; // what the chooser must start on
        int size;
    } cases[] = {
        {Font("Times New Roman", 240, 700, 1), "Bold Italic", 24},
        {Font("Times New Roman", 180, 400, 0), "Regular", 18}, // the month font
        {Font("DejaVu Serif", 120, 400, 0), "Book", 12},
        {Font("DejaVu Serif", 140, 700, 1), "Bold Italic", 14},
        {Font("ＭＳ 明朝", 105, 400, 0), "Regular", 11},  // a size the chooser cannot show
        {Font("IPAGothic", 120, 0, 0), "Regular", 12},    // weight "don't care"
        {Font("Liberation Sans", 90, 600, 0), "Bold", 9}, // no semibold: the nearest
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font.FaceName() + " " + c.style);
        BarePage page;
        FontSpec spec = c.font;
        QString startStyle;
        int startSize = 0;
        AnswerNextModal<QFontDialog>([&](QFontDialog& dialog) {
            startStyle = dialog.currentFont().styleName();
            startSize = dialog.currentFont().pointSize();
            dialog.accept();
        });
        EXPECT_TRUE(ChooseElementFont(&page, spec));
        EXPECT_EQ(startStyle.toStdString(), c.style);
        EXPECT_EQ(startSize, c.size);
        EXPECT_EQ(spec, c.font);
    }
}
