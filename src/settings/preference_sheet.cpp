#include "settings/preference_sheet.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "document/tavu_calendar_doc.h"
#include "settings/almanac_page.h"
#include "settings/color_page.h"
#include "settings/day_page.h"
#include "settings/event_list_page.h"
#include "settings/event_page.h"
#include "settings/holiday_page.h"
#include "settings/layout_page.h"
#include "settings/month_page.h"
#include "settings/name_block_page.h"
#include "settings/picture_page.h"
#include "settings/settings_ui.h"
#include "settings/week_page.h"
#include "settings/year_page.h"
#include "view/user_prompts.h"

CPreferenceSheet::CPreferenceSheet(const QString& caption, IUserPrompts& prompts, QWidget* parent,
                                   int selectPage)
    : QDialog(parent), prompts_(prompts), selectPage_(selectPage) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    // All the tabs stay in sight: the sheet is as wide as its tab row.
    tabs_->setUsesScrollButtons(false);
    layout->addWidget(tabs_);
    buttons_ = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    // The sheet's own buttons in the words of a Japanese system, like "閉じる" after an Apply.
    CancelButton()->setText(QCoreApplication::translate("PreferenceSheet", "キャンセル"));
    // Not (&A): the event pages add with Alt+A.
    ApplyButton()->setText(QCoreApplication::translate("PreferenceSheet", "適用(&U)"));
    layout->addWidget(buttons_);

    yearPage = new CYearPage;
    monthPage = new CMonthPage;
    weekPage = new CWeekPage;
    dayPage = new CDayPage;
    eventListPage = new CEventListPage;
    holidayPage = new CHolidayPage;
    colorPage = new CColorPage;
    layoutPage = new CLayoutPage;
    eventPage = new CEventPage;
    eventPage->eventFields = true;
    userHolidayPage =
        new CEventPage(QCoreApplication::translate("PreferenceSheet", "ユーザー休日定義"));
    almanacPage = new CAlmanacPage;
    nameBlockPage = new CNameBlockPage;
    picturePage = new CPicturePage;
    pages_ = {yearPage,    monthPage,     weekPage,   dayPage,   eventListPage,
              holidayPage, colorPage,     layoutPage, eventPage, userHolidayPage,
              almanacPage, nameBlockPage, picturePage};
    for (CSettingsPage* page : pages_) {
        tabs_->addTab(page, page->Caption());
        connect(page, &CSettingsPage::modifiedChanged, this, &CPreferenceSheet::UpdateApplyButton);
    }
    UpdateApplyButton();

    connect(buttons_, &QDialogButtonBox::accepted, this, &CPreferenceSheet::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &CPreferenceSheet::reject);
    connect(ApplyButton(), &QPushButton::clicked, this, &CPreferenceSheet::onApply);
    connect(tabs_, &QTabWidget::currentChanged, this, &CPreferenceSheet::onTabChanged);
}

CPreferenceSheet::~CPreferenceSheet() = default;

QPushButton* CPreferenceSheet::OkButton() const {
    return buttons_->button(QDialogButtonBox::Ok);
}

QPushButton* CPreferenceSheet::CancelButton() const {
    return buttons_->button(QDialogButtonBox::Cancel);
}

QPushButton* CPreferenceSheet::ApplyButton() const {
    return buttons_->button(QDialogButtonBox::Apply);
}

void CPreferenceSheet::showEvent(QShowEvent* event) {
    if (!initialized_)
        initDialog();
    QDialog::showEvent(event);
}

void CPreferenceSheet::initDialog() {
    initialized_ = true;
    ContentToPages();
    for (CSettingsPage* page : pages_)
        page->Load();
    ClearModified();
    int first = selectPage_ >= 0 && selectPage_ < tabs_->count() ? selectPage_ : 0;
    revertingTab_ = true;
    tabs_->setCurrentIndex(first);
    revertingTab_ = false;
    activePage_ = first;
    pages_[first]->activatePage();
}

void CPreferenceSheet::onTabChanged(int index) {
    if (revertingTab_ || index < 0 || index == activePage_)
        return;
    // The page being left must take its controls over before another page is shown.
    ExchangeResult failed = pages_[activePage_]->SaveControls();
    if (failed) {
        revertingTab_ = true;
        tabs_->setCurrentIndex(activePage_);
        revertingTab_ = false;
        prompts_.ShowError(this, failed->message);
        failed->field->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(failed->field))
            edit->selectAll();
        return;
    }
    activePage_ = index;
    pages_[index]->activatePage();
}

bool CPreferenceSheet::ExchangeCurrentPage() {
    ExchangeResult failed = pages_[activePage_]->SaveControls();
    if (!failed)
        return true;
    prompts_.ShowError(this, failed->message);
    failed->field->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(failed->field))
        edit->selectAll();
    return false;
}

void CPreferenceSheet::ClearModified() {
    for (CSettingsPage* page : pages_)
        page->SetModified(false);
    UpdateApplyButton();
}

void CPreferenceSheet::UpdateApplyButton() {
    bool any = false;
    for (CSettingsPage* page : pages_)
        any = any || (page && page->IsModified());
    ApplyButton()->setEnabled(any);
}

void CPreferenceSheet::CancelToClose() {
    CancelButton()->setEnabled(false);
    OkButton()->setText(QCoreApplication::translate("PreferenceSheet", "閉じる"));
}

