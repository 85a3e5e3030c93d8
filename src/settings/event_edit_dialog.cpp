#include "settings/event_edit_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "document/special_day.h"
#include "document/year_range.h"
#include "render/qt_color.h"
#include "settings/color_swatch.h"
#include "settings/ime_edit.h"
#include "settings/settings_page.h"
#include "settings/settings_ui.h"

CEventEditDialog::CEventEditDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("イベント編集"));
    auto* top = new QVBoxLayout(this);
    auto* dateLabel = new QLabel(tr("日付(&D)"), this);
    top->addWidget(dateLabel);
    auto* dateRow = new QHBoxLayout;
    monthList_ = new QComboBox(this);
    dayList_ = new QComboBox(this);
    dateLabel->setBuddy(monthList_);
    dateRow->addWidget(monthList_);
    dateRow->addWidget(dayList_);
    dateRow->addStretch(1);
    top->addLayout(dateRow);
    auto* titleLabel = new QLabel(tr("タイトル(&T)"), this);
    top->addWidget(titleLabel);
    titleEdit_ = new CImeEdit(0, this);
    titleLabel->setBuddy(titleEdit_);
    top->addWidget(titleEdit_);
    // The event's own fields: one year or every year, a range, a category, colours.
    eventBox_ = new QWidget(this);
    auto* grid = new QGridLayout(eventBox_);
    grid->setContentsMargins(0, 0, 0, 0);
    onceBox_ = new QCheckBox(tr("この年だけ(&O)"), eventBox_);
    yearBox_ = new QSpinBox(eventBox_);
    yearBox_->setRange(kFirstCalendarYear, kLastCalendarYear);
    yearBox_->setSuffix(tr("年"));
    grid->addWidget(onceBox_, 0, 0);
    grid->addWidget(yearBox_, 0, 1);
    auto* spanLabel = new QLabel(tr("日数(&N)"), eventBox_);
    spanBox_ = new QSpinBox(eventBox_);
    spanBox_->setRange(1, kMaxSpanDays);
    spanBox_->setSuffix(tr("日間"));
    spanLabel->setBuddy(spanBox_);
    grid->addWidget(spanLabel, 1, 0);
    grid->addWidget(spanBox_, 1, 1);
    auto* categoryLabel = new QLabel(tr("分類(&K)"), eventBox_);
    categoryList_ = new QComboBox(eventBox_);
    categoryLabel->setBuddy(categoryList_);
    grid->addWidget(categoryLabel, 2, 0);
    grid->addWidget(categoryList_, 2, 1);
    ownColorsBox_ = new QCheckBox(tr("独自の色(&C)"), eventBox_);
    grid->addWidget(ownColorsBox_, 3, 0);
    auto* colorRow = new QHBoxLayout;
    textSwatch_ = new CColorSwatch(tr("文字"), eventBox_);
    backSwatch_ = new CColorSwatch(tr("背景"), eventBox_);
    auto* textButton = new QPushButton(tr("文字色(&F)..."), eventBox_);
    auto* backButton = new QPushButton(tr("背景色(&B)..."), eventBox_);
    colorRow->addWidget(textSwatch_);
    colorRow->addWidget(textButton);
    colorRow->addWidget(backSwatch_);
    colorRow->addWidget(backButton);
    grid->addLayout(colorRow, 3, 1);
    top->addWidget(eventBox_);
    connect(onceBox_, &QCheckBox::toggled, yearBox_, &QWidget::setEnabled);
    const auto choose = [this](CColorSwatch* swatch) {
        if (std::optional<QColor> c = SettingsUi().ChooseColor(this, ToQColor(swatch->Color())))
            swatch->SetColor(ToColorRef(*c));
    };
    connect(textButton, &QPushButton::clicked, this, [this, choose] { choose(textSwatch_); });
    connect(backButton, &QPushButton::clicked, this, [this, choose] { choose(backSwatch_); });
    for (QWidget* w :
         std::initializer_list<QWidget*>{textSwatch_, backSwatch_, textButton, backButton})
        connect(ownColorsBox_, &QCheckBox::toggled, w, &QWidget::setEnabled);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    top->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CEventEditDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CEventEditDialog::reject);
    connect(monthList_, &QComboBox::currentIndexChanged, this, [this] {
        if (!initializing_)
            onMonthChanged();
    });
}

