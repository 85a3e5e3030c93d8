// Reading every version of the calendar file and writing versions 8 and 9.
#include "document/calendar_file.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <utility>

#include "document/byte_reader.h"
#include "text/cp932.h"
#include "text/date_text.h"
#include "text/utf8.h"

namespace {

constexpr size_t kFixedPartSize = 456;
constexpr const char* kNotACalendar =
    CORE_TEXT_NOOP("Reader", "カレンダーファイルではありません（ヘッダーがなく、先頭のバイトも古い"
                             "形式のカレンダーのものではありません）");
// Two reserved words, three colours and a spare, an empty title, year, month, day.
constexpr size_t kMinRecordSize = 2 + 2 + 4 + 4 + 4 + 1 + 4 + 4 + 4;
// One entry of the event fields: the record's year, month, day, two colours and title hash, then
// once, span, category and own colours.
constexpr uint32_t kEventFieldsSize = 10 * 4;

const char* const kFontNames[7] = {CORE_TEXT_NOOP("Reader", "年表示のフォント"),
                                   CORE_TEXT_NOOP("Reader", "月表示のフォント"),
                                   CORE_TEXT_NOOP("Reader", "曜日表示のフォント"),
                                   CORE_TEXT_NOOP("Reader", "日付表示のフォント"),
                                   CORE_TEXT_NOOP("Reader", "イベント一覧のフォント"),
                                   CORE_TEXT_NOOP("Reader", "予備のフォント 1"),
                                   CORE_TEXT_NOOP("Reader", "予備のフォント 2")};

// Whether UTF-16LE bytes (an even count) form a text without zeros or unpaired surrogates.
bool IsCleanUtf16Le(std::string_view bytes) {
    bool pendingHigh = false;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const unsigned unit = static_cast<unsigned char>(bytes[i]) |
                              static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (unit == 0 || pendingHigh != low)
            return false;
        pendingHigh = high;
    }
    return !pendingHigh;
}

// UTF-8 to UTF-16LE; a byte that starts no valid sequence becomes U+FFFD.
std::string Utf8ToUtf16Le(std::string_view s) {
    std::string out;
    out.reserve(s.size() * 2);
    auto unit = [&out](uint32_t u) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    };
    size_t i = 0;
    while (i < s.size()) {
        size_t len = 0;
        uint32_t cp = DecodeUtf8(s.substr(i), len);
        if (len == 0) {
            cp = 0xFFFD;
            len = 1;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            unit(0xD800 | (cp >> 10));
            unit(0xDC00 | (cp & 0x3FF));
        } else {
            unit(cp);
        }
        i += len;
    }
    return out;
}

std::string TextOf(const ArchiveString& s) {
    return s.utf16 ? Utf16LeToUtf8(s.bytes) : Cp932ToUtf8(s.bytes);
}

void WriteText(ByteWriter& w, const std::string& utf8) {
    Cp932Encoded encoded = Utf8ToCp932(utf8);
    if (encoded.lossy)
        WriteArchiveStringUtf16(w, Utf8ToUtf16Le(utf8));
    else
        WriteArchiveString(w, encoded.bytes);
}

class CalendarReader {
public:
    CalendarReader(std::span<const uint8_t> bytes, CalendarContent& c, CalendarFileInfo* info)
        : r_(bytes), c_(c), s_(c.settings), info_(info) {}

