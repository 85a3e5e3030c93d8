// The page on which the weekdays that are regular holidays are pressed.
#pragma once

#include <array>

#include "settings/settings_page.h"

class QPushButton;

class CHolidayPage : public CSettingsPage {
    Q_OBJECT
public:
    explicit CHolidayPage(QWidget* parent = nullptr);

    // True for a holiday, Monday first (the document keeps the opposite: working days).
    std::array<bool, 7> holiday{};

    ExchangeResult SaveControls() override;
    QPushButton* DayButton(int weekday) const { return buttons_[weekday]; }

protected:
    void LoadControls() override;

private:
    std::array<QPushButton*, 7> buttons_{};
};
