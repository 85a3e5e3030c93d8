// The calendar document: the settings, the two special-day maps and the printer page metrics. What
// a calendar stores changes only through the edit methods below, each of which tells the observers
// what changed with a typed hint.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/calendar_settings.h"
#include "document/calendar_sources.h"
#include "document/event_days.h"
#include "document/page_units.h"
#include "document/printer_device.h"
#include "document/special_day.h"
#include "document/year_range.h"

struct DateCellColors {
    COLORREF text = 0, fill = 0;
    bool operator==(const DateCellColors&) const = default;
};

// Printer page metrics, never stored in a calendar file.
struct PrinterPageMetrics {
    int32_t physicalOffsetXPx = 0, physicalOffsetYPx = 0;
    int32_t printableLeftMm = 0, printableTopMm = 0;
    int32_t printableWidthMm = 210, printableHeightMm = 297;
    int32_t paperWidthPx = 4961, paperHeightPx = 7016;
    int32_t paperWidthMm = 210, paperHeightMm = 297;
    int32_t printerDpiX = 600, printerDpiY = 600;
    int32_t printableWidthPx = 4961, printableHeightPx = 7016; // where printing scales the page
    bool operator==(const PrinterPageMetrics&) const = default;
};

// Everything a calendar file stores or a new calendar resets: settings (the live sources with
// what each gave last among them) and both lists of the user's records, which never hold a
// source's.
struct CalendarContent {
    CalendarSettings settings;
    SpecialDayMap events;
    SpecialDayMap userHolidays;
    bool operator==(const CalendarContent&) const = default;
};

// What an edit changed, as the observers are told. The values 0 and 1 keep the meaning the hints
// have always had.
enum class UpdateHint {
    kRepaint = 0,         // what is drawn changed; the layout stands
    kSettingsApplied = 1, // settings changed: rebuild the layout and the page size
    kPageSizeChanged = 2, // the paper changed (orientation, printer setup): new page size
    kListsChanged = 3,    // a special-day list changed: the event list is laid out anew
};

// Which of the two special-day lists an edit means.
enum class SpecialList { kEvents, kUserHolidays };

class CTavuCalendarDoc;

class IDocumentObserver {
public:
    virtual ~IDocumentObserver() = default;
    virtual void onDocumentUpdate(CTavuCalendarDoc& doc, UpdateHint hint) = 0;
    virtual void onModifiedChanged(CTavuCalendarDoc&) {}
};

class CTavuCalendarDoc {
public:
    // Without a printer the document uses an A4 portrait printer of its own.
    explicit CTavuCalendarDoc(IPrinterDevice* printer = nullptr);
    CTavuCalendarDoc(const CTavuCalendarDoc&) = delete;
    CTavuCalendarDoc& operator=(const CTavuCalendarDoc&) = delete;

    const CalendarSettings& Settings() const { return settings_; }
    const SpecialDayMap& Events() const { return events_; }
    const SpecialDayMap& UserHolidays() const { return userHolidays_; }
    const SpecialDayMap& List(SpecialList which) const {
        return which == SpecialList::kEvents ? events_ : userHolidays_;
    }
    // The settings (the sources and their last fetch among them) and the user's two lists:
    // sources' records are never in those.
    CalendarContent Content() const { return {settings_, events_, userHolidays_}; }

    // The live sources and what each gave at its last fetch (see document/calendar_sources.h).
    const std::vector<CalendarSource>& Sources() const { return settings_.sources; }
    // The sources set anew (added, removed, changed): a source that is gone takes its records
    // with it; one whose address and list stay keeps its newer last fetch (KeepNewerFetches). Marks
    // the document modified; kListsChanged.
    void SetSources(std::vector<CalendarSource> sources);
    // A refresh's result: source `index`'s last fetch replaced as a whole, nothing else touched.
    // Marks the document modified when the fetch differs (the file keeps it); kListsChanged when
    // its records differ. A source of kind kSourceAsk takes `foundKind` when one is given, so that
    // its server is not asked again what it is. False for an index that is no source.
    bool SetSourceFetch(size_t index, SourceFetch fetch, int32_t foundKind = kSourceAsk);

