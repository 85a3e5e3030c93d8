// The texts of a large day cell.
#include "page/day_cell.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "text/utf8.h"

namespace {

// A title's characters: where each starts in its bytes and what it is.
struct Chars {
    std::string_view text;
    std::vector<size_t> starts; // one past the last: text.size()
    std::vector<char32_t> codes;

    explicit Chars(std::string_view t) : text(t) {
        for (size_t i = 0; i < t.size();) {
            size_t length = 0;
            const char32_t code = DecodeUtf8(t.substr(i), length);
            starts.push_back(i);
            codes.push_back(length == 0 ? U'\uFFFD' : code); // a bad byte is one character
            i += length == 0 ? 1 : length;
        }
        starts.push_back(t.size());
    }
    size_t Count() const { return codes.size(); }
    std::string_view Span(size_t from, size_t to) const {
        return text.substr(starts[from], starts[to] - starts[from]);
    }
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

// Characters set in full width (kana, kanji, full-width forms): a line may break beside any.
bool IsWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || c >= 0x20000;
}

// Japanese line breaking's two rules: these never begin a line (closing marks, small kana,
// the long vowel mark) ...
bool NeverStartsALine(char32_t c) {
    static constexpr std::u32string_view kMarks = U"、。，．・：；？！ー～」』）］｝〉》】〕ぁぃぅ"
                                                  U"ぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々ゝゞ"
                                                  U"゛゜,.:;!?)]}";
    return kMarks.find(c) != std::u32string_view::npos;
}
// ... and these never end one (opening marks).
bool NeverEndsALine(char32_t c) {
    static constexpr std::u32string_view kMarks = U"「『（［｛〈《【〔([{";
    return kMarks.find(c) != std::u32string_view::npos;
}

// Whether a line may break before character `i`: at a space, after one, and between characters
// of which one is Japanese (unless a mark forbids it). Latin words are never broken here.
bool MayBreakBefore(const Chars& chars, size_t i) {
    const char32_t before = chars.codes[i - 1], at = chars.codes[i];
    if (IsSpace(at) || IsSpace(before))
        return true;
    return (IsWide(before) || IsWide(at)) && !NeverStartsALine(at) && !NeverEndsALine(before);
}

// The end of the most characters from `from` on whose text and `suffix` fit `room`, found by
// halving (text grows with its characters).
size_t LongestFitting(const Canvas& canvas, const Chars& chars, size_t from, int32_t room,
                      std::string_view suffix) {
    size_t lo = from, hi = chars.Count();
    std::string probe;
    while (lo < hi) {
        const size_t mid = lo + (hi - lo + 1) / 2;
        probe.assign(chars.Span(from, mid));
        probe += suffix;
        if (canvas.TextWidth(probe) <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

size_t TrimmedEnd(const Chars& chars, size_t from, size_t to) {
    while (to > from && IsSpace(chars.codes[to - 1]))
        --to;
    return to;
}

// `text` from character `from` on, cut with "…" to fit `room`, by characters.
std::string CutToFit(const Canvas& canvas, const Chars& chars, size_t from, int32_t room) {
    const std::string_view rest = chars.Span(from, chars.Count());
    if (canvas.TextWidth(rest) <= room)
        return std::string(rest);
    const size_t end = LongestFitting(canvas, chars, from, room, "…");
    const size_t kept = TrimmedEnd(chars, from, end);
    if (kept == from)
        return canvas.TextWidth("…") <= room ? "…" : std::string();
    return std::string(chars.Span(from, kept)) + "…";
}

} // namespace

std::string FitCellText(const Canvas& canvas, const std::string& text, int32_t room) {
    if (canvas.TextWidth(text) <= room)
        return text;
    return CutToFit(canvas, Chars(text), 0, room);
}

std::vector<std::string> WrapCellText(const Canvas& canvas, const std::string& text, int32_t room,
                                      int maxLines) {
    std::vector<std::string> lines;
    if (maxLines <= 0 || room <= 0)
        return lines;
    const Chars chars(text);
    size_t from = 0;
    while (from < chars.Count() && IsSpace(chars.codes[from]))
        ++from;
    while (from < chars.Count()) {
        if (static_cast<int>(lines.size()) + 1 == maxLines) {
            std::string last = CutToFit(canvas, chars, from, room);
            if (!last.empty())
                lines.push_back(std::move(last));
            break;
        }
        const size_t fits = LongestFitting(canvas, chars, from, room, {});
        if (fits == from)
            break; // not one character fits the line
        size_t end = fits;
        if (fits < chars.Count()) {
            // Back to the last place the line may break; a word longer than the line breaks
            // where it must.
            size_t at = fits;
            while (at > from + 1 && !MayBreakBefore(chars, at))
                --at;
            if (MayBreakBefore(chars, at))
                end = at;
        }
        const size_t kept = TrimmedEnd(chars, from, end);
        lines.emplace_back(chars.Span(from, kept == from ? end : kept));
        from = end;
        while (from < chars.Count() && IsSpace(chars.codes[from]))
            ++from;
    }
    return lines;
}

FontSpec CellTextFont(Canvas& canvas, const FontSpec& font, int32_t cellHeight) {
    int32_t size = std::abs(font.lfHeight);
    canvas.SelectFont(ResizedFont(font, size));
    while (size > kMinCellFontHeight && canvas.FontHeight() * 5 > cellHeight) {
        size = std::max(kMinCellFontHeight, size * 9 / 10);
        canvas.SelectFont(ResizedFont(font, size));
    }
    FontSpec f = ResizedFont(font, size);
    if (canvas.FontHeight() * 5 > cellHeight)
        f.lfHeight = 0; // too small a cell: the date alone
    return f;
}

int32_t DrawDayCell(Canvas& canvas, const PageRect& area, const FontSpec& font,
                    const DayCellContent& content) {
    if (font.lfHeight == 0 || area.IsEmpty())
        return area.top;
    canvas.SelectFont(font);
    const int32_t line = canvas.FontHeight() + 1;
    const int32_t pad = std::min<int32_t>(area.Width() / 20, 60);
    const int32_t left = area.left + pad, right = area.right - pad;
    if (right <= left || line <= 1)
        return area.top;
    int32_t y = area.top;
    int32_t foot = area.bottom; // the events and the writing space end here
    auto put = [&](const std::string& text, COLORREF color) {
        const std::string fitted = FitCellText(canvas, text, right - left - 1);
        if (!fitted.empty())
            canvas.DrawText(fitted, {left, y, right, y + line}, kAlignLeft, color);
        y += line;
    };
    const int holidays =
        std::clamp(content.holidayLines, 0, static_cast<int>(content.names.size()));
    for (int i = 0; i < holidays && y + line <= foot; ++i)
        put(content.names[static_cast<size_t>(i)].text,
            content.names[static_cast<size_t>(i)].color);

    // The notes: as many as fit under the holidays, at the top or at the foot.
    if (!content.notes.empty() && content.notesFont.lfHeight != 0) {
        canvas.SelectFont(content.notesFont);
        const int32_t noteLine = canvas.FontHeight(); // as the notes' font was fitted
        const int room = noteLine > 1 ? (foot - y) / noteLine : 0;
        const int count = std::min(room, static_cast<int>(content.notes.size()));
        int32_t top = content.notesAtFoot ? foot - count * noteLine : y;
        for (int i = 0; i < count; ++i, top += noteLine) {
            const std::string& text = content.notes[static_cast<size_t>(i)];
            int32_t from = left;
            const int32_t disc = i == 0 && content.phase ? noteLine * 4 / 5 : 0;
            const int32_t gap = disc > 0 && !text.empty() ? noteLine / 5 : 0;
            // Measured once: a note nearly always fits, and a page has a thousand of them.
            const int32_t noteRoom = right - left - 1 - disc - gap;
            int32_t textWidth = text.empty() ? 0 : canvas.TextWidth(text);
            std::string cut;
            std::string_view fitted = text;
            if (textWidth > noteRoom) {
                cut = FitCellText(canvas, text, noteRoom);
                fitted = cut;
                textWidth = cut.empty() ? 0 : canvas.TextWidth(cut);
            }
            const int32_t width = disc + gap + textWidth;
            if (content.notesAlign & kAlignRight)
                from = right - 1 - width;
            else if (content.notesAlign & kAlignHCenter)
                from = left + (right - left - width) / 2;
            from = std::max(from, left);
            if (disc > 0) {
                const int32_t discTop = top + (noteLine - disc) / 2;
                canvas.DrawDisc({from, discTop, from + disc, discTop + disc}, content.phaseFill,
                                content.notesColor);
            }
            if (!fitted.empty())
                canvas.DrawText(fitted, {from + disc + gap, top, right, top + noteLine}, kAlignLeft,
                                content.notesColor);
        }
        if (content.notesAtFoot)
            foot -= count * noteLine;
        else
            y += count * noteLine;
        canvas.SelectFont(font);
    }

    // The events, the last row saying how many are left out.
    const int events = static_cast<int>(content.names.size()) - holidays;
    const int rows = std::max(0, (foot - y) / line);
    int shown = std::min(events, rows);
    int hidden = events - shown;
    if (hidden > 0 && shown > 0) {
        --shown;
        ++hidden;
    }
    // A title too long for its line goes on over the next ones, out of half the rows the
    // titles' first lines leave (the other half stays writing space), a line to each title that
    // needs more in turn; the last line a title keeps ends with "…" when it goes on.
    const int32_t room = right - left - 1;
    const int spare = hidden > 0 ? 0 : (rows - shown) / 2;
    std::vector<std::vector<std::string>> wrapped(static_cast<size_t>(shown));
    std::vector<int> linesOf(static_cast<size_t>(shown), 1);
    std::vector<bool> fits(static_cast<size_t>(shown), false); // measured and found to fit
    if (spare > 0) {
        // A title is measured and wrapped only when a line is offered to it.
        std::vector<bool> measured(static_cast<size_t>(shown), false);
        for (int remaining = spare, given = 1; remaining > 0 && given > 0;) {
            given = 0;
            for (size_t i = 0; i < wrapped.size() && remaining > 0; ++i) {
                if (!measured[i]) {
                    measured[i] = true;
                    const std::string& text = content.names[static_cast<size_t>(holidays) + i].text;
                    if (canvas.TextWidth(text) > room)
                        wrapped[i] = WrapCellText(canvas, text, room, spare + 1);
                    else
                        fits[i] = true;
                }
                if (static_cast<int>(wrapped[i].size()) > linesOf[i]) {
                    ++linesOf[i];
                    --remaining;
                    ++given;
                }
            }
        }
    }
    for (int i = 0; i < shown; ++i) {
        const size_t k = static_cast<size_t>(i);
        const DayCellLine& l = content.names[static_cast<size_t>(holidays) + k];
        if (fits[k]) {
            if (!l.text.empty())
                canvas.DrawText(l.text, {left, y, right, y + line}, kAlignLeft, l.color);
            y += line;
            continue;
        }
        if (linesOf[k] == 1) {
            put(l.text, l.color);
            continue;
        }
        // Cut short of its whole length, the title's last line is cut anew with its "…".
        if (static_cast<int>(wrapped[k].size()) > linesOf[k])
            wrapped[k] = WrapCellText(canvas, l.text, room, linesOf[k]);
        for (const std::string& part : wrapped[k]) {
            canvas.DrawText(part, {left, y, right, y + line}, kAlignLeft, l.color);
            y += line;
        }
    }
    if (hidden > 0 && shown < rows)
        put("+" + std::to_string(hidden), content.names.back().color);
    if (content.ruledLines) {
        const CanvasPen pen{content.ruleColor, 1, CanvasPen::kSolid};
        for (int32_t r = y + line; r < foot; r += line)
            canvas.DrawLine(left, r, right, r, pen);
    }
    return y;
}
