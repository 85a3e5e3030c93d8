// VEVENTs to special-day records: libical parses, resolves time zones and expands recurrences;
// this file decides which days of the page each event covers, and makes one record of each
// occurrence: a single day, or a range from its first day to its last.
#include "ical/ical_import.h"

#include <libical/ical.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>

#include "document/core_text.h"
#include "document/year_range.h"
#include "ical/ical_properties.h"
#include "ical/ical_zones.h"
#include "text/cp932.h"
#include "text/utf8.h"

namespace {

// Work bounds: a rule expanded over twelve months needs a few hundred steps (a few thousand for
// an hourly one, after the skip to the page's start); these stop a rule that would need millions
// from stalling the program. The bound is per event, so that no event is left out for where it
// stands in the file; the file's bound only stops a file made of thousands of such rules.
constexpr int kMaxStepsPerEvent = 100000;
constexpr long kMaxStepsPerFile = 10000000;
// Lines no exporter writes, refused before libical parses them (its parser takes minutes over
// 300,000 parameters on one line), and occurrence lists beyond any calendar's need.
constexpr int kMaxParametersPerLine = 100;
constexpr size_t kMaxLineBytes = 1u << 20;
constexpr int kMaxDatesPerEvent = 10000;

struct ComponentDeleter {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentDeleter>;

std::string_view StripLeadingSpace(std::string_view s) {
    while (!s.empty() &&
           (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    return s;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
               return a == std::toupper(static_cast<unsigned char>(b));
           });
}

bool ContainsNoCase(std::string_view s, std::string_view needle) {
    return std::search(s.begin(), s.end(), needle.begin(), needle.end(), [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) == b;
           }) != s.end();
}

// A date on the proleptic Gregorian calendar as a day number, for spans and comparisons.
int DayNumber(int y, int m, int d) {
    icaltimetype t = icaltime_null_date();
    t.year = y, t.month = m, t.day = d;
    return icaltime_day_of_year(t) + (y - 1) * 365 + (y - 1) / 4 - (y - 1) / 100 + (y - 1) / 400;
}

struct Date {
    int year, month, day;
    // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 sees the 0 of the defaulted <=>
    auto operator<=>(const Date&) const = default;
};

Date AddDays(Date d, int n) {
    icaltimetype t = icaltime_null_date();
    t.year = d.year, t.month = d.month, t.day = d.day + n;
    t = icaltime_normalize(t);
    return {t.year, t.month, t.day};
}

Date DateOf(const icaltimetype& t) {
    return {t.year, t.month, t.day};
}

int DayNumber(const Date& d) {
    return DayNumber(d.year, d.month, d.day);
}

// The days one occurrence covers: its first and how many, in Japan dates.
struct Span {
    Date first;
    int days = 1;
    // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 sees the 0 of the defaulted <=>
    auto operator<=>(const Span&) const = default;
};

bool IsValidDate(const icaltimetype& t) {
    return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= icaltime_days_in_month(t.month, t.year) && t.hour >= 0 && t.hour < 24 &&
           t.minute >= 0 && t.minute < 60 && t.second >= 0 && t.second <= 60;
}

// ---- The text before libical reads it -------------------------------------------------------

// The part of a content line before its value: the name and the parameters (a quoted parameter
// value may hold ':' and ';').
size_t ValueStart(std::string_view line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            return i;
    }
    return std::string_view::npos;
}

int ParameterCount(std::string_view head) {
    int n = 0;
    bool quoted = false;
    for (char c : head) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ';' && !quoted)
            ++n;
    }
    return n;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool EqualsNoCase(std::string_view a, std::string_view upper) {
    return a.size() == upper.size() &&
           std::equal(a.begin(), a.end(), upper.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == y;
           });
}

bool IsQuotedPrintable(std::string_view line) {
    const size_t colon = ValueStart(line);
    if (colon == std::string_view::npos || line.substr(0, colon).find(';') == std::string::npos)
        return false;
    return Upper(line.substr(0, colon)).find("ENCODING=QUOTED-PRINTABLE") != std::string::npos;
}

// Calls `visit(line, number)` for each content line of the file with its folds joined: a fold (a
// line break before a space or a tab) may fall inside a character, so lines are joined as bytes,
// before any decoding. A quoted-printable value of vCalendar 1.0 continues after a soft break
// ("=" at the line's end) as well. `number` is the file's line the content line starts on.
template <typename Visit> void ForEachContentLine(std::string_view text, Visit&& visit) {
    std::string line;
    int start = 0, physical = 0;
    bool open = false;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view l = text.substr(pos, end - pos);
        if (!l.empty() && l.back() == '\r')
            l.remove_suffix(1);
        ++physical;
        pos = end + 1;
        const bool folded = !l.empty() && (l.front() == ' ' || l.front() == '\t');
        if (open && folded) {
            line.append(l.substr(1));
        } else if (open && !line.empty() && line.back() == '=' && IsQuotedPrintable(line)) {
            line.pop_back();
            line.append(l);
        } else {
            if (open)
                visit(line, start);
            open = !l.empty();
            line.assign(l);
            start = physical;
        }
    }
    if (open)
        visit(line, start);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// A vCalendar 1.0 quoted-printable value (phones wrote titles so), decoded and turned into
// UTF-8 from its CHARSET, then written as an iCalendar text value.
std::string DecodedQuotedPrintable(const std::string& line) {
    const size_t colon = ValueStart(line);
    std::string head = line.substr(0, colon);
    const std::string value = line.substr(colon + 1);
    std::string bytes;
    for (size_t i = 0; i < value.size(); ++i) {
        const int hi = value[i] == '=' && i + 2 < value.size() + 0 ? HexDigit(value[i + 1]) : -1;
        const int lo = hi >= 0 ? HexDigit(value[i + 2]) : -1;
        if (value[i] == '=' && hi >= 0 && lo >= 0) {
            bytes += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            bytes += value[i];
        }
    }
    // The parameters that described the old form go; the rest stay.
    std::string kept, charset;
    size_t start = 0;
    bool first = true;
    while (start <= head.size()) {
        size_t semi = head.find(';', start);
        if (semi == std::string::npos)
            semi = head.size();
        const std::string part = head.substr(start, semi - start);
        const std::string upper = Upper(part);
        if (first) {
            kept = part;
        } else if (upper.rfind("CHARSET=", 0) == 0) {
            charset = upper.substr(8);
        } else if (upper.rfind("ENCODING=", 0) != 0) {
            kept += ";" + part;
        }
        first = false;
        start = semi + 1;
    }
    if (charset == "SHIFT_JIS" || charset == "SHIFT-JIS" || charset == "SJIS" ||
        charset == "CP932" || charset == "WINDOWS-31J" || !IsValidUtf8(bytes))
        bytes = Cp932ToUtf8(bytes);
    std::string escaped;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        if (c == '\n')
            escaped += "\\n";
        else if (c == '\\' || c == ';' || c == ',')
            escaped += std::string("\\") + c;
        else
            escaped += c;
    }
    return kept + ":" + escaped;
}

