// The calendar document.
#include "document/tavu_calendar_doc.h"

#include "document/calendar_id.h"

#include <algorithm>

#include "document/core_text.h"
#include "document/national_holidays.h"
#include "text/local_time.h"

namespace {

constexpr size_t kMaxShownHolidayTitleBytes = 4096;

CSpecialDay AsSpecialDay(const SourceRecord& f, int32_t category) {
    CSpecialDay r(f.year, f.month, f.day, f.title);
    r.textColor = f.textColor;
    r.backColor = f.backColor;
    r.once = f.once;
    r.spanDays = f.spanDays;
    r.ownColors = f.ownColors;
    r.category = category;
    return r;
}

} // namespace

CTavuCalendarDoc::CTavuCalendarDoc(IPrinterDevice* printer) {
    if (!printer) {
        ownPrinter_ = std::make_unique<FixedPrinter>();
        printer = ownPrinter_.get();
    }
    printer_ = printer;
    SetDefaults();
}

void CTavuCalendarDoc::SetPrinter(IPrinterDevice* printer) {
    if (!printer) {
        if (!ownPrinter_)
            ownPrinter_ = std::make_unique<FixedPrinter>();
        printer = ownPrinter_.get();
    }
    printer_ = printer;
}

bool CTavuCalendarDoc::SetDefaults() {
    settings_ = NewCalendarSettings(); // everything but the start date, set below
    settings_.startDate = CurrentTime();
    events_.RemoveAll();
    userHolidays_.RemoveAll();
    ListsChanged();
    const bool ok = CheckDefaultPrinter();
    UpdateAllViews(UpdateHint::kSettingsApplied);
    return ok;
}

bool CTavuCalendarDoc::onNewDocument() {
    bool ok = SetDefaults();
    pathName_.clear();
    SetModifiedFlag(false);
    return ok;
}

void CTavuCalendarDoc::LoadContent(CalendarContent content) {
    settings_ = std::move(content.settings);
    events_ = std::move(content.events);
    userHolidays_ = std::move(content.userHolidays);
    ListsChanged();
    ApplyOrientationToPrinter();
    RefreshPrinterMetrics();
    UpdateAllViews(UpdateHint::kSettingsApplied);
}

bool CTavuCalendarDoc::ApplyOrientationToPrinter() {
    return printer_->ApplyPrinterOrientation(settings_.portrait);
}

bool CTavuCalendarDoc::ApplySettings(const CalendarSettings& settings) {
    // A copy first: `settings` may be this document's own.
    CalendarSettings next = settings;
    KeepNewerFetches(next.sources, settings_.sources);
    settings_ = std::move(next);
    ListsChanged();
    const bool applied = ApplyOrientationToPrinter();
    RefreshPrinterMetrics();
    SetModifiedFlag(true);
    UpdateAllViews(UpdateHint::kSettingsApplied);
    return applied;
}

bool CTavuCalendarDoc::ApplyContent(CalendarContent content) {
    events_ = std::move(content.events);
    userHolidays_ = std::move(content.userHolidays);
    ListsChanged();
    return ApplySettings(content.settings);
}

void CTavuCalendarDoc::SetSources(std::vector<CalendarSource> sources) {
    KeepNewerFetches(sources, settings_.sources);
    settings_.sources = std::move(sources);
    ListsChanged();
    SetModifiedFlag(true);
    UpdateAllViews(UpdateHint::kListsChanged);
}

bool CTavuCalendarDoc::SetSourceFetch(size_t index, SourceFetch fetch, int32_t foundKind) {
    if (index >= settings_.sources.size())
        return false;
    CalendarSource& source = settings_.sources[index];
    if (source.kind == kSourceAsk && foundKind > kSourceAsk && foundKind < kSourceKindCount) {
        source.kind = foundKind;
        SetModifiedFlag(true);
    }
    SourceFetch& last = source.last;
    if (last == fetch)
        return true;
    const bool recordsChanged = last.records != fetch.records;
    last = std::move(fetch);
    SetModifiedFlag(true);
    if (recordsChanged) {
        ListsChanged();
        UpdateAllViews(UpdateHint::kListsChanged);
    }
    return true;
}

void CTavuCalendarDoc::ListsChanged() {
    shownBuilt_ = false;
    fetchedEvents_.clear();
    shownHolidays_.RemoveAll();
    holidaysFetched_ = false;
    eventsByDate_.reset();
    userEventsByDate_.reset();
}

