// VEVENTs to special-day records: libical parses, resolves time zones and expands recurrences;
// this file decides which dates of the page each event marks.
#include "ical/ical_import.h"

#include <libical/ical.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string_view>

#include "document/core_text.h"
#include "ical/ical_properties.h"
#include "text/cp932.h"
#include "text/utf8.h"

namespace {

// Work bounds: a rule expanded over twelve months needs a few hundred steps (a few thousand for
// an hourly one); these stop a rule that would need millions from stalling the program.
constexpr int kMaxStepsPerEvent = 100000;
constexpr long kMaxStepsPerFile = 2000000;
// An all-day event longer than this marks no more days (a page shows no more than a year).
constexpr int kMaxSpanDays = 400;

struct ComponentDeleter {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentDeleter>;

// The text with folded lines joined again: a fold may fall inside a character.
std::string Unfolded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 2 < text.size() && text[i + 1] == '\n' &&
            (text[i + 2] == ' ' || text[i + 2] == '\t')) {
            i += 2;
            continue;
        }
        if (text[i] == '\n' && i + 1 < text.size() && (text[i + 1] == ' ' || text[i + 1] == '\t')) {
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

// The line number (1-based) of each "BEGIN:VEVENT", in file order, for messages; libical keeps
// no positions.
std::vector<int> EventLines(std::string_view text) {
    std::vector<int> lines;
    int line = 1;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view l = text.substr(pos, end - pos);
        if (!l.empty() && l.back() == '\r')
            l.remove_suffix(1);
        constexpr std::string_view kBegin = "BEGIN:VEVENT";
        if (l.size() == kBegin.size() &&
            std::equal(l.begin(), l.end(), kBegin.begin(), [](char a, char b) {
                return std::toupper(static_cast<unsigned char>(a)) == b;
            }))
            lines.push_back(line);
        ++line;
        pos = end + 1;
    }
    return lines;
}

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
    auto operator<=>(const Date&) const = default;
};

Date AddDays(Date d, int n) {
    icaltimetype t = icaltime_null_date();
    t.year = d.year, t.month = d.month, t.day = d.day + n;
    t = icaltime_normalize(t);
    return {t.year, t.month, t.day};
}

// Whether the rule's own period (its frequency times its interval) is shorter than a week.
bool IsMoreOftenThanWeekly(const icalrecurrencetype& r) {
    const long interval = std::max<long>(r.interval, 1);
    long seconds;
    switch (r.freq) {
    case ICAL_SECONDLY_RECURRENCE:
        seconds = 1;
        break;
    case ICAL_MINUTELY_RECURRENCE:
        seconds = 60;
        break;
    case ICAL_HOURLY_RECURRENCE:
        seconds = 3600;
        break;
    case ICAL_DAILY_RECURRENCE:
        seconds = 86400;
        break;
    default:
        return false;
    }
    return seconds * interval < 7L * 86400;
}

// One VEVENT, and what the import makes of it.
class EventReader {
public:
    EventReader(icalcomponent* event, const MonthWindow& window, long& stepsLeft)
        : event_(event), window_(window), stepsLeft_(stepsLeft) {}

    // The dates the event marks in the window (with the recurrence ids `skip` left out); false
    // with `error` when the event cannot be read.
    bool Read(const std::set<std::string>& skip, std::vector<Date>& dates, std::string& error);
    bool IsPlainYearly() const { return plainYearly_; }
    bool IsRecurring() const { return recurring_; }

private:
    bool ResolveStart(std::string& error);
    int SpanDays() const;
    void AddOccurrence(icaltimetype start, const std::set<std::string>& skip,
                       const std::set<std::string>& excluded, std::vector<Date>& dates) const;
    bool Expand(const std::set<std::string>& skip, std::vector<Date>& dates, std::string& error);

    icalcomponent* event_;
    MonthWindow window_;
    long& stepsLeft_;
    icaltimetype start_{};
    int span_ = 1;
    bool plainYearly_ = false;
    bool recurring_ = false;
};

