// The calendar document: the settings, the two special-day maps, the printer page metrics and
// the status text; views learn of changes through a small observer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/calendar_settings.h"
#include "document/page_units.h"
#include "document/printer_device.h"
#include "document/special_day.h"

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

// Everything a calendar file stores or a new calendar resets: settings and both lists.
struct CalendarContent {
    CalendarSettings settings;
    SpecialDayMap events;
    SpecialDayMap userHolidays;
    bool operator==(const CalendarContent&) const = default;
};

// Hints of UpdateAllViews.
inline constexpr int kHintRepaint = 0;         // repaint only
inline constexpr int kHintSettingsApplied = 1; // settings changed: rebuild the layout

class CTavuCalenderDoc;

class IDocumentObserver {
public:
    virtual ~IDocumentObserver() = default;
    // `area` is the part of the page (0.01 mm) to repaint, or nothing for all of it.
    virtual void OnDocumentUpdate(CTavuCalenderDoc& doc, int hint,
                                  const std::optional<PageRect>& area) = 0;
    virtual void OnModifiedChanged(CTavuCalenderDoc&) {}
};

class CTavuCalenderDoc {
public:
    // Without a printer the document uses an A4 portrait printer of its own.
    explicit CTavuCalenderDoc(IPrinterDevice* printer = nullptr);
    CTavuCalenderDoc(const CTavuCalenderDoc&) = delete;
    CTavuCalenderDoc& operator=(const CTavuCalenderDoc&) = delete;

    CalendarSettings settings;
    SpecialDayMap events;
    SpecialDayMap userHolidays;
    std::string statusText; // pane 101; never stored

    // Every setting to its default, both maps emptied, then the default-printer check.
    // Returns the check's result.
    bool SetDefaults();
    // A new calendar: defaults, no path, not modified.
    bool OnNewDocument();

    // Takes over a calendar read from a file (settings and lists) in one step.
    void TakeContent(CalendarContent content);
    CalendarContent Content() const { return {settings, events, userHolidays}; }

    // Special days and holidays. A time value is read as its local date.
    bool FindEvent(CSpecialDay& out, int64_t date) const;
    bool FindEvent(CSpecialDay& out, int year, int month, int day) const;
    const CSpecialDay* FindEvent(int month, int day) const;
    bool IsUserHoliday(int64_t date) const;
    bool IsUserHoliday(int year, int month, int day) const;
    // True for national holidays of Japan and for user holidays.
    bool IsNationalHoliday(int64_t date) const;
    bool IsNationalHoliday(int year, int month, int day) const;
    // The working-day flag of weekday 0 (Monday) .. 6; 1 (working) for an index outside 0..6.
    int IsWorkday(int weekday) const;

    int64_t GetStartDate() const { return settings.startDate; }
    void SetStartDate(int64_t t) { settings.startDate = t; }
    int32_t GetZoomPercent() const { return settings.zoomPercent; }
    void SetZoomPercent(int32_t z) { settings.zoomPercent = z; }
    // The local year of startDate: the year of the page's first month.
    int StartYear() const;

    // Navigation over the years the page covers (1971..2037). Each step tells the views with
    // hint 0 and does not mark the document modified. A refused step (false) changes nothing;
    // the caller beeps.
    static constexpr int kFirstPageYear = 1971;
    static constexpr int kLastPageYear = 2037;
    bool CanGoPreviousYear() const;
    bool CanGoPreviousMonth() const;
    // Whether the page's last month would still lie in 2037 after a step forward.
    bool CanGoNext() const;
    void GoThisYear();
    bool GoNextYear();
    bool GoPreviousYear();
    bool GoNextMonth();
    bool GoPreviousMonth();

    // Adds the user holiday of that month and day ("USER設定休日", year 0) or removes the one that
    // is there; marks the document modified. Returns true when it was added.
    bool ToggleUserHoliday(int month, int day);

    // Printer page metrics.
    IPrinterDevice& Printer() { return *printer_; }
    const IPrinterDevice& Printer() const { return *printer_; }
    void SetPrinter(IPrinterDevice* printer);
    const PrinterPageMetrics& Metrics() const { return metrics_; }
    // Reads the metrics and `portrait` from the printer; keeps the previous metrics (and returns
    // false) when the printer cannot be read.
    bool RefreshPrinterMetrics();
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
    // Tells every observer but `sender` of a change.
    void UpdateAllViews(IDocumentObserver* sender, int hint = kHintRepaint,
                        const std::optional<PageRect>& area = std::nullopt);

private:
    std::unique_ptr<IPrinterDevice> ownPrinter_;
    IPrinterDevice* printer_ = nullptr;
    PrinterPageMetrics metrics_;
    bool modified_ = false;
    std::string pathName_;
    std::vector<IDocumentObserver*> observers_;
};