    bool Read(std::string& error) {
        if (r_.Size() == 0) {
            error = CoreText("Reader", "ファイルが空です");
            return false;
        }
        r_.SetItem(CoreText("Reader", "ヘッダー"));
        int32_t first = r_.I32();
        int stored = 0;
        int layoutVersion = 0;
        if (static_cast<uint32_t>(first) == kCalendarMagic) {
            stored = r_.U16();
            r_.Skip(2);
            layoutVersion = stored > kExtendedFileVersion ? kExtendedFileVersion
                            : stored == 0                 ? 1
                                                          : stored;
            r_.SetItem(CoreText("Reader", "曜日ごとの休日設定"));
            first = r_.I32();
        }
        const CalendarLayout layout = CalendarLayoutOf(layoutVersion);
        if (info_) {
            info_->version = stored;
            info_->layoutVersion = layoutVersion;
        }

        s_.workday[0] = first;
        for (int i = 1; i < 7; ++i)
            s_.workday[i] = r_.I32();
        // A headerless file can only be an old calendar if it starts with seven working-day
        // flags; anything else (a picture, a text) is refused rather than drawn as a calendar.
        if (layoutVersion == 0 && r_.ok()) {
            for (int32_t flag : s_.workday) {
                if (flag != 0 && flag != 1) {
                    error = CoreText("Reader", kNotACalendar);
                    return false;
                }
            }
        }

        r_.SetItem(CoreText("Reader", "レイアウト"));
        s_.rows = r_.I32();
        s_.columns = r_.I32();
        // Every program that wrote headerless files kept rows and columns within 1..12 (the
        // page divides by them), so zeros there, as in a file of zero bytes, are no calendar.
        if (layoutVersion == 0 && r_.ok() &&
            (s_.rows < 1 || s_.rows > 12 || s_.columns < 1 || s_.columns > 12)) {
            error = CoreText("Reader", kNotACalendar);
            return false;
        }
        for (int32_t* p : {&s_.weekStart, &s_.perWeekdayColors, &s_.startMonth})
            *p = r_.I32();
        r_.Skip(4);
        for (int32_t* p : {&s_.marginLeft, &s_.marginRight, &s_.marginTop, &s_.marginBottom,
                           &s_.eventListWidth, &s_.eventListPosition, &s_.eventListGap})
            *p = r_.I32();
        r_.Skip(4);

        r_.SetItem(CoreText("Reader", "色の設定"));
        if (layout.fullColours) {
            for (COLORREF* p :
                 {&s_.yearTextColor, &s_.yearBackColor, &s_.monthTextColor, &s_.monthBackColor,
                  &s_.workdayHeaderTextColor, &s_.workdayHeaderBackColor,
                  &s_.holidayHeaderTextColor, &s_.holidayHeaderBackColor, &s_.workdayDateTextColor,
                  &s_.workdayDateBackColor, &s_.holidayDateTextColor, &s_.holidayDateBackColor,
                  &s_.eventTextColor, &s_.eventBackColor})
                *p = r_.U32();
            if (layout.eventListColours) {
                s_.eventListTextColor = r_.U32();
                s_.eventListBackColor = r_.U32();
            } else {
                s_.eventListTextColor = 0x000000;
                s_.eventListBackColor = 0xFFFFFF;
            }
            for (int i = 0; i < 7; ++i) {
                s_.weekdayHeaderTextColors[i] = r_.U32();
                s_.weekdayHeaderBackColors[i] = r_.U32();
            }
            for (int i = 0; i < 7; ++i) {
                s_.weekdayDateTextColors[i] = r_.U32();
                s_.weekdayDateBackColors[i] = r_.U32();
            }
            s_.paperBackColor = r_.U32();
        } else {
            for (COLORREF* p : {&s_.yearTextColor, &s_.monthTextColor, &s_.workdayHeaderTextColor,
                                &s_.yearBackColor, &s_.monthBackColor, &s_.workdayHeaderBackColor,
                                &s_.holidayDateBackColor, &s_.workdayDateTextColor})
                *p = r_.U32();
            r_.Skip(4);
        }
        r_.SetItem(CoreText("Reader", "ユーザー休日の色"));
        if (layout.userHolidayColours) {
            s_.userHolidayTextColor = r_.U32();
            s_.userHolidayBackColor = r_.U32();
        } else {
            r_.Skip(8);
        }
        r_.Skip(20);

        r_.SetItem(CoreText("Reader", "文字要素のフラグ"));
        for (int32_t* p : {&s_.drawYear, &s_.drawMonth, &s_.drawWeekday, &s_.drawDate})
            *p = r_.I32();
        for (int32_t* p : {&s_.yearFill, &s_.monthFill, &s_.weekdayFill, &s_.dateFill})
            *p = layout.fillFlags ? r_.I32() : (r_.Skip(4), 1);
        for (int32_t* p : {&s_.yearBorder, &s_.monthBorder, &s_.weekdayBorder, &s_.dateBorder,
                           &s_.eventListBorder, &s_.drawEventList, &s_.eventListFill})
            *p = r_.I32();
        r_.Skip(4);

        r_.SetItem(CoreText("Reader", "描画位置"));
        for (int32_t* p :
             {&s_.yearPosition, &s_.monthPosition, &s_.weekdayPosition, &s_.datePosition})
            *p = r_.I32();
        r_.Skip(16);
        r_.SetItem(CoreText("Reader", "表示形式"));
        for (int32_t* p : {&s_.yearFormat, &s_.monthFormat, &s_.weekdayFormat, &s_.dateFormat})
            *p = r_.I32();
        r_.Skip(16);
        r_.SetItem(CoreText("Reader", "帯の高さ"));
        for (int32_t* p : {&s_.yearHeight, &s_.monthHeight, &s_.weekdayHeight})
            *p = r_.I32();
        r_.Skip(16);

        for (int i = 0; i < layout.fontCount; ++i) {
            r_.SetItem(CoreText("Reader", kFontNames[i]));
            ReadFont(s_.*kSettingsFonts[i]);
        }

        r_.SetItem(CoreText("Reader", "表示の設定"));
        r_.Skip(16);
        for (int32_t* p : {&s_.spareValue, &s_.showGrid, &s_.showPrinterMargins, &s_.zoomPercent})
            *p = r_.I32();
        s_.portrait = layout.portrait ? r_.I32() : (r_.Skip(4), 1);
        r_.Skip(12);

        std::vector<CSpecialDay> events, holidays;
        if (layout.events)
            ReadList(events, CORE_TEXT_NOOP("Reader", "イベント一覧"),
                     CORE_TEXT_NOOP("Reader", "イベント"));
        if (layout.userHolidays)
            ReadList(holidays, CORE_TEXT_NOOP("Reader", "ユーザー休日の一覧"),
                     CORE_TEXT_NOOP("Reader", "ユーザー休日"));
        // Only a version-9 file carries the later settings; any other starts them afresh, so that
        // opening a plain calendar never keeps what the previous one had.
        const CalendarSettings defaults;
        for (const IntExtension& e : kIntExtensions)
            s_.*e.field = defaults.*e.field;
        s_.categories = defaults.categories;
        s_.almanac = defaults.almanac;
        s_.nameBlock = defaults.nameBlock;
        s_.pictures = defaults.pictures;
        s_.calendarId.clear();
        s_.unknownExtensions.clear();
        s_.sources.clear();
        if (layout.extensions)
            ReadExtensions();
        // The event fields are matched once the categories are known, wherever they stand.
        for (const auto& [number, payload] : eventFields_)
            if (r_.ok())
                ReadEventFields(number, payload, events);
        for (CSpecialDay& e : events)
            if (e.category >= static_cast<int32_t>(s_.categories.size()))
                e.category = -1;
        if (!r_.ok()) {
            error = r_.Error();
            return false;
        }
        // The maps are filled once the block has said which records belong to one year only:
        // such records are keyed by their year as well.
        if (layout.events)
            FillMap(c_.events, events);
        if (layout.userHolidays)
            FillMap(c_.userHolidays, holidays);
        if (info_) {
            info_->eventRecords = std::move(events);
            info_->userHolidayRecords = std::move(holidays);
        }
        // Bytes after the lists (after the block in version 9) are ignored, as they always were.
        if (!r_.ok()) {
            error = r_.Error();
            return false;
        }
        return true;
    }

private:
    void ReadFont(FontSpec& f) {
        for (int32_t* p : {&f.lfHeight, &f.lfWidth, &f.lfEscapement, &f.lfOrientation, &f.lfWeight})
            *p = r_.I32();
        for (uint8_t* p :
             {&f.lfItalic, &f.lfUnderline, &f.lfStrikeOut, &f.lfCharSet, &f.lfOutPrecision,
              &f.lfClipPrecision, &f.lfQuality, &f.lfPitchAndFamily})
            *p = r_.U8();
        ArchiveString face;
        if (!ReadArchiveString(r_, face))
            return;
        f.SetFaceNameBytes(face.utf16 ? Utf8ToCp932(Utf16LeToUtf8(face.bytes)).bytes : face.bytes);
    }