bool EventReader::ResolveStart(std::string& error) {
    icalproperty* p = icalcomponent_get_first_property(event_, ICAL_DTSTART_PROPERTY);
    if (!p) {
        error = CoreText("Ical", "開始日 (DTSTART) がありません");
        return false;
    }
    if (!ResolveTime(event_, p, icalproperty_get_dtstart(p), start_, error))
        return false;
    if (!icaltime_is_valid_time(start_) || start_.month < 1 || start_.month > 12 ||
        start_.day < 1 || start_.day > icaltime_days_in_month(start_.month, start_.year)) {
        error = CoreText("Ical", "開始日 (DTSTART) が日付になっていません");
        return false;
    }
    return true;
}

int EventReader::SpanDays() const {
    // Only an all-day event marks each of its days; a timed one marks the day it begins.
    if (!start_.is_date)
        return 1;
    int days = 1;
    if (icalproperty* end = icalcomponent_get_first_property(event_, ICAL_DTEND_PROPERTY)) {
        icaltimetype e = icalproperty_get_dtend(end);
        if (!icaltime_is_null_time(e))
            days = DayNumber(e.year, e.month, e.day) -
                   DayNumber(start_.year, start_.month, start_.day); // DTEND is exclusive
    } else if (icalproperty* d = icalcomponent_get_first_property(event_, ICAL_DURATION_PROPERTY)) {
        icaldurationtype dur = icalproperty_get_duration(d);
        if (!dur.is_neg)
            days = static_cast<int>(dur.weeks * 7 + dur.days);
    }
    return std::clamp(days, 1, kMaxSpanDays);
}

void EventReader::AddOccurrence(icaltimetype start, const std::set<std::string>& skip,
                                const std::set<std::string>& excluded,
                                std::vector<Date>& dates) const {
    if (skip.count(RecurrenceKey(start)) || excluded.count(RecurrenceKey(start)) ||
        excluded.count(DateOnlyKey(start)))
        return;
    const icaltimetype local = InJapan(start);
    const Date first{local.year, local.month, local.day};
    for (int k = 0; k < span_; ++k) {
        const Date d = AddDays(first, k);
        if (window_.Contains(d.year, d.month))
            dates.push_back(d);
    }
}

