// Refreshing the sources a calendar keeps.
#include "sources/source_refresh.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <tuple>

#include "document/core_text.h"
#include "document/event_days.h"
#include "ical/import_merge.h"
#include "text/local_time.h"

namespace {

SourceKind FetchKindOf(int32_t kind) {
    switch (kind) {
    case kSourceSubscription:
        return SourceKind::kSubscription;
    case kSourceCalDav:
        return SourceKind::kCalDav;
    default:
        return SourceKind::kFile; // asked, or a folder
    }
}

int32_t StoredKindOf(SourceKind kind) {
    switch (kind) {
    case SourceKind::kSubscription:
        return kSourceSubscription;
    case SourceKind::kCalDav:
        return kSourceCalDav;
    case SourceKind::kVdir:
        return kSourceVdir;
    default:
        return kSourceAsk;
    }
}

SourceRecord AsSourceRecord(const CSpecialDay& r) {
    SourceRecord s;
    s.year = r.year;
    s.month = r.month;
    s.day = r.day;
    s.title = r.title;
    s.textColor = r.textColor;
    s.backColor = r.backColor;
    s.once = r.once;
    s.spanDays = r.spanDays;
    s.ownColors = r.ownColors;
    return s;
}

// "2027-01-02 09:30" in the machine's time, as the user's clock shows it.
std::string FetchTimeText(int64_t utc) {
    const auto t = static_cast<time_t>(utc);
    struct tm tm {};
    char text[32] = "";
    if (localtime_r(&t, &tm))
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &tm);
    return text;
}

// Single days of one event in a row (a daily rule's occurrences; the import gives an event over
// several days as one range already) become one range, as the user's own ranges are: the page marks
// the same days, and the event list names the event once, "08/10〜08/12". Only records alike in all
// but their date join; a day whose titles were joined with another event's stays a day of its own.
void JoinRuns(std::vector<SourceRecord>& records) {
    auto same = [](const SourceRecord& a, const SourceRecord& b) {
        return a.title == b.title && a.textColor == b.textColor && a.backColor == b.backColor &&
               a.once == b.once && a.ownColors == b.ownColors;
    };
    auto before = [](const SourceRecord& a, const SourceRecord& b) {
        return std::tie(a.title, a.textColor, a.backColor, a.once, a.ownColors, a.year, a.month,
                        a.day) < std::tie(b.title, b.textColor, b.backColor, b.once, b.ownColors,
                                          b.year, b.month, b.day);
    };
    std::vector<SourceRecord> sorted = records;
    std::stable_sort(sorted.begin(), sorted.end(), before);
    std::vector<SourceRecord> joined;
    joined.reserve(sorted.size());
    for (const SourceRecord& r : sorted) {
        if (!joined.empty() && r.spanDays == 1) {
            SourceRecord& last = joined.back();
            // The day after the run's last day, in the run's own year (a yearly run is reckoned
            // in a leap year, as a yearly range is).
            int y = last.once ? last.year : 2000, m = last.month, d = last.day;
            AddDays(y, m, d, last.spanDays);
            const bool next =
                same(last, r) && m == r.month && d == r.day && (!last.once || y == r.year);
            if (next && last.spanDays < kMaxSourceSpanDays) {
                ++last.spanDays;
                continue;
            }
        }
        joined.push_back(r);
    }
    // Back in date order, as the file listed them.
    std::stable_sort(joined.begin(), joined.end(),
                     [](const SourceRecord& a, const SourceRecord& b) {
                         return std::tie(a.once, a.year, a.month, a.day) <
                                std::tie(b.once, b.year, b.month, b.day);
                     });
    records = std::move(joined);
}

} // namespace

bool SourceRecordsOf(const std::string& icalText, const MonthWindow& window, int32_t target,
                     std::vector<SourceRecord>& out, std::vector<std::string>& warnings,
                     std::string& error) {
    IcalImport import;
    if (!ReadIcal({reinterpret_cast<const uint8_t*>(icalText.data()), icalText.size()}, window,
                  import, error))
        return false;
    warnings.insert(warnings.end(), import.errors.begin(), import.errors.end());
    warnings.insert(warnings.end(), import.warnings.begin(), import.warnings.end());
    const SpecialDayKind as =
        target == kSourceHolidays ? SpecialDayKind::kUserHoliday : SpecialDayKind::kEvent;
    for (ImportedDay& day : import.days)
        day.kind = as; // the source says which list it shows in, whatever the file says
    SpecialDayMap events, holidays;
    const MergeCounts counts =
        MergeImport(import.days, {}, as, ConflictChoice::kJoin, events, holidays);
    if (counts.leftOut)
        warnings.push_back(FormatCoreText(
            CoreText("Sources", "同じ日の予定が多すぎるため、%1 件を題名に加えませんでした"),
            {std::to_string(counts.leftOut)}));
    const SpecialDayMap& list = as == SpecialDayKind::kEvent ? events : holidays;
    out.clear();
    out.reserve(static_cast<size_t>(list.GetCount()));
    list.ForEach([&out](DateKey, const CSpecialDay& r) { out.push_back(AsSourceRecord(r)); });
    if (as == SpecialDayKind::kEvent)
        JoinRuns(out);
    if (out.size() > kMaxSourceRecords) {
        warnings.push_back(
            FormatCoreText(CoreText("Sources", "予定が多すぎるため、%1 件目からを省きました"),
                           {std::to_string(kMaxSourceRecords + 1)}));
        out.resize(kMaxSourceRecords);
    }
    return true;
}

