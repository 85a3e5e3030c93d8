#include "document/calendar_sources.h"

#include <algorithm>

#include "document/byte_reader.h"
#include "document/calendar_file.h"
#include "document/calendar_settings.h"
#include "document/core_text.h"
#include "text/utf8.h"

namespace {

constexpr uint32_t kTag = ExtensionTag("SRCS");
// The payload's own layout number, first in the entry: a later layout can add fields to a
// source without a new tag, and a reader refuses layouts it does not know.
constexpr uint32_t kLayout = 1;
// The longest texts a source keeps, in bytes.
constexpr uint32_t kMaxNameBytes = 1024;
constexpr uint32_t kMaxUrlBytes = 8192;
constexpr uint32_t kMaxValidatorBytes = 1024;
constexpr uint32_t kMaxTitleBytes = 65536;
// A record's fields: year, month, day, two colours, once, span, own colours, and its title's
// length.
constexpr size_t kRecordSize = 9 * 4;
// A source's fields without its texts and records: seven lengths and numbers, the time.
constexpr size_t kMinSourceSize = 12 * 4;

void PutText(ByteWriter& w, const std::string& text) {
    w.U32(static_cast<uint32_t>(text.size()));
    w.Bytes(text);
}

bool Clamp(int32_t& v, int32_t lo, int32_t hi) {
    const int32_t c = std::clamp(v, lo, hi);
    const bool changed = c != v;
    v = c;
    return changed;
}

} // namespace

bool SameSourceSettings(const std::vector<CalendarSource>& a,
                        const std::vector<CalendarSource>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](CalendarSource x, const CalendarSource& y) {
                          x.last = y.last;
                          return x == y;
                      });
}

void KeepNewerFetches(std::vector<CalendarSource>& incoming,
                      const std::vector<CalendarSource>& current) {
    for (CalendarSource& s : incoming) {
        for (const CalendarSource& c : current) {
            if (c.url == s.url && c.target == s.target) {
                if (c.last.fetchedAt > s.last.fetchedAt)
                    s.last = c.last;
                break;
            }
        }
    }
}

bool UsesCalendarSources(const std::vector<CalendarSource>& sources) {
    return !sources.empty();
}

bool NormalizeCalendarSources(std::vector<CalendarSource>& sources, size_t categoryCount) {
    bool changed = false;
    if (sources.size() > kMaxCalendarSources) {
        sources.resize(kMaxCalendarSources);
        changed = true;
    }
    const auto categories = static_cast<int32_t>(std::min<size_t>(categoryCount, kMaxCategories));
    for (CalendarSource& s : sources) {
        if (s.kind < 0 || s.kind >= kSourceKindCount) {
            s.kind = kSourceAsk;
            changed = true;
        }
        if (s.target != kSourceEvents && s.target != kSourceHolidays) {
            s.target = kSourceEvents;
            changed = true;
        }
        if (s.category < -1 || s.category >= categories) {
            s.category = -1;
            changed = true;
        }
        changed |= Clamp(s.last.startMonth, 0, 11);
        if (s.last.records.size() > kMaxSourceRecords) {
            s.last.records.resize(kMaxSourceRecords);
            changed = true;
        }
        for (SourceRecord& r : s.last.records) {
            changed |= Clamp(r.spanDays, 1, kMaxSourceSpanDays);
            const int32_t once =
                r.once != 0 && r.year >= 1 && r.year <= 9999 && s.target == kSourceEvents;
            if (once != r.once) {
                r.once = once;
                changed = true;
            }
            if (r.ownColors != 0 && r.ownColors != 1) {
                r.ownColors = 1;
                changed = true;
            }
        }
    }
    return changed;
}

uint32_t CalendarSourcesTag() {
    return kTag;
}

bool IsLaterCalendarSourcesLayout(const std::string& payload) {
    ByteReader r({reinterpret_cast<const uint8_t*>(payload.data()), payload.size()});
    const uint32_t layout = r.U32();
    return r.ok() && layout > kLayout;
}