    void ReadList(std::vector<CSpecialDay>& records, const char* listName, const char* recordName) {
        r_.SetItem(CoreText("Reader", listName));
        uint32_t count = r_.U32();
        if (!r_.CheckCount(count, kMinRecordSize))
            return;
        records.reserve(count);
        // Named once: each record names itself in the messages only when one is written.
        r_.BeginRecords(CoreText("Reader", recordName), count);
        CSpecialDay d(0, 0, 0, {});
        ArchiveString title;
        for (uint32_t i = 0; i < count && r_.ok(); ++i) {
            r_.SetRecord(i + 1);
            r_.Skip(4); // two reserved words, 1 and 2
            d.textColor = r_.U32();
            d.backColor = r_.U32();
            d.spare = r_.I32();
            if (!ReadArchiveString(r_, title))
                return;
            d.title = TextOf(title);
            d.year = r_.I32();
            d.month = r_.I32();
            d.day = r_.I32();
            if (!r_.ok())
                return;
            // Records whose date cannot exist are kept as they are: they simply never match.
            records.push_back(d);
        }
    }

    static void FillMap(SpecialDayMap& map, const std::vector<CSpecialDay>& records) {
        map.RemoveAll();
        for (const CSpecialDay& d : records)
            map.Insert(d);
    }

