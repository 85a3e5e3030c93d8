#include "settings/event_edit_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "settings/ime_edit.h"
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
    QDialog::accept();
}
