#include "page/almanac_notes.h"

#include <algorithm>
#include <cstdio>

#include "document/core_text.h"
#include "koyomi/almanac.h"
#include "koyomi/almanac_names.h"
#include "page/page_painter.h"
#include "text/date_text.h"

namespace {

// The names of the notes for the window in another language; the page prints them as they are.
[[maybe_unused]] constexpr const char* kTranslatedNames[] = {
    CORE_TEXT_NOOP("Almanac", "大安"),     CORE_TEXT_NOOP("Almanac", "赤口"),
    CORE_TEXT_NOOP("Almanac", "先勝"),     CORE_TEXT_NOOP("Almanac", "友引"),
    CORE_TEXT_NOOP("Almanac", "先負"),     CORE_TEXT_NOOP("Almanac", "仏滅"),
    CORE_TEXT_NOOP("Almanac", "春分"),     CORE_TEXT_NOOP("Almanac", "清明"),
    CORE_TEXT_NOOP("Almanac", "穀雨"),     CORE_TEXT_NOOP("Almanac", "立夏"),
    CORE_TEXT_NOOP("Almanac", "小満"),     CORE_TEXT_NOOP("Almanac", "芒種"),
    CORE_TEXT_NOOP("Almanac", "夏至"),     CORE_TEXT_NOOP("Almanac", "小暑"),
    CORE_TEXT_NOOP("Almanac", "大暑"),     CORE_TEXT_NOOP("Almanac", "立秋"),
    CORE_TEXT_NOOP("Almanac", "処暑"),     CORE_TEXT_NOOP("Almanac", "白露"),
    CORE_TEXT_NOOP("Almanac", "秋分"),     CORE_TEXT_NOOP("Almanac", "寒露"),
    CORE_TEXT_NOOP("Almanac", "霜降"),     CORE_TEXT_NOOP("Almanac", "立冬"),
    CORE_TEXT_NOOP("Almanac", "小雪"),     CORE_TEXT_NOOP("Almanac", "大雪"),
    CORE_TEXT_NOOP("Almanac", "冬至"),     CORE_TEXT_NOOP("Almanac", "小寒"),
    CORE_TEXT_NOOP("Almanac", "大寒"),     CORE_TEXT_NOOP("Almanac", "立春"),
    CORE_TEXT_NOOP("Almanac", "雨水"),     CORE_TEXT_NOOP("Almanac", "啓蟄"),
    CORE_TEXT_NOOP("Almanac", "節分"),     CORE_TEXT_NOOP("Almanac", "彼岸の入り"),
    CORE_TEXT_NOOP("Almanac", "彼岸明け"), CORE_TEXT_NOOP("Almanac", "社日"),
    CORE_TEXT_NOOP("Almanac", "八十八夜"), CORE_TEXT_NOOP("Almanac", "入梅"),
    CORE_TEXT_NOOP("Almanac", "半夏生"),   CORE_TEXT_NOOP("Almanac", "土用の入り"),
    CORE_TEXT_NOOP("Almanac", "二百十日"), CORE_TEXT_NOOP("Almanac", "二百二十日"),
    CORE_TEXT_NOOP("Almanac", "新月"),     CORE_TEXT_NOOP("Almanac", "上弦"),
    CORE_TEXT_NOOP("Almanac", "満月"),     CORE_TEXT_NOOP("Almanac", "下弦"),
    CORE_TEXT_NOOP("Almanac", "甲"),       CORE_TEXT_NOOP("Almanac", "乙"),
    CORE_TEXT_NOOP("Almanac", "丙"),       CORE_TEXT_NOOP("Almanac", "丁"),
    CORE_TEXT_NOOP("Almanac", "戊"),       CORE_TEXT_NOOP("Almanac", "己"),
    CORE_TEXT_NOOP("Almanac", "庚"),       CORE_TEXT_NOOP("Almanac", "辛"),
    CORE_TEXT_NOOP("Almanac", "壬"),       CORE_TEXT_NOOP("Almanac", "癸"),
    CORE_TEXT_NOOP("Almanac", "子"),       CORE_TEXT_NOOP("Almanac", "丑"),
    CORE_TEXT_NOOP("Almanac", "寅"),       CORE_TEXT_NOOP("Almanac", "卯"),
    CORE_TEXT_NOOP("Almanac", "辰"),       CORE_TEXT_NOOP("Almanac", "巳"),
    CORE_TEXT_NOOP("Almanac", "午"),       CORE_TEXT_NOOP("Almanac", "未"),
    CORE_TEXT_NOOP("Almanac", "申"),       CORE_TEXT_NOOP("Almanac", "酉"),
    CORE_TEXT_NOOP("Almanac", "戌"),       CORE_TEXT_NOOP("Almanac", "亥"),
};

// The day's 干支 in the window's language: "甲子", or "kinoe-ne".
std::string TranslatedSexagenary(int index) {
    const std::string name = koyomi::SexagenaryName(index);
    // Each kanji is three bytes of UTF-8.
    return FormatCoreText(CoreText("Almanac", "%1%2"),
                          {CoreText("Almanac", name.substr(0, 3).c_str()),
                           CoreText("Almanac", name.substr(3).c_str())});
}

// The lunisolar date as the pointer gives it, in figures: "旧3/29", "旧閏11/1".
std::string TranslatedLunarDate(const koyomi::AlmanacDay& d) {
    return FormatCoreText(d.leapMonth ? CoreText("Almanac", "旧閏%1/%2")
                                      : CoreText("Almanac", "旧%1/%2"),
                          {std::to_string(d.lunarMonth), std::to_string(d.lunarDay)});
}

std::string Translated(const char* japanese) {
    return CoreText("Almanac", japanese);
}

std::string MoonAgeText(const koyomi::AlmanacDay& d) {
    char age[24];
    std::snprintf(age, sizeof age, "%d.%d", d.moonAgeTenths / 10, d.moonAgeTenths % 10);
    return age;
}

const koyomi::AlmanacDay* DayOf(int year, int month, int day) {
    static thread_local std::shared_ptr<const koyomi::AlmanacYear> last;
    if (!last || last->year() != year)
        last = koyomi::Almanac(year);
    return last ? &last->day(month, day) : nullptr;
}

// The widest text each chosen note can take, for fitting the font once for the whole page.
std::vector<std::string> WidestLines(const AlmanacSettings& a) {
    std::vector<std::string> lines;
    if (a.notes & kNoteRokuyo)
        lines.push_back("仏滅");
    if (a.notes & kNoteLunarDate)
        lines.push_back(a.lunarDateForm == 1   ? "旧閏十二月三十日"
                        : a.lunarDateForm == 2 ? "30"
                                               : "旧閏12/30");
    if (a.notes & kNoteSolarTerm)
        lines.push_back("啓蟄");
    if (a.notes & kNoteZassetsu)
        lines.push_back("二百二十日");
    if (a.notes & kNoteDaySexagenary)
        lines.push_back("甲子");
    if (a.notes & kNoteMoonAge)
        lines.push_back("月齢29.9");
    return lines;
}

koyomi::LunarDateForm FormOf(const AlmanacSettings& a) {
    return a.lunarDateForm == 1   ? koyomi::LunarDateForm::Kanji
           : a.lunarDateForm == 2 ? koyomi::LunarDateForm::DayOnly
                                  : koyomi::LunarDateForm::Short;
}

} // namespace