// An iCalendar text value unescaped ("\\," is ",", "\\n" a line break).
std::string UnescapedText(std::string_view v) {
    std::string out;
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '\\' && i + 1 < v.size()) {
            const char c = v[++i];
            out += c == 'n' || c == 'N' ? '\n' : c;
        } else {
            out += v[i];
        }
    }
    return out;
}

// One VEVENT of the file: where its text is, and what the import needs to know of it before
// libical reads it.
struct EventChunk {
    size_t begin = 0, end = 0; // in PreparedFile::events
    int line = 0;              // of its BEGIN:VEVENT in the file
    std::string uid;
    long sequence = 0;
    std::string stamp; // DTSTAMP as written (a UTC time, which compares as text)
    bool hasRecurrenceId = false;
    // The SUMMARY as written: libical trims the spaces a title may begin or end with.
    std::optional<std::string> summary;
};

// The file as libical reads it, in two parts: everything but the events (the calendar's
// properties and its time zones), and the events one by one, so that only one event's tree is
// held at a time. The lines are decoded where an old form needs it; the lines no exporter writes
// are left out and named in `warnings`.
struct PreparedFile {
    std::string header;
    std::string events;
    std::vector<EventChunk> chunks;
};

PreparedFile Prepare(std::string_view text, std::vector<std::string>& warnings) {
    // Older Japanese programs wrote Shift_JIS; anything that is not UTF-8 is read as that.
    bool utf8 = true;
    ForEachContentLine(text, [&utf8](const std::string& l, int) { utf8 = utf8 && IsValidUtf8(l); });
    PreparedFile file;
    file.header.reserve(4096);
    file.events.reserve(text.size());
    int datesInEvent = 0;
    bool datesWarned = false;
    int depth = -1; // components open inside the current VEVENT; -1 outside any
    std::string decoded;
    ForEachContentLine(text, [&](const std::string& raw, int number) {
        const std::string* line = &raw;
        if (!utf8) {
            decoded = Cp932ToUtf8(raw);
            line = &decoded;
        }
        const std::string_view l = *line;
        const size_t colon = ValueStart(l);
        const std::string_view head =
            l.substr(0, colon == std::string_view::npos ? l.size() : colon);
        const std::string_view name = head.substr(0, head.find(';'));
        const std::string_view value =
            colon == std::string_view::npos ? std::string_view() : l.substr(colon + 1);
        if (l.size() > kMaxLineBytes || ParameterCount(head) > kMaxParametersPerLine) {
            warnings.push_back(FormatCoreText(
                CoreText("Ical", "%1 行目: 長すぎるか、パラメータが多すぎる行を読み飛ばしました"),
                {std::to_string(number)}));
            return;
        }
        std::string* out = depth >= 0 ? &file.events : &file.header;
        if (EqualsNoCase(name, "BEGIN")) {
            if (depth < 0 && EqualsNoCase(value, "VEVENT")) {
                EventChunk chunk;
                chunk.begin = file.events.size();
                chunk.line = number;
                file.chunks.push_back(std::move(chunk));
                datesInEvent = 0, datesWarned = false;
                depth = 0;
                out = &file.events;
            } else if (depth >= 0) {
                ++depth;
            }
        } else if (EqualsNoCase(name, "END")) {
            if (depth == 0 && EqualsNoCase(value, "VEVENT")) {
                file.events.append(l).append("\r\n");
                file.chunks.back().end = file.events.size();
                depth = -1;
                return;
            }
            if (depth > 0)
                --depth;
        } else if (depth == 0) {
            EventChunk& chunk = file.chunks.back();
            if (EqualsNoCase(name, "UID"))
                chunk.uid = UnescapedText(value);
            else if (EqualsNoCase(name, "SEQUENCE"))
                chunk.sequence = std::strtol(std::string(value).c_str(), nullptr, 10);
            else if (EqualsNoCase(name, "DTSTAMP"))
                chunk.stamp = value;
            else if (EqualsNoCase(name, "RECURRENCE-ID"))
                chunk.hasRecurrenceId = true;
            else if (EqualsNoCase(name, "SUMMARY") && !chunk.summary && !IsQuotedPrintable(l))
                chunk.summary = UnescapedText(value);
        }
        if (depth >= 0 && (EqualsNoCase(name, "RDATE") || EqualsNoCase(name, "EXDATE"))) {
            datesInEvent += 1 + static_cast<int>(std::count(value.begin(), value.end(), ','));
            if (datesInEvent > kMaxDatesPerEvent) {
                if (!datesWarned)
                    warnings.push_back(FormatCoreText(
                        CoreText("Ical", "%1 行目から: 予定ひとつの日付が %2 を超えるため、"
                                         "超えた分を読み飛ばしました"),
                        {std::to_string(number), std::to_string(kMaxDatesPerEvent)}));
                datesWarned = true;
                return;
            }
        }
        if (colon != std::string_view::npos && IsQuotedPrintable(l))
            out->append(DecodedQuotedPrintable(*line));
        else
            out->append(l);
        out->append("\r\n");
    });
    // An event the file never ends is left to libical, as a part of the calendar.
    if (!file.chunks.empty() && file.chunks.back().end == 0) {
        file.header.append(file.events, file.chunks.back().begin, std::string::npos);
        file.chunks.pop_back();
    }
    return file;
}

// ---- Skipping a counted rule to the page -----------------------------------------------------

