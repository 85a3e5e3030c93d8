#include "settings/holiday_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CHolidayPage::CHolidayPage(QWidget* parent) : CSettingsPage(tr("休日設定"), parent) {
    auto* top = new QVBoxLayout(this);
    top->addWidget(new QLabel(tr("休日設定にする日を押してください。"), this));
    auto* row = new QHBoxLayout;
    static const char* const kNames[7] = {
        QT_TR_NOOP("月曜日"), QT_TR_NOOP("火曜日"), QT_TR_NOOP("水曜日"), QT_TR_NOOP("木曜日"),
        QT_TR_NOOP("金曜日"), QT_TR_NOOP("土曜日"), QT_TR_NOOP("日曜日")};
    for (int i = 0; i < 7; ++i) {
        // Tall, narrow buttons that stay pressed while the weekday is a holiday.
        auto* button = new QPushButton(tr(kNames[i]), this);
        button->setCheckable(true);
        button->setMinimumHeight(60);
        buttons_[i] = button;
        row->addWidget(button);
        MarkOnChange(button);
    }
    top->addLayout(row);
    top->addStretch(1);
}

void CHolidayPage::LoadControls() {
    for (int i = 0; i < 7; ++i)
        buttons_[i]->setChecked(holiday[i]);
}

ExchangeResult CHolidayPage::SaveControls() {
    for (int i = 0; i < 7; ++i)
        holiday[i] = buttons_[i]->isChecked();
    return std::nullopt;
}