std::vector<std::string> AlmanacLines(const AlmanacSettings& a, const koyomi::AlmanacDay& d) {
    std::vector<std::string> lines;
    if (a.notes & kNoteRokuyo)
        lines.push_back(koyomi::RokuyoName(d.rokuyo));
    if (a.notes & kNoteLunarDate)
        lines.push_back(koyomi::LunarDateText(d, FormOf(a)));
    if ((a.notes & kNoteSolarTerm) && d.solarTerm >= 0)
        lines.push_back(koyomi::SolarTermName(d.solarTerm));
    if ((a.notes & kNoteZassetsu) && d.zassetsu) {
        std::string names;
        for (int i = 0; i < koyomi::kZassetsuCount; ++i)
            if (d.zassetsu & (1 << i))
                names += (names.empty() ? "" : "・") +
                         std::string(koyomi::ZassetsuName(koyomi::Zassetsu(1 << i)));
        lines.push_back(names);
    }
    if (a.notes & kNoteDaySexagenary)
        lines.push_back(koyomi::SexagenaryName(d.sexagenary));
    if (a.notes & kNoteMoonAge)
        lines.push_back("月齢" + MoonAgeText(d));
    return lines;
}

AlmanacFit FitAlmanac(Canvas& canvas, const AlmanacSettings& a, PageSize cell) {
    std::vector<std::string> widest = WidestLines(a);
    // A moon phase takes a square of the line's height before the first line.
    if (a.notes & kNoteMoonPhase) {
        if (widest.empty())
            widest.push_back("");
        widest.front() = "　" + widest.front();
    }
    AlmanacFit fit{a.font, static_cast<int>(widest.size())};
    if (fit.lines == 0)
        return fit;
    // All the lines when they fit at half the stored size or more, else as many as do.
    const int32_t wanted = std::abs(a.font.lfHeight);
    for (int lines = fit.lines; lines >= 1; --lines) {
        fit.font = FitFont(canvas, a.font, widest, {cell.cx, cell.cy / lines});
        fit.lines = lines;
        if (std::abs(fit.font.lfHeight) * 2 >= wanted)
            break;
    }
    return fit;
}