// A rule with COUNT must be counted from its start: a weekly series begun years before the page
// would cost hundreds of steps before its first day on the page. Where every period of the rule
// (its frequency times its interval) holds the same number of occurrences, whole periods are
// skipped by arithmetic instead.
struct Periodic {
    int perPeriod = 0; // 0: not periodic
};

int ArrayLength(const short* a, int size) {
    int n = 0;
    while (n < size && a[n] != ICAL_RECURRENCE_ARRAY_MAX)
        ++n;
    return n;
}

Periodic PeriodicShape(const icalrecurrencetype& r, const icaltimetype& start) {
    const auto none = [](const short* a) { return a[0] == ICAL_RECURRENCE_ARRAY_MAX; };
    if (!none(r.by_second) || !none(r.by_minute) || !none(r.by_hour) || !none(r.by_year_day) ||
        !none(r.by_week_no) || !none(r.by_set_pos) || !icaltime_is_null_time(r.until))
        return {};
    const int days = ArrayLength(r.by_day, ICAL_BY_DAY_SIZE);
    const int monthDays = ArrayLength(r.by_month_day, ICAL_BY_MONTHDAY_SIZE);
    const int months = ArrayLength(r.by_month, ICAL_BY_MONTH_SIZE);
    // Days of the month that every month has.
    for (int i = 0; i < monthDays; ++i)
        if (r.by_month_day[i] < 1 || r.by_month_day[i] > 28)
            return {};
    switch (r.freq) {
    case ICAL_DAILY_RECURRENCE:
        return days || monthDays || months ? Periodic{} : Periodic{1};
    case ICAL_WEEKLY_RECURRENCE:
        if (monthDays || months)
            return {};
        for (int i = 0; i < days; ++i)
            if (icalrecurrencetype_day_position(r.by_day[i]) != 0)
                return {};
        return {days ? days : 1};
    case ICAL_MONTHLY_RECURRENCE:
        if (days || months || (!monthDays && start.day > 28))
            return {};
        return {monthDays ? monthDays : 1};
    case ICAL_YEARLY_RECURRENCE:
        if (days || (!monthDays && start.day > 28))
            return {};
        return {(months ? months : 1) * (monthDays ? monthDays : 1)};
    default:
        return {};
    }
}

// The period of the rule `t` falls in, counted from the start's.
int PeriodIndex(const icalrecurrencetype& r, const icaltimetype& start, const Date& t) {
    const int interval = std::max<int>(r.interval, 1);
    const int d0 = DayNumber(start.year, start.month, start.day),
              d = DayNumber(t.year, t.month, t.day);
    switch (r.freq) {
    case ICAL_DAILY_RECURRENCE:
        return (d - d0) / interval;
    case ICAL_WEEKLY_RECURRENCE: {
        // Weeks begin on WKST (Monday by default); day number 1 (0001-01-01) is a Monday.
        const int wkst =
            r.week_start == ICAL_NO_WEEKDAY ? 1 : (static_cast<int>(r.week_start) + 5) % 7 + 1;
        auto week = [wkst](int n) { return (n - wkst + 7000000) / 7; };
        return (week(d) - week(d0)) / interval;
    }
    case ICAL_MONTHLY_RECURRENCE:
        return ((t.year * 12 + t.month) - (start.year * 12 + start.month)) / interval;
    case ICAL_YEARLY_RECURRENCE:
        return (t.year - start.year) / interval;
    default:
        return 0;
    }
}

// `t` moved on by `periods` of the rule.
icaltimetype MovedByPeriods(const icalrecurrencetype& r, icaltimetype t, int periods) {
    const int n = periods * std::max<int>(r.interval, 1);
    switch (r.freq) {
    case ICAL_DAILY_RECURRENCE:
        t.day += n;
        break;
    case ICAL_WEEKLY_RECURRENCE:
        t.day += 7 * n;
        break;
    case ICAL_MONTHLY_RECURRENCE:
        t.month += n;
        break;
    default:
        t.year += n;
        break;
    }
    return icaltime_normalize(t);
}

// ---- One event --------------------------------------------------------------------------------

class EventReader;

// An event that changes one occurrence of a series and all after it (RANGE=THISANDFUTURE): the
// series' occurrences from `rid` on are moved by `shiftSeconds` and take the override's length.
struct FutureOverride {
    icaltimetype rid;
    long shiftSeconds = 0;
    const EventReader* reader = nullptr;
    std::vector<Span>* spans = nullptr;
};

// One VEVENT, and what the import makes of it.
class EventReader {
public:
    EventReader(icalcomponent* event, const FileZones& zones, const MonthWindow& window,
                long& stepsLeft)
        : event_(event), zones_(zones), window_(window),
          stepsLeft_(stepsLeft), windowFirst_{window.year, window.startMonth + 1, 1},
          windowLast_(AddDays({window.year + 1, window.startMonth + 1, 1}, -1)),
          windowLastNumber_(DayNumber(windowLast_)) {}

    // Reads the start and the length; false with `error` when the event has no usable start.
    // What is ignored of the rest is added to `warnings`.
    bool Prepare(std::string& error);
    // The occurrences that cover a day of the window, whole (with the recurrence ids in `skip`
    // left out, and the occurrences `future` overrides handed to those). A plain yearly event
    // gives one: its days in the window's year, which a yearly record repeats.
    void Read(const std::set<std::string>& skip, const std::vector<FutureOverride>& future,
              std::vector<Span>& spans);
    // The days one occurrence starting at `start` covers, by this event's length, when one of
    // them is in the window. A span far longer than any record is cut short, still longer than
    // kMaxSpanDays, so that the caller knows to clamp it.
    void MarkDays(icaltimetype start, std::vector<Span>& spans) const;

    icaltimetype Start() const { return start_; }
    bool IsPlainYearly() const { return plainYearly_; }
    bool IsRecurring() const { return recurring_; }
    const std::vector<std::string>& Warnings() const { return warnings_; }

private:
    bool IsBroken(const char* name) const;
    // Whether a yearly time falls on the same Japan date in the page's years as in its first:
    // 10:00 in New York is 23:00 in Japan in summer time and 00:00 the next day in winter.
    bool JapanDateIsYearly() const;
    void ReadLength();
    icaltimezone* SeriesZone() const;
    void Emit(icaltimetype t, const std::set<std::string>& skip,
              const std::set<std::string>& excluded, const std::vector<FutureOverride>& future,
              std::vector<Span>& spans) const;
    // Every occurrence of `rule` that can mark a day of the window, to `visit`.
    template <typename Visit> void ExpandRule(const icalrecurrencetype& rule, Visit&& visit);
    // Moves a counted periodic rule's start on to the last whole period before the window,
    // lowering its count by the occurrences passed; false when none is left.
    bool SkipCountedRule(icalrecurrencetype& rule, icaltimetype& first) const;
    int LengthDays() const;