    // What the page shows: the user's records and every source's, built on first use after
    // either changed (EventsByDate below for the events). On a date, records keep the order
    // EventDays gives them, the user's before the sources' (in the sources' order) within it;
    // a source's records show in its category unless they have colours of their own. User
    // holidays of several lists on one date are one record, the titles joined ("A・B").
    const SpecialDayMap& ShownUserHolidays() const;

    // Every setting to its default, both maps emptied, then the default-printer check.
    // Returns the check's result. Tells the observers kSettingsApplied.
    bool SetDefaults();
    // A new calendar: defaults, no path, not modified.
    bool onNewDocument();

    // Takes over a calendar read from a file (settings and lists) in one step, writes its
    // orientation to the printer and reads the metrics again; the modified flag is left alone.
    // Tells the observers kSettingsApplied.
    void LoadContent(CalendarContent content);

    // The edits a user makes. Each marks the document modified and tells the observers.
    //
    // New settings, then their follow-up: the orientation goes to the printer, the metrics are
    // read again (the orientation then comes from the printer). kSettingsApplied. False when the
    // printer did not take the orientation (there is none); the settings are applied anyway.
    bool ApplySettings(const CalendarSettings& settings);
    // Both apply the sources as SetSources does: a source still there keeps its newer fetch.
    // Settings and both lists at once, as the settings sheet hands them back; as ApplySettings.
    bool ApplyContent(CalendarContent content);
    // Both lists replaced; kListsChanged.
    void ReplaceLists(SpecialDayMap events, SpecialDayMap userHolidays);
    // One record set under its own key, or the record under `key` removed; kListsChanged. Remove
    // returns false (and changes nothing) when there is none.
    void SetSpecialDay(SpecialList which, const CSpecialDay& record);
    bool RemoveSpecialDay(SpecialList which, DateKey key);
    // Adds the user holiday of that month and day ("USER設定休日", year 0) or removes the one that
    // is there; kListsChanged (a holiday can move a substitute holiday anywhere on the page and
    // appears in the event list's holidays). Returns
    // true when it was added.
    bool ToggleUserHoliday(int month, int day);
    // The paper's orientation (1 portrait, 0 landscape) through the printer, then the metrics;
    // kPageSizeChanged. False, and nothing changed, when the printer does not take it.
    bool SetOrientation(int32_t portrait);
    // The first month of the page (0..11) with the date whose year the page shows; kRepaint.
    void SetPageStart(int32_t startMonth, int64_t startDate);

    // View state: stored in the file but no change a user saves for; never marks the document
    // modified.
    int64_t GetStartDate() const { return settings_.startDate; }
    // The year shown; kRepaint.
    void SetStartDate(int64_t t);
    int32_t GetZoomPercent() const { return settings_.zoomPercent; }
    // Silent: the view that zooms has already redrawn itself.
    void SetZoomPercent(int32_t z) { settings_.zoomPercent = z; }
    // The screen-only grid and printable-area outline; kRepaint.
    void SetShowGrid(bool show);
    // The identity the calendar's events carry into iCalendar UIDs: its own; for a file without
    // one, the one its path gives (CalendarIdForPath); for a calendar never saved, a new one,
    // which its first save keeps. Exporting changes nothing that asks to be saved.
    std::string CalendarIdForExport();
    void SetShowPrinterMargins(bool show);