std::string SourceLabel(const CalendarSource& source) {
    return source.name.empty() ? source.url : source.name;
}

std::string RefreshFailureText(const SourceRefreshResult& result) {
    const std::string kept =
        result.shownFetchedAt == 0
            ? CoreText("Sources", "まだ一度も取得できていないため、この取得元の予定はありません。")
            : FormatCoreText(
                  CoreText("Sources", "%1 に取得した %2 件の予定をそのまま表示します。"),
                  {FetchTimeText(result.shownFetchedAt), std::to_string(result.records)});
    return FormatCoreText(CoreText("Sources", "予定の取得元「%1」を更新できません: %2。%3"),
                          {result.label, result.error, kept});
}

SourceRefreshResult FetchSource(const CalendarSource& source, const MonthWindow& window,
                                const RefreshOptions& options, SourceFetch& fetch,
                                int32_t& foundKind) {
    SourceRefreshResult result;
    result.label = SourceLabel(source);
    result.records = source.last.records.size();
    result.shownFetchedAt = source.last.fetchedAt;
    Credentials credentials;
    if (options.credentials)
        credentials = options.credentials(source);
    if (credentials.user.empty())
        credentials.user = source.user;
    // The validators of a fetch of other months say nothing of these months.
    const bool sameMonths = source.last.fetchedAt != 0 && source.last.year == window.year &&
                            source.last.startMonth == window.startMonth;
    const FetchValidators known = sameMonths
                                      ? FetchValidators{source.last.etag, source.last.lastModified}
                                      : FetchValidators{};
    FetchedCalendar fetched;
    std::string error;
    if (!FetchCalendar(source.url, FetchKindOf(source.kind), credentials, window, known, fetched,
                       error, {options.timeoutMs, options.cancelled})) {
        const bool cancelled = options.cancelled && options.cancelled();
        result.state = cancelled ? SourceRefreshResult::State::kCancelled
                                 : SourceRefreshResult::State::kFailed;
        result.error = error;
        result.loginRefused = !cancelled && fetched.loginRefused;
        return result;
    }
    result.warnings = fetched.warnings;
    fetch = source.last;
    fetch.fetchedAt = options.now != 0 ? options.now : CurrentTime();
    fetch.year = window.year;
    fetch.startMonth = window.startMonth;
    fetch.etag = fetched.validators.etag;
    fetch.lastModified = fetched.validators.lastModified;
    if (fetched.notModified) {
        result.state = SourceRefreshResult::State::kNotModified;
    } else {
        if (!SourceRecordsOf(fetched.text, window, source.target, fetch.records, result.warnings,
                             error)) {
            result.state = SourceRefreshResult::State::kFailed;
            result.error = error;
            return result;
        }
        result.state = SourceRefreshResult::State::kUpdated;
    }
    result.records = fetch.records.size();
    result.shownFetchedAt = fetch.fetchedAt;
    foundKind = StoredKindOf(fetched.kind);
    return result;
}

std::vector<SourceRefreshResult> RefreshSources(CTavuCalendarDoc& doc,
                                                const RefreshOptions& options) {
    const size_t total = doc.Sources().size();
    std::vector<SourceRefreshResult> results(total);
    const MonthWindow window{doc.StartYear(), doc.Settings().startMonth};
    bool stopped = false;
    for (size_t i = 0; i < total; ++i) {
        SourceRefreshResult& result = results[i];
        result.index = i;
        if (i >= doc.Sources().size()) {
            result.state = SourceRefreshResult::State::kCancelled;
            result.error = CoreText("Sources", "取得中にカレンダーが変わりました");
            stopped = true;
            continue;
        }
        // Copied: the document's list changes as each fetch is put in.
        const CalendarSource source = doc.Sources()[i];
        result.label = SourceLabel(source);
        result.records = source.last.records.size();
        result.shownFetchedAt = source.last.fetchedAt;
        if (!stopped && options.progress && !options.progress(i, total))
            stopped = true;
        if (!stopped && options.cancelled && options.cancelled())
            stopped = true;
        if (stopped) {
            result.state = SourceRefreshResult::State::kCancelled;
            result.error = CoreText("Sources", "更新を取り消しました");
            continue;
        }
        SourceFetch fetch;
        int32_t foundKind = kSourceAsk;
        result = FetchSource(source, window, options, fetch, foundKind);
        result.index = i;
        if (result.state == SourceRefreshResult::State::kCancelled)
            stopped = true;
        if (!result.Reached())
            continue;
        // The event loop ran while the server answered: the window may have opened another
        // calendar or changed the list meanwhile. The fetch goes only to the source it is of.
        const std::vector<CalendarSource>& now = doc.Sources();
        if (i >= now.size() || now[i].url != source.url || now[i].target != source.target) {
            // What the page shows of it is still the last fetch.
            result.records = source.last.records.size();
            result.shownFetchedAt = source.last.fetchedAt;
            result.state = SourceRefreshResult::State::kCancelled;
            result.error = CoreText("Sources", "取得中にカレンダーが変わりました");
            stopped = true;
            continue;
        }
        doc.SetSourceFetch(i, std::move(fetch), foundKind);
    }
    if (options.progress && !stopped)
        options.progress(total, total);
    return results;
}