    icalcomponent* event_;
    const FileZones& zones_;
    MonthWindow window_;
    long& stepsLeft_;
    Date windowFirst_, windowLast_;
    int windowLastNumber_;
    std::vector<BrokenProperty> broken_;
    std::vector<std::string> warnings_;
    icaltimetype start_{};
    int spanDays_ = 1;         // an all-day event's days
    long durationSeconds_ = 0; // a timed event's length
    bool plainYearly_ = false;
    bool recurring_ = false;
    bool stepsWarned_ = false;
};

bool EventReader::IsBroken(const char* name) const {
    return std::any_of(broken_.begin(), broken_.end(),
                       [name](const BrokenProperty& b) { return b.name == name; });
}

icaltimezone* EventReader::SeriesZone() const {
    // A floating EXDATE, RDATE or RECURRENCE-ID of a zoned series means the series' zone.
    return start_.zone ? const_cast<icaltimezone*>(start_.zone) : zones_.DefaultZone();
}

bool EventReader::JapanDateIsYearly() const {
    if (start_.is_date || !start_.zone)
        return true;
    const icaltimetype first = InJapan(start_);
    for (int year = window_.year; year <= window_.year + (window_.startMonth > 0 ? 1 : 0); ++year) {
        icaltimetype t = start_;
        t.year = year;
        const icaltimetype japan = InJapan(t);
        if (japan.month != first.month || japan.day != first.day)
            return false;
    }
    return true;
}

bool EventReader::Prepare(std::string& error) {
    broken_ = BrokenProperties(event_);
    for (const BrokenProperty& b : broken_) {
        if (b.name == "DTSTART") {
            error =
                FormatCoreText(CoreText("Ical", "%1 の値「%2」が読めません"), {b.name, b.value});
            return false;
        }
        warnings_.push_back(FormatCoreText(
            CoreText("Ical", "%1 の値「%2」が読めないため、無視しました"), {b.name, b.value}));
    }
    icalproperty* p = icalcomponent_get_first_property(event_, ICAL_DTSTART_PROPERTY);
    if (!p) {
        error = CoreText("Ical", "開始日 (DTSTART) がありません");
        return false;
    }
    std::string warning;
    start_ =
        ResolveTime(zones_, event_, p, icalproperty_get_dtstart(p), zones_.DefaultZone(), warning);
    if (!warning.empty())
        warnings_.push_back(warning);
    if (!IsValidDate(start_)) {
        error = CoreText("Ical", "開始日 (DTSTART) が日付になっていません");
        return false;
    }
    ReadLength();
    icalproperty* rule = icalcomponent_get_first_property(event_, ICAL_RRULE_PROPERTY);
    recurring_ = rule || icalcomponent_get_first_property(event_, ICAL_RDATE_PROPERTY) ||
                 icalcomponent_get_first_property(event_, ICAL_RECURRENCEID_PROPERTY);
    return true;
}

void EventReader::ReadLength() {
    icalproperty* end =
        IsBroken("DTEND") ? nullptr : icalcomponent_get_first_property(event_, ICAL_DTEND_PROPERTY);
    icalproperty* duration = IsBroken("DURATION")
                                 ? nullptr
                                 : icalcomponent_get_first_property(event_, ICAL_DURATION_PROPERTY);
    if (end) {
        std::string warning;
        const icaltimetype e =
            ResolveTime(zones_, event_, end, icalproperty_get_dtend(end), SeriesZone(), warning);
        if (!warning.empty())
            warnings_.push_back(warning);
        if (icaltime_is_null_time(e) || !IsValidDate(e)) {
            warnings_.push_back(
                CoreText("Ical", "終了日 (DTEND) が日付になっていないため、無視しました"));
        } else if (start_.is_date) {
            spanDays_ = std::max(1, DayNumber(e.year, e.month, e.day) -
                                        DayNumber(start_.year, start_.month, start_.day));
        } else {
            durationSeconds_ = std::max<long>(
                0, static_cast<long>(icaltime_as_timet_with_zone(e, e.zone)) -
                       static_cast<long>(icaltime_as_timet_with_zone(start_, start_.zone)));
        }
    } else if (duration) {
        const icaldurationtype d = icalproperty_get_duration(duration);
        if (!d.is_neg) {
            if (start_.is_date)
                spanDays_ = std::max(1, static_cast<int>(d.weeks * 7 + d.days));
            else
                durationSeconds_ = icaldurationtype_as_int(d);
        }
    }
}

int EventReader::LengthDays() const {
    return start_.is_date ? spanDays_ : static_cast<int>(durationSeconds_ / 86400) + 1;
}

void EventReader::MarkDays(icaltimetype start, std::vector<Span>& spans) const {
    // Beyond this the span is clamped whatever its true end (see MarkDays' comment).
    const int furthest = windowLastNumber_ + kMaxSpanDays + 1;
    Date first, last;
    if (start.is_date) {
        first = DateOf(start);
        if (spanDays_ == 1) {
            if (first >= windowFirst_ && first <= windowLast_)
                spans.push_back({first, 1});
            return;
        }
        last = AddDays(first, std::min(spanDays_ - 1, std::max(0, furthest - DayNumber(first))));
    } else {
        const icaltimetype s = InJapan(start);
        first = DateOf(s);
        last = first;
        if (durationSeconds_ > 0) {
            const icaltimetype e =
                InJapan(icaltime_add(start, icaldurationtype_from_int(static_cast<int>(
                                                std::min<long>(durationSeconds_, 400L * 86400)))));
            last = DateOf(e);
            // An end at midnight is the end of the day before.
            if (e.hour == 0 && e.minute == 0 && e.second == 0)
                last = AddDays(last, -1);
            if (last < first)
                last = first;
        }
    }
    if (last < windowFirst_ || first > windowLast_)
        return;
    spans.push_back({first, last == first ? 1 : DayNumber(last) - DayNumber(first) + 1});
}