    // Special days and holidays as the page shows them (the user's and the sources'). A time
    // value is read as its local date. An event is found on every day its range covers, and a
    // once record only in its year; of several, the first of EventDays::On.
    bool FindEvent(CSpecialDay& out, int64_t date) const;
    bool FindEvent(CSpecialDay& out, int year, int month, int day) const;
    const CSpecialDay* FindEvent(int year, int month, int day) const;
    // The first of the user's own events on that date (never a source's): what editing works on.
    const CSpecialDay* FindUserEvent(int year, int month, int day) const;
    // Whether `record` (found through EventsByDate or FindEvent) came from a source.
    bool IsFetched(const CSpecialDay* record) const;
    // The events by date, the user's and the sources', built on first use after either changed.
    const EventDays& EventsByDate() const;
    // The colours an event is drawn in: its own when it has them, else its category's, else the
    // design's event colours.
    DateCellColors EventColors(const CSpecialDay& event) const;
    bool IsUserHoliday(int64_t date) const;
    bool IsUserHoliday(int year, int month, int day) const;
    // True for national holidays of Japan and for user holidays.
    bool IsNationalHoliday(int64_t date) const;
    bool IsNationalHoliday(int year, int month, int day) const;
    // The working-day flag of weekday 0 (Monday) .. 6; 1 (working) for an index outside 0..6.
    int IsWorkday(int weekday) const;

    // The local year of startDate: the year of the page's first month.
    int StartYear() const;

    // Navigation over the years the page covers (1900..2100, the almanac's years; the national
    // holidays are known 1948..2099, so outside them the page marks none). Each step tells the
    // views with kRepaint and does not mark the document modified (a month step changes the stored
    // first month: the window makes it an undoable step). A refused step (false) changes nothing;
    // the caller beeps.
    static constexpr int kFirstPageYear = kFirstCalendarYear;
    static constexpr int kLastPageYear = kLastCalendarYear;
    bool CanGoPreviousYear() const;
    bool CanGoPreviousMonth() const;
    // Whether the page's last month would still lie in 2100 after a step forward.
    bool CanGoNext() const;
    void GoThisYear();
    bool GoNextYear();
    bool GoPreviousYear();
    bool GoNextMonth();
    bool GoPreviousMonth();

    // Printer page metrics.
    IPrinterDevice& Printer() { return *printer_; }
    const IPrinterDevice& Printer() const { return *printer_; }
    void SetPrinter(IPrinterDevice* printer);
    const PrinterPageMetrics& Metrics() const { return metrics_; }
    // Reads the metrics and `portrait` from the printer; keeps the previous metrics (and returns
    // false) when the printer cannot be read. Silent: see PrinterChanged.
    bool RefreshPrinterMetrics();
    // After the printer or its paper was set up anew: the metrics are read again and the
    // observers told kPageSizeChanged.
    void PrinterChanged();
    // False when there is no printer (the metrics stay as they were).
    bool CheckDefaultPrinter();
    PageSize GetPaperSize() const;
    PageRect GetPrintableRect() const;

    // Modified flag and file path.
    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true);
    const std::string& GetPathName() const { return pathName_; }
    void SetPathName(std::string path) { pathName_ = std::move(path); }
    // The calendar's name for the window title: the file name, or "無題" for a new calendar.
    std::string GetTitle() const;

    // Observers (views). The document does not own them.
    void AddObserver(IDocumentObserver* observer);
    void RemoveObserver(IDocumentObserver* observer);

private:
    void UpdateAllViews(UpdateHint hint);
    bool ApplyOrientationToPrinter();

    CalendarSettings settings_;
    SpecialDayMap events_;
    SpecialDayMap userHolidays_;
    std::unique_ptr<IPrinterDevice> ownPrinter_;
    IPrinterDevice* printer_ = nullptr;
    PrinterPageMetrics metrics_;
    bool modified_ = false;
    std::string pathName_;
    std::vector<IDocumentObserver*> observers_;
    // Dropped whenever events_, userHolidays_ or the sources may change (ListsChanged).
    void ListsChanged();
    void BuildShown() const;
    mutable bool shownBuilt_ = false;
    mutable std::vector<CSpecialDay> fetchedEvents_; // the sources' events, in their categories
    mutable SpecialDayMap shownHolidays_;            // used when a source gives holidays
    mutable bool holidaysFetched_ = false;
    mutable std::unique_ptr<EventDays> eventsByDate_;
    mutable std::unique_ptr<EventDays> userEventsByDate_;
};