AlmanacDayNotes AlmanacNotesOf(const AlmanacSettings& a, const AlmanacFit& fit, int year, int month,
                               int day) {
    AlmanacDayNotes notes;
    if (fit.lines <= 0)
        return notes;
    const koyomi::AlmanacDay* d = DayOf(year, month, day);
    if (!d)
        return notes;
    notes.lines = AlmanacLines(a, *d);
    notes.phase = (a.notes & kNoteMoonPhase) && d->moonPhase != koyomi::MoonPhase::None;
    if (notes.phase && notes.lines.empty())
        notes.lines.emplace_back();
    if (notes.lines.size() > static_cast<size_t>(fit.lines))
        notes.lines.resize(static_cast<size_t>(fit.lines));
    // 新月 filled, 満月 open, the quarters half filled on their dark side (上弦 lit on the
    // right, 下弦 on the left).
    using Fill = Canvas::DiscFill;
    notes.phaseFill = d->moonPhase == koyomi::MoonPhase::New            ? Fill::Whole
                      : d->moonPhase == koyomi::MoonPhase::FirstQuarter ? Fill::LeftHalf
                      : d->moonPhase == koyomi::MoonPhase::LastQuarter  ? Fill::RightHalf
                                                                        : Fill::None;
    return notes;
}

void DrawAlmanacNotes(Canvas& canvas, const AlmanacSettings& a, const AlmanacFit& fit,
                      const CPageGeometry& g, const MonthBlock& block, int day) {
    DrawAlmanacNotes(canvas, a, fit, g, block, day,
                     AlmanacNotesOf(a, fit, block.year, block.month, day));
}

void DrawAlmanacNotes(Canvas& canvas, const AlmanacSettings& a, const AlmanacFit& fit,
                      const CPageGeometry& g, const MonthBlock& block, int day,
                      const AlmanacDayNotes& notes) {
    const std::vector<std::string>& lines = notes.lines;
    const bool phase = notes.phase;
    if (lines.empty())
        return;
    const PageRect cell = g.DayTextRect(block, day);
    canvas.SelectFont(fit.font);
    const int32_t lineHeight = canvas.FontHeight();
    const int32_t blockHeight = lineHeight * static_cast<int32_t>(lines.size());
    const uint32_t flags = TextFlagsOfPosition(a.position);
    int32_t top = cell.top;
    if (flags & kAlignBottom)
        top = cell.bottom - blockHeight;
    else if (flags & kAlignVCenter)
        top = cell.top + (cell.Height() - blockHeight) / 2;
    const uint32_t across = flags & (kAlignHCenter | kAlignRight);
    for (size_t i = 0; i < lines.size(); ++i) {
        PageRect line{cell.left, top, cell.right, top + lineHeight};
        top += lineHeight;
        if (i == 0 && phase) {
            // The phase before the first line.
            const int32_t disc = lineHeight * 4 / 5;
            const int32_t gap = lineHeight / 5;
            const int32_t width = disc + (lines[0].empty() ? 0 : gap + canvas.TextWidth(lines[0]));
            int32_t left = cell.left;
            if (across & kAlignRight)
                left = cell.right - width;
            else if (across & kAlignHCenter)
                left = cell.left + (cell.Width() - width) / 2;
            left = std::max(left, cell.left);
            const int32_t discTop = line.top + (lineHeight - disc) / 2;
            canvas.DrawDisc({left, discTop, left + disc, discTop + disc}, notes.phaseFill,
                            a.textColor);
            if (!lines[0].empty())
                canvas.DrawText(lines[0], {left + disc + gap, line.top, cell.right, line.bottom},
                                kAlignLeft, a.textColor);
            continue;
        }
        canvas.DrawText(lines[i], line, across, a.textColor);
    }
}