void EventReader::Emit(icaltimetype t, const std::set<std::string>& skip,
                       const std::set<std::string>& excluded,
                       const std::vector<FutureOverride>& future, std::vector<Span>& spans) const {
    const std::string key = RecurrenceKey(t);
    if (skip.count(key) || excluded.count(key) || excluded.count(DateOnlyKey(t)))
        return;
    // The last override whose range has begun takes the occurrence.
    const FutureOverride* takes = nullptr;
    for (const FutureOverride& f : future)
        if (icaltime_compare(t, f.rid) >= 0 && (!takes || icaltime_compare(f.rid, takes->rid) > 0))
            takes = &f;
    if (!takes) {
        MarkDays(t, spans);
        return;
    }
    const icaltimetype moved =
        icaltime_add(t, icaldurationtype_from_int(static_cast<int>(takes->shiftSeconds)));
    takes->reader->MarkDays(moved, *takes->spans);
}

bool EventReader::SkipCountedRule(icalrecurrencetype& rule, icaltimetype& first) const {
    const Periodic shape = PeriodicShape(rule, start_);
    if (!shape.perPeriod)
        return true;
    const Date from = AddDays(windowFirst_, -LengthDays() - 1);
    const int target = PeriodIndex(rule, start_, from) - 1;
    if (target < 3)
        return true;
    // The first two periods as the rule gives them: the start's may be partial.
    icalrecurrencetype open = rule;
    open.count = 0;
    std::unique_ptr<icalrecur_iterator, decltype(&icalrecur_iterator_free)> it(
        icalrecur_iterator_new(open, start_), &icalrecur_iterator_free);
    if (!it)
        return true;
    int inFirst = 0, inSecond = 0;
    icaltimetype secondStart = icaltime_null_time();
    for (int steps = 0; steps < 4 * shape.perPeriod + 8; ++steps) {
        const icaltimetype t = icalrecur_iterator_next(it.get());
        if (icaltime_is_null_time(t))
            return true;
        const int period = PeriodIndex(rule, start_, DateOf(t));
        if (period == 0) {
            ++inFirst;
        } else if (period == 1) {
            if (!inSecond++)
                secondStart = t;
        } else {
            break;
        }
    }
    if (inSecond != shape.perPeriod || icaltime_is_null_time(secondStart))
        return true; // not the shape it seemed: count every step
    const long passed = inFirst + static_cast<long>(target - 1) * inSecond;
    if (passed >= rule.count)
        return false;
    rule.count -= static_cast<int>(passed);
    first = MovedByPeriods(rule, secondStart, target - 1);
    return true;
}

template <typename Visit>
void EventReader::ExpandRule(const icalrecurrencetype& rule, Visit&& visit) {
    icalrecurrencetype counted = rule;
    icaltimetype first = start_;
    if (rule.count > 0 && !SkipCountedRule(counted, first))
        return; // every occurrence lies before the page
    std::unique_ptr<icalrecur_iterator, decltype(&icalrecur_iterator_free)> it(
        icalrecur_iterator_new(counted, first), &icalrecur_iterator_free);
    if (!it) {
        warnings_.push_back(CoreText("Ical", "繰り返し (RRULE) が読めないため、無視しました"));
        return;
    }
    // Without COUNT the iterator starts near the window: the event's length and a day before it,
    // since a time in another zone can fall on the next day in Japan.
    if (rule.count == 0) {
        const Date from = AddDays(windowFirst_, -LengthDays() - 1);
        icaltimetype t = start_;
        t.year = from.year, t.month = from.month, t.day = from.day;
        if (!start_.is_date)
            t.hour = t.minute = t.second = 0;
        if (icaltime_compare(t, start_) > 0)
            icalrecur_iterator_set_start(it.get(), t);
    }
    const Date stop = AddDays(windowLast_, 1);
    for (int steps = 0;; ++steps) {
        const icaltimetype t = icalrecur_iterator_next(it.get());
        if (icaltime_is_null_time(t) || DateOf(t) > stop)
            break;
        if (steps >= kMaxStepsPerEvent || --stepsLeft_ < 0) {
            if (!stepsWarned_)
                warnings_.push_back(
                    CoreText("Ical", "繰り返しの回数が多すぎるため、途中までを読み込みました"));
            stepsWarned_ = true;
            break;
        }
        visit(t);
    }
}