void CTavuCalendarDoc::BuildShown() const {
    if (shownBuilt_)
        return;
    shownBuilt_ = true;
    size_t count = 0;
    for (const CalendarSource& s : settings_.sources)
        if (s.target == kSourceEvents)
            count += s.last.records.size();
    fetchedEvents_.reserve(count);
    for (const CalendarSource& s : settings_.sources) {
        if (s.target != kSourceEvents)
            continue;
        for (const SourceRecord& r : s.last.records)
            fetchedEvents_.push_back(AsSpecialDay(r, s.category));
    }
    holidaysFetched_ = std::any_of(
        settings_.sources.begin(), settings_.sources.end(), [](const CalendarSource& s) {
            return s.target == kSourceHolidays && !s.last.records.empty();
        });
    if (!holidaysFetched_)
        return;
    shownHolidays_ = userHolidays_;
    for (const CalendarSource& s : settings_.sources) {
        if (s.target != kSourceHolidays)
            continue;
        for (const SourceRecord& fetched : s.last.records) {
            CSpecialDay r = AsSpecialDay(fetched, -1);
            r.once = 0; // holidays are yearly, as an import makes them
            if (const CSpecialDay* there = shownHolidays_.Find(r.Key())) {
                // A joined title has a bound, as an import's has: a damaged file with thousands
                // of holidays on one date neither grows it without end nor takes quadratic time.
                if (there->title == r.title ||
                    there->title.size() + r.title.size() > kMaxShownHolidayTitleBytes)
                    continue;
                CSpecialDay joined = *there;
                joined.title += "・" + r.title;
                shownHolidays_.SetAt(r.Key(), joined);
            } else {
                shownHolidays_.Insert(r);
            }
        }
    }
}

const SpecialDayMap& CTavuCalendarDoc::ShownUserHolidays() const {
    BuildShown();
    return holidaysFetched_ ? shownHolidays_ : userHolidays_;
}

bool CTavuCalendarDoc::IsFetched(const CSpecialDay* record) const {
    BuildShown();
    return record && !fetchedEvents_.empty() && record >= fetchedEvents_.data() &&
           record < fetchedEvents_.data() + fetchedEvents_.size();
}

void CTavuCalendarDoc::ReplaceLists(SpecialDayMap events, SpecialDayMap userHolidays) {
    events_ = std::move(events);
    userHolidays_ = std::move(userHolidays);
    ListsChanged();
    SetModifiedFlag(true);
    UpdateAllViews(UpdateHint::kListsChanged);
}

void CTavuCalendarDoc::SetSpecialDay(SpecialList which, const CSpecialDay& record) {
    (which == SpecialList::kEvents ? events_ : userHolidays_).Insert(record);
    ListsChanged();
    SetModifiedFlag(true);
    UpdateAllViews(UpdateHint::kListsChanged);
}

bool CTavuCalendarDoc::RemoveSpecialDay(SpecialList which, DateKey key) {
    SpecialDayMap& list = which == SpecialList::kEvents ? events_ : userHolidays_;
    if (!list.RemoveKey(key))
        return false;
    ListsChanged();
    if (list.IsEmpty())
        list.RemoveAll(); // release the bucket array as well
    SetModifiedFlag(true);
    UpdateAllViews(UpdateHint::kListsChanged);
    return true;
}

bool CTavuCalendarDoc::SetOrientation(int32_t portrait) {
    if (!printer_->ApplyPrinterOrientation(portrait))
        return false;
    RefreshPrinterMetrics(); // also takes `portrait` from the printer
    SetModifiedFlag(true);
    UpdateAllViews(UpdateHint::kPageSizeChanged);
    return true;
}

void CTavuCalendarDoc::SetPageStart(int32_t startMonth, int64_t startDate) {
    settings_.startMonth = startMonth;
    settings_.startDate = startDate;
    SetModifiedFlag(true);
    UpdateAllViews(UpdateHint::kRepaint);
}

void CTavuCalendarDoc::SetStartDate(int64_t t) {
    settings_.startDate = t;
    UpdateAllViews(UpdateHint::kRepaint);
}

std::string CTavuCalendarDoc::CalendarIdForExport() {
    if (settings_.calendarId.empty() && pathName_.empty())
        settings_.calendarId = NewCalendarId();
    return !settings_.calendarId.empty() ? settings_.calendarId : CalendarIdForPath(pathName_);
}

void CTavuCalendarDoc::SetShowGrid(bool show) {
    settings_.showGrid = show ? 1 : 0;
    UpdateAllViews(UpdateHint::kRepaint);
}

void CTavuCalendarDoc::SetShowPrinterMargins(bool show) {
    settings_.showPrinterMargins = show ? 1 : 0;
    UpdateAllViews(UpdateHint::kRepaint);
}