std::string AlmanacYearTitle(int year, int yearFormat, const AlmanacSettings& a) {
    std::string title = FormatYearTitle(year, yearFormat);
    if (a.yearSexagenary)
        title += " " + koyomi::SexagenaryName(koyomi::YearSexagenary(year));
    return title;
}

std::vector<std::string> AlmanacListLines(const AlmanacSettings& a,
                                          const std::vector<PageMonth>& months) {
    std::vector<std::string> lines;
    if (!a.listSolarTerms)
        return lines;
    std::vector<std::pair<int, int>> done; // a month shown twice lists once
    for (const PageMonth& m : months) {
        if (std::find(done.begin(), done.end(), std::pair{m.year, m.month}) != done.end())
            continue;
        done.emplace_back(m.year, m.month);
        auto year = koyomi::Almanac(m.year);
        if (!year)
            continue;
        for (int d = 1; d <= DaysInMonth(m.year, m.month); ++d) {
            const koyomi::AlmanacDay& day = year->day(m.month, d);
            char date[16];
            std::snprintf(date, sizeof date, "%02d/%02d\t", m.month, d);
            if (day.solarTerm >= 0)
                lines.push_back(date + std::string(koyomi::SolarTermName(day.solarTerm)));
            for (int i = 0; i < koyomi::kZassetsuCount; ++i)
                if (day.zassetsu & (1 << i))
                    lines.push_back(date +
                                    std::string(koyomi::ZassetsuName(koyomi::Zassetsu(1 << i))));
        }
    }
    return lines;
}

std::vector<std::string> AlmanacPointerNames(const AlmanacSettings& a, int year, int month,
                                             int day) {
    std::vector<std::string> names;
    if (!a.draw)
        return names;
    const koyomi::AlmanacDay* d = DayOf(year, month, day);
    if (!d)
        return names;
    if ((a.notes & kNoteSolarTerm) && d->solarTerm >= 0)
        names.push_back(Translated(koyomi::SolarTermName(d->solarTerm)));
    if (a.notes & kNoteZassetsu)
        for (int i = 0; i < koyomi::kZassetsuCount; ++i)
            if (d->zassetsu & (1 << i))
                names.push_back(Translated(koyomi::ZassetsuName(koyomi::Zassetsu(1 << i))));
    if ((a.notes & kNoteMoonPhase) && d->moonPhase != koyomi::MoonPhase::None)
        names.push_back(Translated(koyomi::MoonPhaseName(d->moonPhase)));
    std::vector<std::string> cell;
    if (a.notes & kNoteLunarDate)
        cell.push_back(TranslatedLunarDate(*d));
    if (a.notes & kNoteRokuyo)
        cell.push_back(Translated(koyomi::RokuyoName(d->rokuyo)));
    if (a.notes & kNoteDaySexagenary)
        cell.push_back(TranslatedSexagenary(d->sexagenary));
    if (a.notes & kNoteMoonAge)
        cell.push_back(FormatCoreText(CoreText("Almanac", "月齢%1"), {MoonAgeText(*d)}));
    std::string joined;
    for (const std::string& c : cell)
        joined += (joined.empty() ? "" : " ") + c;
    if (!joined.empty())
        names.push_back(joined);
    return names;
}