void EventReader::Read(const std::set<std::string>& skip, const std::vector<FutureOverride>& future,
                       std::vector<Span>& spans) {
    icalproperty* firstRule = icalcomponent_get_first_property(event_, ICAL_RRULE_PROPERTY);
    const bool oneRule = firstRule && !icalcomponent_get_next_property(event_, ICAL_RRULE_PROPERTY);
    plainYearly_ = oneRule && !IsBroken("RRULE") && skip.empty() && future.empty() &&
                   !icalcomponent_get_first_property(event_, ICAL_EXRULE_PROPERTY) &&
                   IsFixedDateYearly(event_, icalproperty_get_rrule(firstRule), start_) &&
                   JapanDateIsYearly();
    if (plainYearly_) {
        // A birthday: the same month and day every year from its start on, which is what a
        // record does by itself. 29 February stays even in a common year: the record then shows
        // in leap years, as the event does. A yearly stay is one yearly range.
        const icaltimetype local = InJapan(start_);
        const Date first{local.year, local.month, local.day};
        const bool ownRecord = ReadRecordProperties(event_).kind.has_value();
        const int length = std::min(LengthDays(), kMaxSpanDays);
        bool shown = false;
        for (int k = 0; k < length && !shown; ++k) {
            Date d = AddDays(first, k);
            d.year = window_.YearOf(d.month);
            // A record this program wrote recurs in every year, before its start as well.
            shown = d >= first || ownRecord;
        }
        if (shown)
            spans.push_back({{window_.YearOf(first.month), first.month, first.day}, length});
    } else {
        std::set<std::string> excluded;
        std::string warning;
        for (icalproperty* p = icalcomponent_get_first_property(event_, ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(event_, ICAL_EXDATE_PROPERTY)) {
            const icaltimetype t =
                ResolveTime(zones_, event_, p, icalproperty_get_exdate(p), SeriesZone(), warning);
            excluded.insert(t.is_date ? DateOnlyKey(t) : RecurrenceKey(t));
        }
        for (icalproperty* p = icalcomponent_get_first_property(event_, ICAL_EXRULE_PROPERTY); p;
             p = icalcomponent_get_next_property(event_, ICAL_EXRULE_PROPERTY)) {
            const icalrecurrencetype r = icalproperty_get_exrule(p);
            if (r.freq != ICAL_NO_RECURRENCE)
                ExpandRule(r, [&excluded](icaltimetype t) { excluded.insert(RecurrenceKey(t)); });
        }
        // The start is always the first occurrence, whether or not the rule would give it.
        Emit(start_, skip, excluded, future, spans);
        for (icalproperty* p = icalcomponent_get_first_property(event_, ICAL_RDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(event_, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype v = icalproperty_get_rdate(p);
            const icaltimetype t = ResolveTime(
                zones_, event_, p, icaltime_is_null_time(v.time) ? v.period.start : v.time,
                SeriesZone(), warning);
            if (IsValidDate(t))
                Emit(t, skip, excluded, future, spans);
        }
        // Older files carry a second rule; both count. (The rules are taken first: libical's
        // property iteration has one cursor per component.)
        std::vector<icalrecurrencetype> rules;
        for (icalproperty* p = icalcomponent_get_first_property(event_, ICAL_RRULE_PROPERTY); p;
             p = icalcomponent_get_next_property(event_, ICAL_RRULE_PROPERTY))
            rules.push_back(icalproperty_get_rrule(p));
        for (const icalrecurrencetype& r : rules) {
            if (r.freq == ICAL_NO_RECURRENCE) {
                if (!IsBroken("RRULE"))
                    warnings_.push_back(
                        CoreText("Ical", "繰り返し (RRULE) が読めないため、無視しました"));
                continue;
            }
            ExpandRule(r, [&](icaltimetype t) { Emit(t, skip, excluded, future, spans); });
        }
        if (!warning.empty())
            warnings_.push_back(warning);
    }
    std::sort(spans.begin(), spans.end());
    spans.erase(std::unique(spans.begin(), spans.end()), spans.end());
}

// ---- The file ---------------------------------------------------------------------------------

bool IsCancelled(icalcomponent* event) {
    return icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED;
}

// The VEVENTs of a parsed file in file order, through any VCALENDARs it holds.
void CollectEvents(icalcomponent* c, std::vector<icalcomponent*>& out) {
    if (icalcomponent_isa(c) == ICAL_VEVENT_COMPONENT) {
        out.push_back(c);
        return;
    }
    for (icalcomponent* k = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); k;
         k = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT))
        CollectEvents(k, out);
}

std::string CalendarName(icalcomponent* root) {
    for (icalcomponent* cal = root; cal;) {
        for (icalproperty* p = icalcomponent_get_first_property(cal, ICAL_X_PROPERTY); p;
             p = icalcomponent_get_next_property(cal, ICAL_X_PROPERTY)) {
            const char* name = icalproperty_get_x_name(p);
            const char* value = icalproperty_get_x(p);
            if (name && value && std::string_view(name) == "X-WR-CALNAME")
                return value;
        }
        if (icalcomponent_isa(cal) == ICAL_VCALENDAR_COMPONENT)
            break;
        cal = icalcomponent_get_first_component(cal, ICAL_VCALENDAR_COMPONENT);
    }
    return {};
}

icalproperty* RecurrenceId(icalcomponent* e) {
    return icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY);
}

bool IsThisAndFuture(icalproperty* rid) {
    icalparameter* range = icalproperty_get_first_parameter(rid, ICAL_RANGE_PARAMETER);
    return range && icalparameter_get_range(range) == ICAL_RANGE_THISANDFUTURE;
}

// Of several copies of one event (the same UID, no RECURRENCE-ID), the one with the highest
// SEQUENCE, then the latest DTSTAMP, counts; the others are old versions.
std::vector<bool> LatestVersions(const std::vector<EventChunk>& chunks) {
    std::vector<bool> latest(chunks.size(), true);
    std::unordered_map<std::string_view, size_t> best;
    best.reserve(chunks.size());
    auto newer = [](const EventChunk& a, const EventChunk& b) {
        if (a.sequence != b.sequence)
            return a.sequence > b.sequence;
        return a.stamp > b.stamp;
    };
    for (size_t i = 0; i < chunks.size(); ++i) {
        if (chunks[i].uid.empty() || chunks[i].hasRecurrenceId)
            continue;
        const auto [it, added] = best.emplace(chunks[i].uid, i);
        if (added)
            continue;
        if (newer(chunks[i], chunks[it->second])) {
            latest[it->second] = false;
            it->second = i;
        } else {
            latest[i] = false;
        }
    }
    return latest;
}

// What the import makes of one event of the file.
struct Outcome {
    bool cancelled = false, old = false;
    std::string error;
    std::vector<std::string> warnings;
    std::vector<Span> spans;
    bool plainYearly = false, recurring = false;
    RecordProperties own;
    std::string title;
};

// What was cut from an event's occurrences to make records of them.
struct SpanClamps {
    bool toPage = false;  // an occurrence longer than any record: its days on the page kept
    bool toYears = false; // days before 1900 or after 2100 left out
};

// The days the records may cover, as dates and day numbers: the page's twelve months (for a span
// longer than any record) and the program's years.
struct SpanLimits {
    Date pageFirst, pageLast, firstDay, lastDay;
    int pageFirstN, pageLastN, firstDayN, lastDayN;
    SpanLimits(const Date& first, const Date& last)
        : pageFirst(first),
          pageLast(last), firstDay{kFirstCalendarYear, 1, 1}, lastDay{kLastCalendarYear, 12, 31},
          pageFirstN(DayNumber(first)), pageLastN(DayNumber(last)), firstDayN(DayNumber(firstDay)),
          lastDayN(DayNumber(lastDay)) {}
};