bool EventReader::Expand(const std::set<std::string>& skip, std::vector<Date>& dates,
                         std::string& error) {
    std::set<std::string> excluded;
    for (icalproperty* p = icalcomponent_get_first_property(event_, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(event_, ICAL_EXDATE_PROPERTY)) {
        icaltimetype t;
        if (!ResolveTime(event_, p, icalproperty_get_exdate(p), t, error))
            return false;
        excluded.insert(t.is_date ? DateOnlyKey(t) : RecurrenceKey(t));
    }
    // The start is always the first occurrence, whether or not the rule would give it.
    AddOccurrence(start_, skip, excluded, dates);
    for (icalproperty* p = icalcomponent_get_first_property(event_, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(event_, ICAL_RDATE_PROPERTY)) {
        icaldatetimeperiodtype v = icalproperty_get_rdate(p);
        icaltimetype t = icaltime_is_null_time(v.time) ? v.period.start : v.time;
        if (!ResolveTime(event_, p, t, t, error))
            return false;
        AddOccurrence(t, skip, excluded, dates);
    }
    icalproperty* rule = icalcomponent_get_first_property(event_, ICAL_RRULE_PROPERTY);
    if (!rule)
        return true;
    struct icalrecurrencetype r = icalproperty_get_rrule(rule);
    if (r.freq == ICAL_NO_RECURRENCE) {
        error = CoreText("Ical", "繰り返し (RRULE) が読めません");
        return false;
    }
    // A rule with no end that comes round more often than weekly would put its title on nearly
    // every day of the page, over the records already there: such a file is an export mistake or
    // a reminder, not a date to print. It is listed instead, unless it starts after the page.
    const Date windowEnd = AddDays({window_.year + 1, window_.startMonth + 1, 1}, 1);
    if (r.count == 0 && icaltime_is_null_time(r.until) && IsMoreOftenThanWeekly(r) &&
        Date{start_.year, start_.month, start_.day} <= windowEnd) {
        error = FormatCoreText(
            CoreText("Ical", "終わり (COUNT か UNTIL) のない FREQ=%1 の繰り返しは読み込めません"),
            {icalrecur_freq_to_string(r.freq)});
        return false;
    }
    std::unique_ptr<icalrecur_iterator, decltype(&icalrecur_iterator_free)> it(
        icalrecur_iterator_new(r, start_), &icalrecur_iterator_free);
    if (!it) {
        error = CoreText("Ical", "繰り返し (RRULE) が読めません");
        return false;
    }
    // Without COUNT the iterator may start near the window; a day before it and the event's
    // length before that, since a time in another zone can fall on the next day in Japan.
    const Date windowFirst{window_.year, window_.startMonth + 1, 1};
    if (r.count == 0) {
        const Date from = AddDays(windowFirst, -span_ - 1);
        icaltimetype t = start_;
        t.year = from.year, t.month = from.month, t.day = from.day;
        if (!start_.is_date)
            t.hour = t.minute = t.second = 0;
        if (icaltime_compare(t, start_) > 0)
            icalrecur_iterator_set_start(it.get(), t);
    }
    for (int steps = 0;; ++steps) {
        icaltimetype t = icalrecur_iterator_next(it.get());
        if (icaltime_is_null_time(t))
            break;
        if (steps >= kMaxStepsPerEvent || --stepsLeft_ < 0) {
            error = CoreText("Ical", "繰り返しの回数が多すぎるため読み込めません");
            return false;
        }
        if (Date{t.year, t.month, t.day} > windowEnd)
            break;
        AddOccurrence(t, skip, excluded, dates);
    }
    return true;
}

bool EventReader::Read(const std::set<std::string>& skip, std::vector<Date>& dates,
                       std::string& error) {
    if (!CheckParseErrors(event_, error) || !ResolveStart(error))
        return false;
    span_ = SpanDays();
    icalproperty* rule = icalcomponent_get_first_property(event_, ICAL_RRULE_PROPERTY);
    recurring_ = rule || icalcomponent_get_first_property(event_, ICAL_RDATE_PROPERTY) ||
                 icalcomponent_get_first_property(event_, ICAL_RECURRENCEID_PROPERTY);
    plainYearly_ =
        rule && skip.empty() && IsFixedDateYearly(event_, icalproperty_get_rrule(rule), start_);
    if (plainYearly_) {
        // A birthday: the same month and day every year from its start on, which is what a
        // record does by itself. 29 February stays even in a common year: the record then shows
        // in leap years, as the event does.
        const icaltimetype local = InJapan(start_);
        const Date first{local.year, local.month, local.day};
        const bool ownRecord = ReadRecordProperties(event_).kind.has_value();
        for (int k = 0; k < span_; ++k) {
            Date d = AddDays(first, k);
            d.year = window_.YearOf(d.month);
            // A record this program wrote recurs in every year, before its start as well.
            if (d >= first || ownRecord)
                dates.push_back(d);
        }
    } else if (!Expand(skip, dates, error)) {
        return false;
    }
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    return true;
}

// Names an event in a message: its line and, when it has one, its title.
std::string EventName(int line, icalcomponent* event) {
    std::string name =
        line > 0 ? FormatCoreText(CoreText("Ical", "%1 行目の予定"), {std::to_string(line)})
                 : CoreText("Ical", "予定");
    const char* summary = icalcomponent_get_summary(event);
    if (summary && *summary)
        name = FormatCoreText(CoreText("Ical", "%1「%2」"), {name, summary});
    return name;
}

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

} // namespace

bool MonthWindow::Contains(int y, int m) const {
    const int k = (y * 12 + m - 1) - (year * 12 + startMonth);
    return k >= 0 && k < 12;
}

bool ReadIcal(std::span<const uint8_t> bytes, const MonthWindow& window, IcalImport& out,
              std::string& error) {
    if (bytes.size() > kMaxIcalFileSize) {
        error = FormatCoreText(CoreText("Ical", "ファイルが大きすぎます (%1 バイト)。iCalendar "
                                                "のファイルは 16 MiB まで読み込めます。"),
                               {std::to_string(bytes.size())});
        return false;
    }
    std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);
    if (text.find('\0') != std::string::npos) {
        error = CoreText("Ical", "iCalendar のファイルではありません (テキストではありません)。");
        return false;
    }
    // Older Japanese programs wrote Shift_JIS; anything that is not UTF-8 is read as that.
    if (!IsValidUtf8(Unfolded(text)))
        text = Cp932ToUtf8(text);
    if (!StartsWithNoCase(StripLeadingSpace(text), "BEGIN:VCALENDAR")) {
        error = CoreText(
            "Ical", "iCalendar のファイルではありません (BEGIN:VCALENDAR で始まっていません)。");
        return false;
    }
    if (!ContainsNoCase(text, "END:VCALENDAR")) {
        error = CoreText("Ical",
                         "iCalendar のファイルが途中で切れています (END:VCALENDAR がありません)。");
        return false;
    }
    ComponentPtr root(ParseIcalText(text));
    if (!root) {
        error = CoreText("Ical", "iCalendar のファイルとして読めません。");
        return false;
    }

    IcalImport result;
    result.calendarName = CalendarName(root.get());
    std::vector<icalcomponent*> events;
    CollectEvents(root.get(), events);
    const std::vector<int> lines = EventLines(text);
    auto lineOf = [&](size_t i) { return events.size() == lines.size() ? lines[i] : 0; };

    // Occurrences moved or cancelled by an event of their own, per UID.
    std::map<std::string, std::set<std::string>> overridden;
    for (icalcomponent* e : events) {
        icalproperty* rid = icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY);
        const char* uid = icalcomponent_get_uid(e);
        icaltimetype t;
        std::string ignored;
        if (rid && uid && ResolveTime(e, rid, icalproperty_get_recurrenceid(rid), t, ignored))
            overridden[uid].insert(RecurrenceKey(t));
    }

    long stepsLeft = kMaxStepsPerFile;
    static const std::set<std::string> kNone;
    for (size_t i = 0; i < events.size(); ++i) {
        icalcomponent* e = events[i];
        if (IsCancelled(e)) {
            ++result.cancelled;
            continue;
        }
        const char* uid = icalcomponent_get_uid(e);
        const bool isOverride = icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY);
        const auto skip = uid && !isOverride ? overridden.find(uid) : overridden.end();
        EventReader reader(e, window, stepsLeft);
        std::vector<Date> dates;
        std::string what;
        if (!reader.Read(skip == overridden.end() ? kNone : skip->second, dates, what)) {
            result.errors.push_back(EventName(lineOf(i), e) + ": " + what);
            continue;
        }
        if (dates.empty()) {
            ++result.outOfRange;
            continue;
        }
        const RecordProperties own = ReadRecordProperties(e);
        for (const Date& d : dates) {
            ImportedDay day;
            day.record =
                CSpecialDay(reader.IsPlainYearly() ? 0 : d.year, d.month, d.day, EventTitle(e));
            own.ApplyTo(day.record);
            day.record.once = reader.IsPlainYearly() ? 0 : 1; // a dated event is of its year
            day.kind = own.kind;
            day.recurring = reader.IsRecurring();
            result.days.push_back(std::move(day));
        }
    }
    out = std::move(result);
    return true;
}
