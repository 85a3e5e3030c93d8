// The page of the printed event list: drawn or not, font, border, fill, side, width and gap.
#pragma once

#include "document/font_spec.h"
#include "settings/settings_page.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class CDecimalEdit;

class CEventListPage : public CSettingsPage {
    Q_OBJECT
public:
    explicit CEventListPage(QWidget* parent = nullptr);

    FontSpec font;
    int position = -1;                  // EventListSide
    float spacing = 0.0f, width = 0.0f; // millimetres
    int border = 0, draw = 0, fill = 0;
    int listNational = 0, listUser = 0; // holidays listed among the events

    ExchangeResult SaveControls() override;
    void OnSetActive() override;

    QCheckBox* DrawCheck() const { return drawCheck_; }
    QCheckBox* BorderCheck() const { return borderCheck_; }
    QCheckBox* FillCheck() const { return fillCheck_; }
    QCheckBox* NationalCheck() const { return nationalCheck_; }
    QCheckBox* UserCheck() const { return userCheck_; }
    QButtonGroup* PositionGroup() const { return positionGroup_; }
    CDecimalEdit* WidthEdit() const { return widthEdit_; }
    CDecimalEdit* SpacingEdit() const { return spacingEdit_; }
    QLineEdit* FontField() const { return fontField_; }
    QPushButton* FontButton() const { return fontButton_; }

protected:
    void LoadControls() override;

private:
    QCheckBox *drawCheck_, *borderCheck_, *fillCheck_, *nationalCheck_, *userCheck_;
    QButtonGroup* positionGroup_;
    CDecimalEdit *widthEdit_, *spacingEdit_;
    QLineEdit* fontField_;
    QPushButton* fontButton_;
};