// The records an event's occurrences become (sorted, once records): occurrences that share a day
// join into one range while it stays within kMaxSpanDays, since they mark the same days under
// the same title; a span longer than that keeps its days on the page; days outside the program's
// years are left out.
std::vector<Span> RecordSpans(std::vector<Span> spans, const SpanLimits& limits,
                              SpanClamps& clamps) {
    if (!std::is_sorted(spans.begin(), spans.end()))
        std::sort(spans.begin(), spans.end());
    std::vector<Span> out;
    out.reserve(spans.size());
    int prevFirst = 0, prevLast = 0; // day numbers of out.back() when it is a range
    for (const Span& s : spans) {
        // Single days among single days (most events): neither numbers nor clamps are needed.
        if (s.days == 1 && (out.empty() || out.back().days == 1) && s.first >= limits.firstDay &&
            s.first <= limits.lastDay) {
            if (out.empty() || out.back().first != s.first)
                out.push_back(s);
            continue;
        }
        Date first = s.first;
        int f = DayNumber(first), l = f + s.days - 1;
        if (s.days > kMaxSpanDays) {
            clamps.toPage = true;
            if (f < limits.pageFirstN)
                first = limits.pageFirst, f = limits.pageFirstN;
            l = std::min(l, limits.pageLastN);
        }
        if (f < limits.firstDayN || l > limits.lastDayN) {
            clamps.toYears = true;
            if (f < limits.firstDayN)
                first = limits.firstDay, f = limits.firstDayN;
            l = std::min(l, limits.lastDayN);
            if (l < f)
                continue;
        }
        if (!out.empty()) {
            if (out.back().days == 1)
                prevFirst = prevLast = DayNumber(out.back().first);
            const int joined = std::max(prevLast, l) - prevFirst + 1;
            if (f <= prevLast && joined <= kMaxSpanDays) {
                out.back().days = joined;
                prevLast = std::max(prevLast, l);
                continue;
            }
        }
        out.push_back({first, l - f + 1});
        prevFirst = f, prevLast = l;
    }
    return out;
}

} // namespace

bool MonthWindow::Contains(int y, int m) const {
    const int k = (y * 12 + m - 1) - (year * 12 + startMonth);
    return k >= 0 && k < 12;
}

