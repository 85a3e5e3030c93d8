// The modal settings dialog of a calendar: thirteen pages that edit a copy of the calendar's
// content, handed back on every Apply and on OK; the dialog never writes the document itself.
#pragma once

#include <array>
#include <functional>

#include <QDialog>

#include "document/tavu_calendar_doc.h"

class IUserPrompts;
class QDialogButtonBox;
class QPushButton;
class QTabWidget;
class CSettingsPage;
class CYearPage;
class CMonthPage;
class CWeekPage;
class CDayPage;
class CHolidayPage;
class CColorPage;
class CLayoutPage;
class CEventPage;
class CEventListPage;
class CAlmanacPage;
class CNameBlockPage;
class CPicturePage;

class CPreferenceSheet : public QDialog {
    Q_OBJECT
public:
    // A refused field is reported through `prompts`.
    CPreferenceSheet(const QString& caption, IUserPrompts& prompts, QWidget* parent = nullptr,
                     int selectPage = 0);
    ~CPreferenceSheet() override;

    // The calendar to edit; set before the sheet is shown.
    void SetContent(const CalendarContent& content) { content_ = content; }
    // The content as the pages hold it now (both lists refilled from the pages).
    CalendarContent Content() const;

    // The current page saves its controls, then `applied` hands back the content; false (nothing
    // handed back) when a field refused its text.
    bool onApply();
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
    CHolidayPage* holidayPage;
    CColorPage* colorPage;
    CLayoutPage* layoutPage;
    CEventPage* eventPage;
    CEventPage* userHolidayPage;
    CEventListPage* eventListPage;
    CAlmanacPage* almanacPage;
    CNameBlockPage* nameBlockPage;
    CPicturePage* picturePage;

signals:
    // Apply or OK: the edited content, and the step's name: "<page>の設定" when the changes were
    // made on one page, else "カレンダーの設定".
    void applied(const CalendarContent& content, const QString& stepName);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ContentToPages();
    void PagesToContent(CalendarContent& content) const;
    QString StepName() const;
    void Hand();
    void initDialog();
    void onTabChanged(int index);
    bool ExchangeCurrentPage();
    void ClearModified();
    void UpdateApplyButton();
    // After an Apply the changes cannot be taken back: Cancel goes, OK closes.
    void CancelToClose();

    IUserPrompts& prompts_;
    CalendarContent content_;
    QTabWidget* tabs_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    std::array<CSettingsPage*, 13> pages_{};
    int selectPage_ = 0;
    int activePage_ = 0;
    bool initialized_ = false;
    bool revertingTab_ = false;
};

// Opens the sheet modally on `content` with the caption "カレンダーの設定"; every Apply and the OK
// call `apply` with the edited content and the step's name. True when the sheet was closed with
// OK (or with Close after an Apply).
bool RunPreferenceSheet(
    QWidget* parent, const CalendarContent& content, IUserPrompts& prompts,
    const std::function<void(const CalendarContent&, const QString& stepName)>& apply);