QString CPreferenceSheet::StepName() const {
    const CSettingsPage* changed = nullptr;
    for (const CSettingsPage* page : pages_) {
        if (!page->IsModified())
            continue;
        if (changed)
            return QCoreApplication::translate("PreferenceSheet", "カレンダーの設定");
        changed = page;
    }
    return changed
               ? QCoreApplication::translate("PreferenceSheet", "%1の設定").arg(changed->Caption())
               : QCoreApplication::translate("PreferenceSheet", "カレンダーの設定");
}

CalendarContent CPreferenceSheet::Content() const {
    CalendarContent content = content_;
    PagesToContent(content);
    return content;
}

void CPreferenceSheet::Hand() {
    const QString name = StepName();
    content_ = Content();
    emit applied(content_, name);
}

bool CPreferenceSheet::onApply() {
    if (!ExchangeCurrentPage())
        return false;
    Hand();
    ClearModified();
    CancelToClose();
    return true;
}

void CPreferenceSheet::accept() {
    if (!ExchangeCurrentPage())
        return;
    Hand();
    QDialog::accept();
}

void CPreferenceSheet::ContentToPages() {
    CalendarSettings& s = content_.settings;

    // Flags, fonts and list choices are edited in place; heights convert.
    yearPage->Bind({&s.drawYear, &s.yearBorder, &s.yearFill, &s.yearPosition, &s.yearFont,
                    &s.yearFormat, &s.startMonth});
    yearPage->height = MmFromDocument(s.yearHeight);
    monthPage->Bind({&s.drawMonth, &s.monthBorder, &s.monthFill, &s.monthPosition, &s.monthFont,
                     &s.monthFormat});
    monthPage->height = MmFromDocument(s.monthHeight);
    weekPage->Bind({&s.drawWeekday, &s.weekdayBorder, &s.weekdayFill, &s.weekdayPosition,
                    &s.weekdayFont, &s.weekdayFormat, &s.weekStart});
    weekPage->height = MmFromDocument(s.weekdayHeight);
    dayPage->Bind({&s.drawDate, &s.dateBorder, &s.dateFill, &s.datePosition, &s.dateFont, nullptr,
                   &s.holidayCue});
    dayPage->BindCell({&s.dayCellTexts, &s.dayCellRules, &s.holidayColorOverEvent, &s.neighbourDays,
                       &s.sharedLastRow, &s.weekNumbers, &s.neighbourMonths});

    eventListPage->Bind(s);
    eventListPage->width = MmFromDocument(s.eventListWidth);
    eventListPage->spacing = MmFromDocument(s.eventListGap);

    for (int d = 0; d < 7; ++d)
        holidayPage->holiday[d] = s.workday[d] == 0;

    colorPage->Bind(content_.settings); // edits the colours in place
    almanacPage->Bind(content_.settings);
    nameBlockPage->Bind(content_.settings); // edits the block in place
    picturePage->Bind(content_.settings);   // and the pictures

    CLayoutPage& l = *layoutPage;
    l.marginLeft = MmFromDocument(s.marginLeft);
    l.marginRight = MmFromDocument(s.marginRight);
    l.marginTop = MmFromDocument(s.marginTop);
    l.marginBottom = MmFromDocument(s.marginBottom);
    l.orientation = s.portrait ? 0 : 1;
    l.Bind(s);

    eventPage->categories = s.categories;
    content_.events.ForEach(
        [&](DateKey key, const CSpecialDay& r) { eventPage->entries.SetAt(key, r); });
    content_.userHolidays.ForEach(
        [&](DateKey key, const CSpecialDay& r) { userHolidayPage->entries.SetAt(key, r); });
}

void CPreferenceSheet::PagesToContent(CalendarContent& content) const {
    CalendarSettings& s = content.settings;

    s.yearHeight = DocumentFromMm(yearPage->height);
    s.monthHeight = DocumentFromMm(monthPage->height);
    s.weekdayHeight = DocumentFromMm(weekPage->height);

    s.eventListWidth = DocumentFromMm(eventListPage->width);
    s.eventListGap = DocumentFromMm(eventListPage->spacing);

    for (int d = 0; d < 7; ++d)
        s.workday[d] = holidayPage->holiday[d] ? 0 : 1;

    const CLayoutPage& l = *layoutPage;
    s.marginLeft = DocumentFromMm(l.marginLeft);
    s.marginRight = DocumentFromMm(l.marginRight);
    s.marginTop = DocumentFromMm(l.marginTop);
    s.marginBottom = DocumentFromMm(l.marginBottom);
    s.portrait = l.orientation == 0 ? 1 : 0;

    s.categories = eventPage->categories;
    content.events.RemoveAll();
    content.userHolidays.RemoveAll();
    eventPage->entries.ForEach(
        [&](DateKey key, const CSpecialDay& r) { content.events.SetAt(key, r); });
    userHolidayPage->entries.ForEach(
        [&](DateKey key, const CSpecialDay& r) { content.userHolidays.SetAt(key, r); });
}

bool RunPreferenceSheet(
    QWidget* parent, const CalendarContent& content, IUserPrompts& prompts,
    const std::function<void(const CalendarContent&, const QString& stepName)>& apply) {
    CPreferenceSheet sheet(QCoreApplication::translate("PreferenceSheet", "カレンダーの設定"),
                           prompts, parent, 0);
    sheet.SetContent(content);
    QObject::connect(&sheet, &CPreferenceSheet::applied, &sheet, apply);
    return sheet.exec() == QDialog::Accepted;
}