    void Fail(uint32_t number, uint32_t tag, const char* what) {
        r_.Fail(FormatCoreText(
            CoreText("Reader", "拡張ブロックの項目 %1 (%2) が壊れています: %3"),
            {std::to_string(number), ExtensionTagName(tag), CoreText("Reader", what)}));
    }

    // The categories: a DWORD count, then each as text colour, back colour, the name's length and
    // the name in UTF-8.
    void ReadCategories(uint32_t number, std::string_view payload) {
        ByteReader p({reinterpret_cast<const uint8_t*>(payload.data()), payload.size()});
        const uint32_t count = p.U32();
        if (!p.CheckCount(count, 12) || count > kMaxCategories)
            return Fail(number, kTagCategories, CORE_TEXT_NOOP("Reader", "分類の件数が不正です"));
        std::vector<EventCategory> list;
        for (uint32_t i = 0; i < count && p.ok(); ++i) {
            EventCategory c;
            c.textColor = p.U32();
            c.backColor = p.U32();
            const uint32_t length = p.U32();
            if (!p.CheckLength(length, CORE_TEXT_NOOP("Reader", "項目")))
                break;
            c.name = p.Bytes(length);
            list.push_back(std::move(c));
        }
        if (!p.ok() || p.Remaining() != 0)
            return Fail(number, kTagCategories, CORE_TEXT_NOOP("Reader", "分類の長さが合いません"));
        s_.categories = std::move(list);
    }