void CTavuCalendarDoc::PrinterChanged() {
    RefreshPrinterMetrics();
    UpdateAllViews(UpdateHint::kPageSizeChanged);
}

bool CTavuCalendarDoc::FindEvent(CSpecialDay& out, int64_t date) const {
    CivilDate d = LocalDateOf(date);
    return FindEvent(out, d.year, d.month, d.day);
}

bool CTavuCalendarDoc::FindEvent(CSpecialDay& out, int year, int month, int day) const {
    const CSpecialDay* found = FindEvent(year, month, day);
    if (!found)
        return false;
    out = *found;
    return true;
}

const CSpecialDay* CTavuCalendarDoc::FindEvent(int year, int month, int day) const {
    return EventsByDate().First(year, month, day);
}

const CSpecialDay* CTavuCalendarDoc::FindUserEvent(int year, int month, int day) const {
    BuildShown();
    if (fetchedEvents_.empty())
        return FindEvent(year, month, day);
    if (!userEventsByDate_)
        userEventsByDate_ = std::make_unique<EventDays>(events_);
    return userEventsByDate_->First(year, month, day);
}

const EventDays& CTavuCalendarDoc::EventsByDate() const {
    if (eventsByDate_)
        return *eventsByDate_;
    BuildShown();
    if (fetchedEvents_.empty()) {
        eventsByDate_ = std::make_unique<EventDays>(events_);
        return *eventsByDate_;
    }
    std::vector<const CSpecialDay*> records;
    records.reserve(static_cast<size_t>(events_.GetCount()) + fetchedEvents_.size());
    events_.ForEach([&records](DateKey, const CSpecialDay& r) { records.push_back(&r); });
    for (const CSpecialDay& r : fetchedEvents_)
        records.push_back(&r);
    eventsByDate_ = std::make_unique<EventDays>(std::move(records));
    return *eventsByDate_;
}

DateCellColors CTavuCalendarDoc::EventColors(const CSpecialDay& e) const {
    if (e.ownColors)
        return {e.textColor, e.backColor};
    if (e.category >= 0 && static_cast<size_t>(e.category) < settings_.categories.size()) {
        const EventCategory& c = settings_.categories[static_cast<size_t>(e.category)];
        return {c.textColor, c.backColor};
    }
    return {settings_.eventTextColor, settings_.eventBackColor};
}

bool CTavuCalendarDoc::IsUserHoliday(int64_t date) const {
    CivilDate d = LocalDateOf(date);
    return IsUserHoliday(d.year, d.month, d.day);
}

bool CTavuCalendarDoc::IsUserHoliday(int, int month, int day) const {
    return ShownUserHolidays().FindDate(month, day) != nullptr;
}

bool CTavuCalendarDoc::IsNationalHoliday(int64_t date) const {
    CivilDate d = LocalDateOf(date);
    return IsNationalHoliday(d.year, d.month, d.day);
}

bool CTavuCalendarDoc::IsNationalHoliday(int year, int month, int day) const {
    return IsUserHoliday(year, month, day) || IsJapaneseHoliday(year, month, day);
}

int CTavuCalendarDoc::IsWorkday(int weekday) const {
    if (weekday < 0 || weekday > 6)
        return 1;
    return settings_.workday[static_cast<size_t>(weekday)];
}

int CTavuCalendarDoc::StartYear() const {
    return LocalDateOf(settings_.startDate).year;
}

bool CTavuCalendarDoc::CanGoPreviousYear() const {
    return StartYear() > kFirstPageYear;
}

bool CTavuCalendarDoc::CanGoPreviousMonth() const {
    int y = StartYear();
    return y > kFirstPageYear || (y == kFirstPageYear && settings_.startMonth != 0);
}

bool CTavuCalendarDoc::CanGoNext() const {
    return (settings_.rows * settings_.columns + settings_.startMonth) / 12 + StartYear() <=
           kLastPageYear;
}

void CTavuCalendarDoc::GoThisYear() {
    settings_.startDate = CurrentTime();
    UpdateAllViews(UpdateHint::kRepaint);
}

bool CTavuCalendarDoc::GoNextYear() {
    int y = StartYear();
    if (y >= kLastPageYear)
        return false;
    settings_.startDate = LocalMidnight(y + 1, 1, 1);
    UpdateAllViews(UpdateHint::kRepaint);
    return true;
}

bool CTavuCalendarDoc::GoPreviousYear() {
    int y = StartYear();
    if (y <= kFirstPageYear)
        return false;
    settings_.startDate = LocalMidnight(y - 1, 1, 1);
    UpdateAllViews(UpdateHint::kRepaint);
    return true;
}