std::string CalendarSourcesPayload(const std::vector<CalendarSource>& sources) {
    if (!UsesCalendarSources(sources))
        return {};
    ByteWriter w;
    w.U32(kLayout);
    w.U32(static_cast<uint32_t>(sources.size()));
    for (const CalendarSource& s : sources) {
        PutText(w, s.name);
        PutText(w, s.url);
        w.I32(s.kind);
        PutText(w, s.user);
        w.I32(s.target);
        w.I32(s.category);
        w.U32(static_cast<uint32_t>(static_cast<uint64_t>(s.last.fetchedAt) & 0xFFFFFFFFu));
        w.U32(static_cast<uint32_t>(static_cast<uint64_t>(s.last.fetchedAt) >> 32));
        w.I32(s.last.year);
        w.I32(s.last.startMonth);
        PutText(w, s.last.etag);
        PutText(w, s.last.lastModified);
        w.U32(static_cast<uint32_t>(s.last.records.size()));
        for (const SourceRecord& r : s.last.records) {
            for (int32_t v : {r.year, r.month, r.day})
                w.I32(v);
            w.U32(r.textColor);
            w.U32(r.backColor);
            for (int32_t v : {r.once, r.spanDays, r.ownColors})
                w.I32(v);
            PutText(w, r.title);
        }
    }
    const std::vector<uint8_t> bytes = w.Take();
    return std::string(bytes.begin(), bytes.end());
}

bool ReadCalendarSourcesPayload(const std::string& payload, std::vector<CalendarSource>& sources,
                                std::string& error) {
    auto fail = [&](const char* what) {
        error = FormatCoreText(
            CoreText("Reader", "拡張ブロックの項目 %1 (予定の取得元) が壊れています: %2"),
            {ExtensionTagName(kTag), CoreText("Reader", what)});
        return false;
    };
    ByteReader r({reinterpret_cast<const uint8_t*>(payload.data()), payload.size()});
    const uint32_t layout = r.U32();
    const uint32_t count = r.U32();
    if (!r.ok())
        return fail(CORE_TEXT_NOOP("Reader", "短すぎます"));
    if (layout != kLayout)
        return fail(CORE_TEXT_NOOP("Reader", "形式の番号が不正です"));
    if (count > kMaxCalendarSources || count > r.Remaining() / kMinSourceSize)
        return fail(CORE_TEXT_NOOP("Reader", "取得元の件数が不正です"));
    // A length is checked against its limit and what is left before anything is taken.
    bool textsOk = true;
    auto text = [&](uint32_t limit, std::string& out) {
        const uint32_t n = r.U32();
        if (!r.ok() || n > limit || n > r.Remaining()) {
            textsOk = false;
            return;
        }
        out = r.Bytes(n);
        if (!IsValidUtf8(out))
            textsOk = false;
    };
    std::vector<CalendarSource> read(count);
    for (CalendarSource& s : read) {
        text(kMaxNameBytes, s.name);
        text(kMaxUrlBytes, s.url);
        s.kind = r.I32();
        text(kMaxNameBytes, s.user);
        s.target = r.I32();
        s.category = r.I32();
        const uint64_t low = r.U32(), high = r.U32();
        s.last.fetchedAt = static_cast<int64_t>(high << 32 | low);
        s.last.year = r.I32();
        s.last.startMonth = r.I32();
        text(kMaxValidatorBytes, s.last.etag);
        text(kMaxValidatorBytes, s.last.lastModified);
        if (!r.ok() || !textsOk)
            return fail(CORE_TEXT_NOOP("Reader", "取得元の文字列の長さが合いません"));
        const uint32_t records = r.U32();
        if (!r.ok() || records > kMaxSourceRecords || records > r.Remaining() / kRecordSize)
            return fail(CORE_TEXT_NOOP("Reader", "取得した予定の件数が不正です"));
        s.last.records.reserve(records);
        for (uint32_t i = 0; i < records && r.ok() && textsOk; ++i) {
            SourceRecord d;
            d.year = r.I32();
            d.month = r.I32();
            d.day = r.I32();
            d.textColor = r.U32();
            d.backColor = r.U32();
            for (int32_t* v : {&d.once, &d.spanDays, &d.ownColors})
                *v = r.I32();
            text(kMaxTitleBytes, d.title);
            s.last.records.push_back(std::move(d));
        }
        if (!r.ok() || !textsOk)
            return fail(CORE_TEXT_NOOP("Reader", "取得した予定の長さが合いません"));
    }
    if (r.Remaining() != 0)
        return fail(CORE_TEXT_NOOP("Reader", "余分なバイトがあります"));
    sources = std::move(read);
    return true;
}