bool ReadIcal(std::span<const uint8_t> bytes, const MonthWindow& window, IcalImport& out,
              std::string& error, const IcalProgress& progress) {
    if (bytes.size() > kMaxIcalFileSize) {
        error = FormatCoreText(CoreText("Ical", "ファイルが大きすぎます (%1 バイト)。iCalendar "
                                                "のファイルは 16 MiB まで読み込めます。"),
                               {std::to_string(bytes.size())});
        return false;
    }
    std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (raw.rfind("\xEF\xBB\xBF", 0) == 0)
        raw.remove_prefix(3);
    if (raw.find('\0') != std::string_view::npos) {
        error = CoreText("Ical", "iCalendar のファイルではありません (テキストではありません)。");
        return false;
    }
    IcalImport result;
    const PreparedFile file = Prepare(raw, result.warnings);
    if (!StartsWithNoCase(StripLeadingSpace(file.header), "BEGIN:VCALENDAR")) {
        error = CoreText(
            "Ical", "iCalendar のファイルではありません (BEGIN:VCALENDAR で始まっていません)。");
        return false;
    }
    if (!ContainsNoCase(file.header, "END:VCALENDAR")) {
        error = CoreText("Ical",
                         "iCalendar のファイルが途中で切れています (END:VCALENDAR がありません)。");
        return false;
    }
    ComponentPtr root(ParseIcalText(file.header));
    if (!root) {
        error = CoreText("Ical", "iCalendar のファイルとして読めません。");
        return false;
    }
    const FileZones zones(root.get(), result.warnings);
    result.calendarName = CalendarName(root.get());
    // Events inside the calendar's own text (one libical read there, such as one never ended).
    std::vector<icalcomponent*> inHeader;
    CollectEvents(root.get(), inHeader);

    const std::vector<EventChunk>& chunks = file.chunks;
    const std::vector<bool> latest = LatestVersions(chunks);
    std::vector<Outcome> outcomes(chunks.size());
    long stepsLeft = kMaxStepsPerFile;
    auto parse = [&](size_t i) {
        return ComponentPtr(
            ParseIcalText(file.events.substr(chunks[i].begin, chunks[i].end - chunks[i].begin)));
    };
    auto finish = [&](size_t i, icalcomponent* e, EventReader& reader) {
        Outcome& o = outcomes[i];
        o.warnings = reader.Warnings();
        o.plainYearly = reader.IsPlainYearly();
        o.recurring = o.recurring || reader.IsRecurring();
        o.own = ReadRecordProperties(e);
        o.title =
            chunks[i].summary && !chunks[i].summary->empty() ? *chunks[i].summary : EventTitle(e);
    };

    // The series that have events of their own for single occurrences are read together.
    std::unordered_map<std::string_view, std::vector<size_t>> families;
    for (size_t i = 0; i < chunks.size(); ++i)
        if (chunks[i].hasRecurrenceId && !chunks[i].uid.empty())
            families[chunks[i].uid];
    std::vector<bool> inFamily(chunks.size(), false);
    if (!families.empty())
        for (size_t i = 0; i < chunks.size(); ++i)
            if (const auto f = families.find(chunks[i].uid); f != families.end() && latest[i]) {
                f->second.push_back(i);
                inFamily[i] = true;
            }

    static const std::set<std::string> kNone;
    static const std::vector<FutureOverride> kNoFuture;
    for (size_t i = 0; i < chunks.size(); ++i) {
        if (progress && i % 64 == 0 && !progress(i, chunks.size())) {
            error = CoreText("Ical", "読み込みを取り消しました。");
            return false;
        }
        Outcome& o = outcomes[i];
        if (!latest[i]) {
            o.old = true;
            continue;
        }
        if (inFamily[i])
            continue;
        const ComponentPtr e = parse(i);
        if (!e || icalcomponent_isa(e.get()) != ICAL_VEVENT_COMPONENT) {
            o.error = CoreText("Ical", "予定として読めません");
            continue;
        }
        if (IsCancelled(e.get())) {
            o.cancelled = true;
            continue;
        }
        EventReader reader(e.get(), zones, window, stepsLeft);
        if (!reader.Prepare(o.error))
            continue;
        reader.Read(kNone, kNoFuture, o.spans);
        finish(i, e.get(), reader);
    }

    for (auto& [uid, members] : families) {
        // The series itself, then the events that move or cancel its occurrences.
        std::vector<ComponentPtr> parsed;
        std::vector<std::unique_ptr<EventReader>> readers;
        std::optional<size_t> series;
        for (size_t k = 0; k < members.size(); ++k) {
            const size_t i = members[k];
            parsed.push_back(parse(i));
            readers.emplace_back();
            icalcomponent* e = parsed.back().get();
            if (!e || icalcomponent_isa(e) != ICAL_VEVENT_COMPONENT) {
                outcomes[i].error = CoreText("Ical", "予定として読めません");
                continue;
            }
            if (IsCancelled(e) && !RecurrenceId(e)) {
                outcomes[i].cancelled = true;
                continue;
            }
            readers.back() = std::make_unique<EventReader>(e, zones, window, stepsLeft);
            if (!readers.back()->Prepare(outcomes[i].error)) {
                readers.back().reset();
                continue;
            }
            if (!RecurrenceId(e) && !series)
                series = k;
        }
        std::set<std::string> overridden;
        std::vector<FutureOverride> future;
        std::vector<bool> readBySeries(members.size(), false);
        for (size_t k = 0; k < members.size(); ++k) {
            icalcomponent* e = parsed[k].get();
            icalproperty* rid = e ? RecurrenceId(e) : nullptr;
            if (!rid || !series)
                continue;
            const EventReader& master = *readers[*series];
            std::string warning;
            const icaltimetype t =
                ResolveTime(zones, e, rid, icalproperty_get_recurrenceid(rid),
                            master.Start().zone ? const_cast<icaltimezone*>(master.Start().zone)
                                                : zones.DefaultZone(),
                            warning);
            if (!IsThisAndFuture(rid) || !readers[k] || IsCancelled(e)) {
                overridden.insert(RecurrenceKey(t));
                if (IsThisAndFuture(rid)) // a cancelled or broken range ends the series there
                    future.push_back({t, 0, nullptr, nullptr});
                if (IsCancelled(e))
                    outcomes[members[k]].cancelled = true;
                continue;
            }
            const icaltimetype start = readers[k]->Start();
            FutureOverride f;
            f.rid = t;
            f.shiftSeconds = static_cast<long>(icaltime_as_timet_with_zone(start, start.zone)) -
                             static_cast<long>(icaltime_as_timet_with_zone(t, t.zone));
            f.reader = readers[k].get();
            f.spans = &outcomes[members[k]].spans;
            future.push_back(f);
            readBySeries[k] = true;
            outcomes[members[k]].recurring = true;
        }
        std::vector<Span> dropped; // the occurrences after a cancelled range
        for (FutureOverride& f : future)
            if (!f.reader)
                f.reader = series ? readers[*series].get() : nullptr, f.spans = &dropped;
        for (size_t k = 0; k < members.size(); ++k) {
            if (!readers[k] || outcomes[members[k]].cancelled)
                continue;
            if (!readBySeries[k]) {
                const bool isSeries = series && k == *series;
                readers[k]->Read(isSeries ? overridden : kNone, isSeries ? future : kNoFuture,
                                 outcomes[members[k]].spans);
            }
        }
        for (size_t k = 0; k < members.size(); ++k)
            if (readers[k] && !outcomes[members[k]].cancelled)
                finish(members[k], parsed[k].get(), *readers[k]);
    }

    const SpanLimits limits({window.year, window.startMonth + 1, 1},
                            AddDays({window.year + 1, window.startMonth + 1, 1}, -1));
    auto add = [&](const Outcome& o, int line, const std::string& name) {
        const std::string who =
            line > 0 ? FormatCoreText(CoreText("Ical", "%1 行目の予定"), {std::to_string(line)})
                     : CoreText("Ical", "予定");
        const std::string named =
            name.empty() ? who : FormatCoreText(CoreText("Ical", "%1「%2」"), {who, name});
        if (o.cancelled) {
            ++result.cancelled;
            return;
        }
        if (o.old)
            return;
        if (!o.error.empty()) {
            result.errors.push_back(named + ": " + o.error);
            return;
        }
        for (const std::string& w : o.warnings)
            result.warnings.push_back(named + ": " + w);
        if (o.spans.empty()) {
            ++result.outOfRange;
            return;
        }
        SpanClamps clamps;
        const std::vector<Span> spans =
            o.plainYearly ? o.spans : RecordSpans(o.spans, limits, clamps);
        if (clamps.toPage)
            result.warnings.push_back(
                named + ": " +
                FormatCoreText(CoreText("Ical", "%1 日より長いため、ページの 12 か月に入る日だけを"
                                                "ひとつの期間として読み込みました"),
                               {std::to_string(kMaxSpanDays)}));
        if (clamps.toYears)
            result.warnings.push_back(
                named + ": " +
                FormatCoreText(
                    CoreText("Ical", "%1 年から %2 年までの外の日は読み込みませんでした"),
                    {std::to_string(kFirstCalendarYear), std::to_string(kLastCalendarYear)}));
        if (spans.empty()) {
            ++result.outOfRange;
            return;
        }
        for (const Span& span : spans) {
            ImportedDay day;
            day.record = CSpecialDay(o.plainYearly ? 0 : span.first.year, span.first.month,
                                     span.first.day, o.title);
            o.own.ApplyTo(day.record);
            day.record.once = o.plainYearly ? 0 : 1; // a dated event is of its year
            day.record.spanDays = span.days;
            day.kind = o.own.kind;
            day.recurring = o.recurring;
            day.categories = o.own.categories;
            result.days.push_back(std::move(day));
        }
    };
    for (icalcomponent* e : inHeader) {
        Outcome o;
        if (IsCancelled(e)) {
            o.cancelled = true;
        } else {
            EventReader reader(e, zones, window, stepsLeft);
            if (reader.Prepare(o.error)) {
                reader.Read(kNone, kNoFuture, o.spans);
                o.warnings = reader.Warnings();
                o.plainYearly = reader.IsPlainYearly();
                o.recurring = reader.IsRecurring();
                o.own = ReadRecordProperties(e);
                o.title = EventTitle(e);
            }
        }
        const char* summary = icalcomponent_get_summary(e);
        add(o, 0, summary ? summary : "");
    }
    for (size_t i = 0; i < chunks.size(); ++i)
        add(outcomes[i], chunks[i].line,
            chunks[i].summary ? *chunks[i].summary : outcomes[i].title);
    out = std::move(result);
    return true;
}
