#include "settings/holyday_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CHolydayPage::CHolydayPage(QWidget* parent) : CSettingsPage(QStringLiteral("休日設定"), parent) {
    auto* top = new QVBoxLayout(this);
    top->addWidget(new QLabel(QStringLiteral("休日設定にする日を押してください。"), this));
    auto* row = new QHBoxLayout;
    static const char16_t* const kNames[7] = {u"月曜日", u"火曜日", u"水曜日", u"木曜日",
                                              u"金曜日", u"土曜日", u"日曜日"};
    for (int i = 0; i < 7; ++i) {
        // Tall, narrow buttons that stay pressed while the weekday is a holiday.
        auto* button = new QPushButton(QString::fromUtf16(kNames[i]), this);
        button->setCheckable(true);
        button->setMinimumHeight(60);
        buttons_[i] = button;
        row->addWidget(button);
        MarkOnChange(button);
    }
    top->addLayout(row);
    top->addStretch(1);
}

void CHolydayPage::LoadControls() {
    for (int i = 0; i < 7; ++i)
        buttons_[i]->setChecked(holiday[i]);
}

ExchangeResult CHolydayPage::SaveControls() {
    for (int i = 0; i < 7; ++i)
        holiday[i] = buttons_[i]->isChecked();
    return std::nullopt;
}