bool CTavuCalendarDoc::GoNextMonth() {
    if (settings_.startMonth >= 11) {
        // Check the year first: a refused step must not leave the page at January.
        if (StartYear() >= kLastPageYear)
            return false;
        settings_.startMonth = 0;
        return GoNextYear();
    }
    ++settings_.startMonth;
    UpdateAllViews(UpdateHint::kRepaint);
    return true;
}

bool CTavuCalendarDoc::GoPreviousMonth() {
    if (settings_.startMonth <= 0) {
        if (StartYear() <= kFirstPageYear)
            return false;
        settings_.startMonth = 11;
        return GoPreviousYear();
    }
    --settings_.startMonth;
    UpdateAllViews(UpdateHint::kRepaint);
    return true;
}

bool CTavuCalendarDoc::ToggleUserHoliday(int month, int day) {
    DateKey key = MakeDateKey(month, day);
    // A damaged record that only shares the key is not this day's holiday: it gives way.
    // The user's own holidays only: a source's holiday on that date is not the user's to remove.
    bool added = userHolidays_.FindDate(month, day) == nullptr;
    if (added)
        userHolidays_.SetAt(key, CSpecialDay(0, month, day, "USER設定休日"));
    else if (userHolidays_.RemoveKey(key) && userHolidays_.IsEmpty())
        userHolidays_.RemoveAll(); // release the bucket array as well
    ListsChanged();
    SetModifiedFlag(true);
    UpdateAllViews(UpdateHint::kListsChanged);
    return added;
}

bool CTavuCalendarDoc::RefreshPrinterMetrics() {
    std::optional<PrinterDeviceMetrics> m = printer_->ReadMetrics();
    if (!m)
        return false; // keep the previous metrics
    PrinterPageMetrics p;
    p.printerDpiX = m->dpiX;
    p.printerDpiY = m->dpiY;
    p.physicalOffsetXPx = m->offsetXPx;
    p.physicalOffsetYPx = m->offsetYPx;
    p.paperWidthPx = m->paperWidthPx;
    p.paperHeightPx = m->paperHeightPx;
    p.printableWidthMm = m->printableWidthMm;
    p.printableHeightMm = m->printableHeightMm;
    p.printableWidthPx = m->printableWidthPx;
    p.printableHeightPx = m->printableHeightPx;
    p.printableLeftMm = PixelsToMm(p.physicalOffsetXPx, p.printerDpiX);
    p.printableTopMm = PixelsToMm(p.physicalOffsetYPx, p.printerDpiY);
    p.paperWidthMm = PixelsToMm(p.paperWidthPx, p.printerDpiX);
    p.paperHeightMm = PixelsToMm(p.paperHeightPx, p.printerDpiY);
    metrics_ = p;
    settings_.portrait = printer_->GetPrinterOrientation() == kOrientPortrait ? 1 : 0;
    return true;
}

bool CTavuCalendarDoc::CheckDefaultPrinter() {
    if (!printer_->HasPrinter())
        return false;
    return RefreshPrinterMetrics();
}

PageSize CTavuCalendarDoc::GetPaperSize() const {
    return {metrics_.paperWidthMm * 100, metrics_.paperHeightMm * 100};
}

PageRect CTavuCalendarDoc::GetPrintableRect() const {
    return {metrics_.printableLeftMm * 100, metrics_.printableTopMm * 100,
            (metrics_.printableLeftMm + metrics_.printableWidthMm) * 100,
            (metrics_.printableTopMm + metrics_.printableHeightMm) * 100};
}

void CTavuCalendarDoc::SetModifiedFlag(bool modified) {
    if (modified_ == modified)
        return;
    modified_ = modified;
    for (IDocumentObserver* o : std::vector<IDocumentObserver*>(observers_))
        o->onModifiedChanged(*this);
}

std::string CTavuCalendarDoc::GetTitle() const {
    if (pathName_.empty())
        return CoreText("Document", "無題");
    size_t slash = pathName_.find_last_of('/');
    return slash == std::string::npos ? pathName_ : pathName_.substr(slash + 1);
}

void CTavuCalendarDoc::AddObserver(IDocumentObserver* observer) {
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void CTavuCalendarDoc::RemoveObserver(IDocumentObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void CTavuCalendarDoc::UpdateAllViews(UpdateHint hint) {
    // Every edit that can change the events tells more than a repaint.
    if (hint != UpdateHint::kRepaint)
        eventsByDate_.reset();
    // A copy, so an observer may remove itself while being told.
    for (IDocumentObserver* o : std::vector<IDocumentObserver*>(observers_))
        o->onDocumentUpdate(*this, hint);
}
