// The page of the printed event list: drawn or not, font, border, fill, side, width and gap.
#pragma once

#include "document/font_spec.h"
#include "settings/settings_page.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class CNumberEdit;

class CEventListPage : public CSettingsPage {
    Q_OBJECT
public:
    explicit CEventListPage(QWidget* parent = nullptr);

    // What converts between the page and the settings: width and gap in millimetres.
    float spacing = 0.0f, width = 0.0f;

    // The flags, the font and the side are edited in place in `settings` (the sheet's copy);
    // until Bind, in settings of the page's own.
    void Bind(CalendarSettings& settings) { s_ = &settings; }

    ExchangeResult SaveControls() override;
    void activatePage() override;

    QCheckBox* DrawCheck() const { return drawCheck_; }
    QCheckBox* BorderCheck() const { return borderCheck_; }
    QCheckBox* FillCheck() const { return fillCheck_; }
    QCheckBox* NationalCheck() const { return nationalCheck_; }
    QCheckBox* UserCheck() const { return userCheck_; }
    QCheckBox* SolarTermCheck() const { return solarTermCheck_; }
    QButtonGroup* PositionGroup() const { return positionGroup_; }
    CNumberEdit* WidthEdit() const { return widthEdit_; }
    CNumberEdit* SpacingEdit() const { return spacingEdit_; }
    QLineEdit* FontField() const { return fontField_; }
    QPushButton* FontButton() const { return fontButton_; }

protected:
    void LoadControls() override;

private:
    CalendarSettings own_;
    CalendarSettings* s_ = &own_;
    QCheckBox *drawCheck_, *borderCheck_, *fillCheck_, *nationalCheck_, *userCheck_;
    QCheckBox* solarTermCheck_ = nullptr; // 節気 and 雑節 (the almanac's settings)
    QButtonGroup* positionGroup_;
    CNumberEdit *widthEdit_, *spacingEdit_;
    QLineEdit* fontField_;
    QPushButton* fontButton_;
};