int CEventEditDialog::DaysOfMonth(int month) {
    switch (month) {
    case 2:
        return 29;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}

int CEventEditDialog::exec() {
    initDialog();
    return QDialog::exec();
}

void CEventEditDialog::initDialog() {
    initializing_ = true;
    monthList_->clear();
    for (int m = 1; m <= 12; ++m)
        monthList_->addItem(tr("%1月").arg(m));
    int month = (date >> 8) & 0xFF;
    int day = date & 0xFF;
    // A damaged record's month shows as no selection rather than as another month.
    monthList_->setCurrentIndex(month >= 1 && month <= 12 ? month - 1 : -1);
    FillDays(month, day - 1);
    initializing_ = false;
    titleEdit_->SetImeMode(2);
    titleEdit_->setText(title);
    eventBox_->setVisible(eventFields_);
    onceBox_->setChecked(once);
    yearBox_->setValue(year);
    yearBox_->setEnabled(once);
    spanBox_->setValue(spanDays);
    categoryList_->clear();
    categoryList_->addItem(tr("なし"));
    for (const EventCategory& c : categories)
        categoryList_->addItem(QString::fromStdString(c.name));
    categoryList_->setCurrentIndex(
        category >= 0 && category < static_cast<int>(categories.size()) ? category + 1 : 0);
    ownColorsBox_->setChecked(ownColors);
    textSwatch_->SetColor(textColor);
    backSwatch_->SetColor(backColor);
    for (QWidget* w : {static_cast<QWidget*>(textSwatch_), static_cast<QWidget*>(backSwatch_)})
        w->setEnabled(ownColors);
    monthList_->setFocus();
}

void CEventEditDialog::FillDays(int month, int selectIndex) {
    int days = DaysOfMonth(month);
    dayList_->clear();
    for (int d = 1; d <= days; ++d)
        dayList_->addItem(tr("%1日").arg(d));
    if (selectIndex < 0)
        dayList_->setCurrentIndex(-1);
    else
        dayList_->setCurrentIndex(selectIndex < days ? selectIndex : days - 1);
}

void CEventEditDialog::onMonthChanged() {
    FillDays(monthList_->currentIndex() + 1, dayList_->currentIndex());
}

void CEventEditDialog::accept() {
    if (titleEdit_->text().isEmpty()) {
        SettingsUi().Beep();
        titleEdit_->setFocus();
        return;
    }
    if (monthList_->currentIndex() < 0) {
        SettingsUi().Beep();
        monthList_->setFocus();
        return;
    }
    if (dayList_->currentIndex() < 0) {
        SettingsUi().Beep();
        dayList_->setFocus();
        return;
    }
    title = titleEdit_->text();
    date = ((monthList_->currentIndex() + 1) << 8) | (dayList_->currentIndex() + 1);
    if (eventFields_) {
        once = onceBox_->isChecked();
        year = yearBox_->value();
        spanDays = spanBox_->value();
        category = categoryList_->currentIndex() - 1;
        ownColors = ownColorsBox_->isChecked();
        textColor = textSwatch_->Color();
        backColor = backSwatch_->Color();
    }
    QDialog::accept();
}

void CEventEditDialog::SetEventFields(const CSpecialDay& r, int shownYear) {
    year = r.once ? r.year : shownYear;
    once = r.once != 0;
    spanDays = r.spanDays;
    category = r.category;
    ownColors = r.ownColors != 0;
    textColor = r.textColor;
    backColor = r.backColor;
}

void CEventEditDialog::ApplyEventFields(CSpecialDay& r) const {
    r.once = once ? 1 : 0;
    if (r.once)
        r.year = year;
    r.spanDays = spanDays;
    r.category = category;
    r.ownColors = ownColors ? 1 : 0;
    r.textColor = textColor;
    r.backColor = backColor;
}