    // The event fields beyond the file's record. Each entry names its record by the record's own
    // fields (year, month, day, colours and a hash of the title) rather than by its place: an
    // older program that rewrites the list keeps the block as it was, and a record it changed,
    // added or removed must not take over another's fields. An entry whose record is gone is
    // dropped.
    void ReadEventFields(uint32_t number, std::string_view payload,
                         std::vector<CSpecialDay>& events) {
        ByteReader p({reinterpret_cast<const uint8_t*>(payload.data()), payload.size()});
        const uint32_t count = p.U32();
        if (!p.CheckCount(count, kEventFieldsSize) || p.Remaining() != count * kEventFieldsSize)
            return Fail(number, kTagEventFields,
                        CORE_TEXT_NOOP("Reader", "予定の項目の長さが合いません"));
        // Candidates by date, each list in file order; a taken record leaves its list.
        std::unordered_map<uint64_t, std::vector<size_t>> byDate;
        auto dateOf = [](int32_t y, int32_t m, int32_t d) {
            return static_cast<uint64_t>(static_cast<uint32_t>(y)) << 32 ^
                   static_cast<uint64_t>(MakeDateKey(m, d));
        };
        for (size_t k = events.size(); k-- > 0;)
            byDate[dateOf(events[k].year, events[k].month, events[k].day)].push_back(k);
        for (uint32_t i = 0; i < count; ++i) {
            const int32_t year = p.I32(), month = p.I32(), day = p.I32();
            const COLORREF text = p.U32(), back = p.U32();
            const uint32_t titleHash = p.U32();
            const int32_t once = p.I32(), span = p.I32(), category = p.I32(), ownColors = p.I32();
            auto found = byDate.find(dateOf(year, month, day));
            if (found == byDate.end())
                continue;
            std::vector<size_t>& candidates = found->second; // the first in file order last
            for (size_t c = candidates.size(); c-- > 0;) {
                CSpecialDay& e = events[candidates[c]];
                if (e.textColor != text || e.backColor != back ||
                    EventTitleHash(e.title) != titleHash)
                    continue;
                candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(c));
                // Out-of-range values fall back to a plain record's, as settings do.
                e.once = once != 0 && e.year >= 1 && e.year <= 9999 ? 1 : 0;
                e.spanDays = std::clamp(span, 1, kMaxSpanDays);
                e.category =
                    category >= 0 && static_cast<size_t>(category) < kMaxCategories ? category : -1;
                e.ownColors = ownColors != 0 ? 1 : 0;
                break;
            }
        }
    }

    void ReadExtensions() {
        r_.SetItem(CoreText("Reader", "拡張ブロック"));
        const uint32_t count = r_.U32();
        if (!r_.CheckCount(count, 8))
            return;
        for (uint32_t i = 0; i < count && r_.ok(); ++i) {
            r_.SetItem(FormatCoreText(CoreText("Reader", "拡張ブロックの項目 %1/%2"),
                                      {std::to_string(i + 1), std::to_string(count)}));
            const uint32_t tag = r_.U32();
            const uint32_t length = r_.U32();
            if (!r_.CheckLength(length, CORE_TEXT_NOOP("Reader", "項目")))
                return;
            if (tag == kTagFullFaceName) {
                ReadFullFaceName(i + 1, length);
                continue;
            }
            if (tag == kTagCalendarId) {
                if (length != 16) {
                    r_.Fail(FormatCoreText(
                        CoreText("Reader", "拡張ブロックの項目 %1 (%2) の長さが %3 バイトです "
                                           "(16 バイトのはずです)"),
                        {std::to_string(i + 1), ExtensionTagName(tag), std::to_string(length)}));
                    return;
                }
                static constexpr char kHex[] = "0123456789abcdef";
                s_.calendarId.clear();
                for (const char c : r_.Bytes(length)) {
                    const auto b = static_cast<unsigned char>(c);
                    s_.calendarId += kHex[b >> 4];
                    s_.calendarId += kHex[b & 15];
                }
                continue;
            }
            if (IsNameBlockExtension(tag)) {
                std::string error;
                if (!ReadNameBlockPayload(r_.Bytes(length), s_.nameBlock, error)) {
                    r_.Fail(error);
                    return;
                }
                continue;
            }
            if (tag == CalendarSourcesTag()) {
                std::string payload = r_.Bytes(length);
                if (IsLaterCalendarSourcesLayout(payload)) {
                    s_.unknownExtensions.push_back({tag, std::move(payload)});
                    continue;
                }
                std::string error;
                if (!ReadCalendarSourcesPayload(payload, s_.sources, error)) {
                    r_.Fail(error);
                    return;
                }
                continue;
            }
            if (tag == PictureTag()) {
                std::string error;
                if (!ReadPicturePayload(r_.Bytes(length), s_.pictures, error)) {
                    r_.Fail(error);
                    return;
                }
                continue;
            }
            if (IsAlmanacExtension(tag)) {
                std::string error;
                ReadAlmanacExtension(tag, r_.Bytes(length), s_.almanac, error);
                if (!error.empty()) {
                    r_.Fail(error);
                    return;
                }
                continue;
            }
            if (tag == kTagCategories || tag == kTagEventFields) {
                const std::string payload = r_.Bytes(length);
                if (tag == kTagCategories)
                    ReadCategories(i + 1, payload);
                else
                    eventFields_.emplace_back(i + 1, payload);
                continue;
            }
            int32_t* known = nullptr;
            for (const IntExtension& e : kIntExtensions)
                if (e.tag == tag)
                    known = &(s_.*e.field);
            if (tag == kTagYearFormat)
                known = &s_.yearFormat;
            if (!known) {
                s_.unknownExtensions.push_back({tag, r_.Bytes(length)});
                continue;
            }
            if (length != 4) {
                r_.Fail(FormatCoreText(
                    CoreText(
                        "Reader",
                        "拡張ブロックの項目 %1 (%2) の長さが %3 バイトです (4 バイトのはずです)"),
                    {std::to_string(i + 1), ExtensionTagName(tag), std::to_string(length)}));
                return;
            }
            *known = r_.I32();
        }
    }

    // A FACE entry of `length` bytes (known to fit), the `number`th of the block.
    void ReadFullFaceName(uint32_t number, uint32_t length) {
        const std::string at = std::to_string(number);
        const std::string tag = ExtensionTagName(kTagFullFaceName);
        if (length < 6 || length % 2 != 0) {
            r_.Fail(FormatCoreText(CoreText("Reader", "拡張ブロックの項目 %1 (%2) の長さが %3 "
                                                      "バイトです (6 バイト以上の偶数のはずです)"),
                                   {at, tag, std::to_string(length)}));
            return;
        }
        const uint32_t font = r_.U32();
        if (font >= kSettingsFonts.size()) {
            r_.Fail(FormatCoreText(CoreText("Reader", "拡張ブロックの項目 %1 (%2) のフォント番号が "
                                                      "%3 です (0 から 6 のはずです)"),
                                   {at, tag, std::to_string(font)}));
            return;
        }
        const std::string name = r_.Bytes(length - 4);
        if (!IsCleanUtf16Le(name)) {
            r_.Fail(FormatCoreText(
                CoreText("Reader",
                         "拡張ブロックの項目 %1 (%2) の書体名が UTF-16 の文字列になっていません"),
                {at, tag}));
            return;
        }
        // A name that no longer fits the record is left out: the record is what the face is.
        (s_.*kSettingsFonts[font]).SetFullFaceName(Utf16LeToUtf8(name));
    }

    ByteReader r_;
    CalendarContent& c_;
    CalendarSettings& s_;
    CalendarFileInfo* info_;
    std::vector<std::pair<uint32_t, std::string>> eventFields_; // (entry number, payload)
};

