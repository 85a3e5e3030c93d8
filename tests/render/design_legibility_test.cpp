// The shipped designs read well for everyone: measured from their SVG exports, no text is smaller
// than 6 pt on A4 and every text stands out from the fill under it by WCAG's 4.5 : 1; drawn on a
// recording canvas, no text leaves its box or runs into another; and a holiday's colour stays
// apart from a working day's for the colour-blind, with a second cue beside it.
#include <QFile>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "document/calendar_templates.h"
#include "page/page_painter.h"
#include "page/recording_canvas.h"
#include "render/export_command.h"
#include "text/local_time.h"

namespace {

constexpr double kUnitsPerPoint = 2540.0 / 72.0; // page units (0.01 mm) in a point

// A design on A4 in its own orientation, in 2027.
struct DesignPage {
    FixedPrinter printer;
    CTavuCalendarDoc doc{&printer};

    explicit DesignPage(const CalendarContent& content, int32_t portrait) {
        printer.ApplyPrinterOrientation(portrait);
        doc.RefreshPrinterMetrics();
        CalendarContent c = content;
        c.settings.startDate = LocalMidnight(2027, 1, 1);
        c.settings.portrait = portrait;
        doc.LoadContent(std::move(c));
    }
};

// A colour as sRGB components 0..1.
struct Rgb {
    double r, g, b;
};

Rgb FromColorRef(COLORREF c) {
    return {(c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0};
}

Rgb FromHex(const QString& hex) {
    const uint32_t v = hex.mid(1).toUInt(nullptr, 16);
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// WCAG 2's contrast ratio.
double Contrast(const Rgb& a, const Rgb& b) {
    const auto luminance = [](const Rgb& c) {
        return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A colour as seen with deuteranopia or protanopia (Viénot, Brettel and Mollon's simulation on
// linear RGB), back in sRGB.
enum class Vision { kDeutan, kProtan };
Rgb Simulated(const Rgb& c, Vision v) {
    static constexpr std::array<double, 9> kProtan = {0.11238,  0.88762, 0.00000,  0.11238, 0.88762,
                                                      -0.00000, 0.00401, -0.00401, 1.00000};
    static constexpr std::array<double, 9> kDeutan = {0.29275,  0.70725,  0.00000, 0.29275, 0.70725,
                                                      -0.00000, -0.02234, 0.02234, 1.00000};
    const std::array<double, 9>& m = v == Vision::kProtan ? kProtan : kDeutan;
    const double r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
    const auto back = [](double x) {
        x = std::clamp(x, 0.0, 1.0);
        return x <= 0.0031308 ? 12.92 * x : 1.055 * std::pow(x, 1 / 2.4) - 0.055;
    };
    return {back(m[0] * r + m[1] * g + m[2] * b), back(m[3] * r + m[4] * g + m[5] * b),
            back(m[6] * r + m[7] * g + m[8] * b)};
}

// CIE 1976 colour difference in L*a*b* (D65).
double DeltaE(const Rgb& a, const Rgb& b) {
    const auto lab = [](const Rgb& c) {
        const double r = Linear(c.r), g = Linear(c.g), bl = Linear(c.b);
        const double x = (0.4124 * r + 0.3576 * g + 0.1805 * bl) / 0.95047;
        const double y = 0.2126 * r + 0.7152 * g + 0.0722 * bl;
        const double z = (0.0193 * r + 0.1192 * g + 0.9505 * bl) / 1.08883;
        const auto f = [](double t) {
            return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116;
        };
        return std::array<double, 3>{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
    };
    const auto la = lab(a), lb = lab(b);
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

// A text of an SVG export: where its first character stands, its size and colour, and the colour
// of the last fill drawn under that character (the white sheet where there is none).
struct SvgText {
    QString text;
    double size = 0; // page units
    Rgb color{}, under{1, 1, 1};
};

std::vector<SvgText> ReadSvgTexts(const QByteArray& svg) {
    struct Fill {
        QRectF rect;
        Rgb color;
    };
    std::vector<Fill> fills;
    std::vector<SvgText> texts;
    std::vector<std::map<QString, QString>> groups{{}};
    const auto inherited = [&](const QXmlStreamAttributes& own, const char* name) {
        if (own.hasAttribute(QLatin1String(name)))
            return own.value(QLatin1String(name)).toString();
        for (auto g = groups.rbegin(); g != groups.rend(); ++g)
            if (auto it = g->find(QLatin1String(name)); it != g->end())
                return it->second;
        return QString();
    };
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("g")) {
            groups.pop_back();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const auto number = [&](const char* name) {
            return a.value(QLatin1String(name)).toDouble();
        };
        if (xml.name() == QLatin1String("g")) {
            std::map<QString, QString> g;
            for (const QXmlStreamAttribute& attribute : a)
                g[attribute.name().toString()] = attribute.value().toString();
            groups.push_back(std::move(g));
        } else if (xml.name() == QLatin1String("rect")) {
            const QString fill = inherited(a, "fill");
            if (fill.startsWith(QLatin1Char('#')))
                fills.push_back(
                    {QRectF(number("x"), number("y"), number("width"), number("height")),
                     FromHex(fill)});
        } else if (xml.name() == QLatin1String("text")) {
            SvgText t;
            t.size = inherited(a, "font-size").toDouble();
            t.color = FromHex(inherited(a, "fill"));
            const QPointF first(number("x") + t.size * 0.3, number("y") - t.size * 0.35);
            for (auto f = fills.rbegin(); f != fills.rend(); ++f)
                if (f->rect.contains(first)) {
                    t.under = f->color;
                    break;
                }
            t.text = xml.readElementText();
            texts.push_back(std::move(t));
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return texts;
}

// The designs that promise to read well: every one but the classic page, which keeps the old
// program's colours and sizes (a new calendar starts on them).
std::vector<CalendarTemplate> LegibleDesigns() {
    std::vector<CalendarTemplate> designs = BuiltInTemplates();
    designs.erase(designs.begin()); // the classic page
    return designs;
}

TEST(DesignLegibility, NoSmallTextAndEnoughContrastInTheExports) {
    QTemporaryDir dir;
    for (const CalendarTemplate& t : LegibleDesigns()) {
        SCOPED_TRACE(t.fileName);
        DesignPage page(t.content, t.content.settings.portrait);
        const std::string path = dir.filePath(QStringLiteral("design.svg")).toStdString();
        std::string error;
        ASSERT_TRUE(ExportPage(page.doc, path, 96, error)) << error;
        int texts = 0;
        double smallest = 1e9, weakest = 1e9;
        for (const std::string& file : ExportPagePaths(page.doc, path)) {
            QFile f(QString::fromStdString(file));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            for (const SvgText& text : ReadSvgTexts(f.readAll())) {
                SCOPED_TRACE(text.text.toStdString());
                ++texts;
                smallest = std::min(smallest, text.size / kUnitsPerPoint);
                weakest = std::min(weakest, Contrast(text.color, text.under));
                EXPECT_GE(text.size / kUnitsPerPoint, 6.0);
                EXPECT_GE(Contrast(text.color, text.under), 4.5);
            }
        }
        EXPECT_GT(texts, 100);
        std::printf("%-14s smallest text %.1f pt, least contrast %.2f : 1\n", t.fileName.c_str(),
                    smallest, weakest);
    }
}

// The ink of a text as the recording canvas measures it, placed in its box as aligned.
PageRect InkOf(const RecordingCanvas::Text& t) {
    RecordingCanvas measure;
    measure.SelectFont(t.font);
    const PageSize size = measure.MeasureText(t.text, (t.flags & kExpandTabs) != 0);
    int32_t left = t.rect.left, top = t.rect.top;
    if (t.flags & kAlignRight)
        left = t.rect.right - size.cx;
    else if (t.flags & kAlignHCenter)
        left = t.rect.left + (t.rect.Width() - size.cx) / 2;
    if (t.flags & kAlignBottom)
        top = t.rect.bottom - size.cy;
    else if (t.flags & kAlignVCenter)
        top = t.rect.top + (t.rect.Height() - size.cy) / 2;
    return {left, top, left + size.cx, top + size.cy};
}

// Every design and the default page in both orientations: each text inside its box, no two
// texts over each other, on every page.
TEST(DesignLegibility, TextsStayInTheirBoxesAndApart) {
    std::vector<CalendarTemplate> designs = BuiltInTemplates();
    for (const CalendarTemplate& t : designs)
        for (int32_t portrait : {0, 1}) {
            if (t.fileName != "classic.cln" && portrait != t.content.settings.portrait)
                continue;
            SCOPED_TRACE(t.fileName + (portrait ? " portrait" : " landscape"));
            DesignPage page(t.content, portrait);
            CPagePainter painter(page.doc);
            const PageSize paper = page.doc.GetPaperSize();
            for (int i = 0; i < PageCountOf(page.doc.Settings()); ++i) {
                painter.SetPageIndex(i);
                RecordingCanvas c({0, 0, paper.cx, paper.cy}, true);
                painter.paintPage(c);
                std::vector<PageRect> inks;
                for (const RecordingCanvas::Text& text : c.texts) {
                    SCOPED_TRACE(text.text);
                    const PageRect ink = InkOf(text);
                    EXPECT_TRUE(text.rect.left <= ink.left && ink.right <= text.rect.right &&
                                text.rect.top <= ink.top && ink.bottom <= text.rect.bottom);
                    for (const PageRect& other : inks)
                        EXPECT_FALSE(other.Intersects(ink))
                            << "over another text at " << other.left << "," << other.top;
                    inks.push_back(ink);
                }
                EXPECT_GT(inks.size(), 30u); // a month, its weekdays and dates at the least
            }
        }
}

// A holiday's date, seen with the commonest colour blindness, still differs from a working day's
// and from Saturday's; and it has a cue that needs no colour at all.
TEST(DesignLegibility, HolidaysStandApartForTheColourBlind) {
    for (const CalendarTemplate& t : LegibleDesigns()) {
        SCOPED_TRACE(t.fileName);
        const CalendarSettings& s = t.content.settings;
        EXPECT_NE(s.holidayCue, kCueNone);
        const COLORREF workday =
            s.perWeekdayColors ? s.weekdayDateTextColors[0] : s.workdayDateTextColor;
        const COLORREF saturday =
            s.perWeekdayColors ? s.weekdayDateTextColors[5] : s.holidayDateTextColor;
        for (Vision v : {Vision::kDeutan, Vision::kProtan}) {
            SCOPED_TRACE(v == Vision::kDeutan ? "deuteranopia" : "protanopia");
            const Rgb holiday = Simulated(FromColorRef(s.holidayDateTextColor), v);
            EXPECT_GE(DeltaE(holiday, Simulated(FromColorRef(workday), v)), 20.0);
            if (saturday != s.holidayDateTextColor) {
                EXPECT_GE(DeltaE(holiday, Simulated(FromColorRef(saturday), v)), 20.0);
            }
        }
    }
    // The simulation itself: a red and what it looks like to these eyes are far apart for most
    // eyes and one colour for theirs, and a grey looks the same to everyone.
    const Rgb red{0.8, 0.1, 0.1}, grey{0.5, 0.5, 0.5};
    for (Vision v : {Vision::kDeutan, Vision::kProtan}) {
        const Rgb seen = Simulated(red, v);
        EXPECT_GT(DeltaE(red, seen), 30);
        EXPECT_LT(DeltaE(seen, Simulated(seen, v)), 1);
        EXPECT_LT(DeltaE(grey, Simulated(grey, v)), 1);
    }
}

} // namespace
