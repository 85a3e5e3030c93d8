// The modal settings dialog of a calendar: ten pages that hold plain copies of one document's
// settings, copied in when the dialog opens and back on Apply and OK.
#pragma once

#include <array>

#include <QDialog>

class CTavuCalenderDoc;
class QDialogButtonBox;
class QPushButton;
class QTabWidget;
class CSettingsPage;
class CYearPage;
class CMonthPage;
class CWeekPage;
class CDayPage;
class CHolydayPage;
class CColorPage;
class CLayoutPage;
class CEventPage;
class CEventListPage;

class CPreferenceSheet : public QDialog {
    Q_OBJECT
public:
    CPreferenceSheet(const QString& caption, QWidget* parent = nullptr, int selectPage = 0);
    ~CPreferenceSheet() override;

    // The document to edit; set before the sheet is shown.
    CTavuCalenderDoc* document = nullptr;

    // Copies the document into every page, and every page into the document (both lists are
    // emptied and refilled from the pages).
    void DocumentToPages(const CTavuCalenderDoc& doc);
    void PagesToDocument(CTavuCalenderDoc& doc);

    // The current page saves its controls, then the document takes every page and the views are
    // told; false (nothing copied) when a field refused its text.
    bool OnApply();
    // OK: as Apply, then the sheet closes; it stays open when a field refused its text.
    void accept() override;

    QTabWidget* Tabs() const { return tabs_; }
    CSettingsPage* Page(int index) const { return pages_[index]; }
    QPushButton* OkButton() const;
    QPushButton* CancelButton() const;
    QPushButton* ApplyButton() const;

    CYearPage* yearPage;
    CMonthPage* monthPage;
    CWeekPage* weekPage;
    CDayPage* dayPage;
    CHolydayPage* holydayPage;
    CColorPage* colorPage;
    CLayoutPage* layoutPage;
    CEventPage* eventPage;
    CEventPage* userHolidayPage;
    CEventListPage* eventListPage;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    void OnTabChanged(int index);
    bool ExchangeCurrentPage();
    void ClearModified();
    void UpdateApplyButton();
    // After an Apply the changes cannot be taken back: Cancel goes, OK closes.
    void CancelToClose();

    QTabWidget* tabs_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    std::array<CSettingsPage*, 10> pages_{};
    int selectPage_ = 0;
    int activePage_ = 0;
    bool initialized_ = false;
    bool revertingTab_ = false;
};

// Opens the sheet modally on `doc` with the caption "カレンダーの設定". Apply and OK copy every
// page into the document, mark it modified and tell the views (hint kHintSettingsApplied). True
// when the sheet was closed with OK (or with Close after an Apply).
bool RunPreferenceSheet(QWidget* parent, CTavuCalenderDoc& doc);