void WriteFont(ByteWriter& w, const FontSpec& f) {
    for (int32_t v : {f.lfHeight, f.lfWidth, f.lfEscapement, f.lfOrientation, f.lfWeight})
        w.I32(v);
    for (uint8_t v : {f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision,
                      f.lfClipPrecision, f.lfQuality, f.lfPitchAndFamily})
        w.U8(v);
    WriteArchiveString(w, f.FaceNameBytes());
}

void WriteList(ByteWriter& w, const SpecialDayMap& map) {
    w.U32(static_cast<uint32_t>(map.GetCount()));
    map.ForEach([&w](DateKey, const CSpecialDay& d) {
        w.U16(1);
        w.U16(2);
        w.U32(d.textColor);
        w.U32(d.backColor);
        w.I32(d.spare);
        WriteText(w, d.title);
        w.I32(d.year);
        w.I32(d.month);
        w.I32(d.day);
    });
}

// 32 hex digits as 16 bytes; empty for anything else.
std::string CalendarIdBytes(const std::string& hex) {
    auto digit = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    std::string bytes;
    for (size_t i = 0; hex.size() == 32 && i < 32; i += 2) {
        const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return {};
        bytes += static_cast<char>(hi * 16 + lo);
    }
    return bytes;
}

void WriteExtensions(ByteWriter& w, const CalendarSettings& s, const SpecialDayMap& events) {
    const CalendarSettings defaults;
    std::vector<std::pair<uint32_t, int32_t>> known;
    for (const IntExtension& e : kIntExtensions)
        if (s.*e.field != defaults.*e.field)
            known.emplace_back(e.tag, s.*e.field);
    if (StoredYearFormat(s.yearFormat) != s.yearFormat)
        known.emplace_back(kTagYearFormat, s.yearFormat);
    std::vector<std::pair<uint32_t, std::string>> blobs;
    if (s.categories != defaults.categories) {
        ByteWriter c;
        c.U32(static_cast<uint32_t>(s.categories.size()));
        for (const EventCategory& category : s.categories) {
            c.U32(category.textColor);
            c.U32(category.backColor);
            c.U32(static_cast<uint32_t>(category.name.size()));
            c.Bytes(category.name);
        }
        const std::vector<uint8_t> bytes = c.Take();
        blobs.emplace_back(kTagCategories, std::string(bytes.begin(), bytes.end()));
    }
    uint32_t extendedEvents = 0;
    events.ForEach([&](DateKey, const CSpecialDay& d) { extendedEvents += d.IsExtended(); });
    if (extendedEvents) {
        ByteWriter e;
        e.U32(extendedEvents);
        events.ForEach([&](DateKey, const CSpecialDay& d) {
            if (!d.IsExtended())
                return;
            for (int32_t v : {d.year, d.month, d.day})
                e.I32(v);
            e.U32(d.textColor);
            e.U32(d.backColor);
            e.U32(EventTitleHash(d.title));
            for (int32_t v : {d.once, d.spanDays, d.category, d.ownColors})
                e.I32(v);
        });
        const std::vector<uint8_t> bytes = e.Take();
        blobs.emplace_back(kTagEventFields, std::string(bytes.begin(), bytes.end()));
    }
    std::vector<std::pair<uint32_t, std::string>> faces;
    for (uint32_t i = 0; i < kSettingsFonts.size(); ++i) {
        const std::string& full = (s.*kSettingsFonts[i]).FullFaceName();
        if (!full.empty())
            faces.emplace_back(i, Utf8ToUtf16Le(full));
    }
    std::vector<ExtensionEntry> almanac;
    AppendAlmanacExtensions(s.almanac, almanac);
    // The identity's 16 bytes, after the almanac's entries.
    if (std::string id = CalendarIdBytes(s.calendarId); !id.empty())
        almanac.push_back({kTagCalendarId, std::move(id)});
    if (std::string name = NameBlockPayload(s.nameBlock); !name.empty())
        almanac.push_back({NameBlockTag(), std::move(name)});
    if (std::string list = CalendarSourcesPayload(s.sources); !list.empty())
        almanac.push_back({CalendarSourcesTag(), std::move(list)});
    if (std::string pictures = PicturePayload(s.pictures); !pictures.empty())
        almanac.push_back({PictureTag(), std::move(pictures)});
    w.U32(static_cast<uint32_t>(known.size() + blobs.size() + faces.size() + almanac.size() +
                                s.unknownExtensions.size()));
    for (auto [tag, value] : known) {
        w.U32(tag);
        w.U32(4);
        w.I32(value);
    }
    for (const auto& [tag, payload] : blobs) {
        w.U32(tag);
        w.U32(static_cast<uint32_t>(payload.size()));
        w.Bytes(payload);
    }
    for (const ExtensionEntry& e : almanac) {
        w.U32(e.tag);
        w.U32(static_cast<uint32_t>(e.payload.size()));
        w.Bytes(e.payload);
    }
    for (const auto& [font, name] : faces) {
        w.U32(kTagFullFaceName);
        w.U32(static_cast<uint32_t>(4 + name.size()));
        w.U32(font);
        w.Bytes(name);
    }
    for (const ExtensionEntry& e : s.unknownExtensions) {
        w.U32(e.tag);
        w.U32(static_cast<uint32_t>(e.payload.size()));
        w.Bytes(e.payload);
    }
}

} // namespace

uint32_t EventTitleHash(std::string_view title) {
    uint32_t h = 2166136261u; // FNV-1a
    for (char c : title) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

bool UsesExtendedContent(const CalendarContent& content) {
    if (UsesExtendedSettings(content.settings))
        return true;
    bool extended = false;
    content.events.ForEach([&](DateKey, const CSpecialDay& d) { extended |= d.IsExtended(); });
    return extended;
}

std::string ExtensionTagName(uint32_t tag) {
    std::string name;
    for (int shift = 0; shift < 32; shift += 8) {
        const char c = static_cast<char>((tag >> shift) & 0xFF);
        if (c < 0x20 || c > 0x7E) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%08X", tag);
            return hex;
        }
        name.push_back(c);
    }
    return name;
}

CalendarLayout CalendarLayoutOf(int v) {
    CalendarLayout l;
    l.version = v;
    l.header = v >= 1;
    l.fullColours = v >= 2;
    l.eventListColours = v >= 4;
    l.userHolidayColours = v >= 7;
    l.fillFlags = v >= 2;
    l.fontCount = v >= 4 ? 7 : 4;
    l.portrait = v >= 2;
    l.events = v >= 1;
    l.userHolidays = v >= 6;
    l.extensions = v >= kExtendedFileVersion;
    return l;
}

bool ReadCalendarFile(std::span<const uint8_t> bytes, CalendarContent& inout, std::string& error,
                      CalendarFileInfo* info) {
    CalendarContent content = inout;
    CalendarFileInfo localInfo;
    CalendarReader reader(bytes, content, info ? &localInfo : nullptr);
    if (!reader.Read(error))
        return false;
    NormalizeSettings(content.settings);
    inout = std::move(content);
    if (info)
        *info = std::move(localInfo);
    return true;
}

std::vector<uint8_t> WriteCalendarFile(const CalendarContent& content) {
    const CalendarSettings& s = content.settings;
    ByteWriter w;
    // A record is its fixed fields and its title, which takes no more bytes in code page 932
    // than in UTF-8 (a title that needs UTF-16 makes the buffer grow once).
    w.Reserve(kFixedPartSize + 7 * 64 + 64 +
              static_cast<size_t>(content.events.GetCount() + content.userHolidays.GetCount()) *
                  (kMinRecordSize + 8) +
              content.events.TitleBytes() + content.userHolidays.TitleBytes());
    const bool extended = UsesExtendedContent(content);
    w.U32(kCalendarMagic);
    w.U16(extended ? kExtendedFileVersion : kCalendarFileVersion);
    w.U16(1);
    for (int32_t v : s.workday)
        w.I32(v);
    for (int32_t v : {s.rows, s.columns, s.weekStart, s.perWeekdayColors, s.startMonth})
        w.I32(v);
    w.Zeros(4);
    for (int32_t v : {s.marginLeft, s.marginRight, s.marginTop, s.marginBottom, s.eventListWidth,
                      s.eventListPosition, s.eventListGap})
        w.I32(v);
    w.Zeros(4);
    for (COLORREF v : {s.yearTextColor, s.yearBackColor, s.monthTextColor, s.monthBackColor,
                       s.workdayHeaderTextColor, s.workdayHeaderBackColor, s.holidayHeaderTextColor,
                       s.holidayHeaderBackColor, s.workdayDateTextColor, s.workdayDateBackColor,
                       s.holidayDateTextColor, s.holidayDateBackColor, s.eventTextColor,
                       s.eventBackColor, s.eventListTextColor, s.eventListBackColor})
        w.U32(v);
    for (int i = 0; i < 7; ++i) {
        w.U32(s.weekdayHeaderTextColors[i]);
        w.U32(s.weekdayHeaderBackColors[i]);
    }
    for (int i = 0; i < 7; ++i) {
        w.U32(s.weekdayDateTextColors[i]);
        w.U32(s.weekdayDateBackColors[i]);
    }
    w.U32(s.paperBackColor);
    w.U32(s.userHolidayTextColor);
    w.U32(s.userHolidayBackColor);
    w.Zeros(20);
    for (int32_t v : {s.drawYear, s.drawMonth, s.drawWeekday, s.drawDate, s.yearFill, s.monthFill,
                      s.weekdayFill, s.dateFill, s.yearBorder, s.monthBorder, s.weekdayBorder,
                      s.dateBorder, s.eventListBorder, s.drawEventList, s.eventListFill})
        w.I32(v);
    w.Zeros(4);
    for (int32_t v : {s.yearPosition, s.monthPosition, s.weekdayPosition, s.datePosition})
        w.I32(v);
    w.Zeros(16);
    for (int32_t v : {StoredYearFormat(s.yearFormat), s.monthFormat, s.weekdayFormat, s.dateFormat})
        w.I32(v);
    w.Zeros(16);
    for (int32_t v : {s.yearHeight, s.monthHeight, s.weekdayHeight})
        w.I32(v);
    w.Zeros(16);
    for (FontSpec CalendarSettings::*font : kSettingsFonts)
        WriteFont(w, s.*font);
    w.Zeros(16);
    for (int32_t v : {s.spareValue, s.showGrid, s.showPrinterMargins, s.zoomPercent, s.portrait})
        w.I32(v);
    w.Zeros(12);
    WriteList(w, content.events);
    WriteList(w, content.userHolidays);
    if (extended)
        WriteExtensions(w, s, content.events);
    return w.Take();
}
