// The family of pages for one drawn text element: draw flag, font, border, fill, position, and
// where the element has them a band height, a format and a first month or weekday.
#pragma once

#include <QStringList>

#include "document/font_spec.h"
#include "settings/settings_page.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class CDecimalEdit;

struct TextElementPageLayout {
    QString caption;
    QString drawText;
    bool hasHeight = true;
    QStringList formatItems; // empty: no format list
    QString extraListLabel;  // the first month or first weekday list; empty: none
    QStringList extraItems;
};

class CTextElementPage : public CSettingsPage {
    Q_OBJECT
public:
    // The values; until the sheet copies the document in, flags and height are 0, indexes -1.
    FontSpec font;
    int draw = 0;
    float height = 0.0f;
    int border = 0;
    int fill = 0;
    int position = -1;
    int format = -1;
    int extra = -1; // first month (year page) or first weekday (weekday page)

    ExchangeResult SaveControls() override;
    void OnSetActive() override;

    QCheckBox* DrawCheck() const { return drawCheck_; }
    QCheckBox* BorderCheck() const { return borderCheck_; }
    QCheckBox* FillCheck() const { return fillCheck_; }
    QButtonGroup* PositionGroup() const { return positionGroup_; }
    CDecimalEdit* HeightEdit() const { return heightEdit_; }
    QComboBox* FormatList() const { return formatList_; }
    QComboBox* ExtraList() const { return extraList_; }
    QLineEdit* FontField() const { return fontField_; }
    QPushButton* FontButton() const { return fontButton_; }

protected:
    CTextElementPage(const TextElementPageLayout& layout, QWidget* parent);
    void LoadControls() override;

private:
    QCheckBox* drawCheck_ = nullptr;
    QCheckBox* borderCheck_ = nullptr;
    QCheckBox* fillCheck_ = nullptr;
    QButtonGroup* positionGroup_ = nullptr;
    CDecimalEdit* heightEdit_ = nullptr;
    QComboBox* formatList_ = nullptr;
    QComboBox* extraList_ = nullptr;
    QLineEdit* fontField_ = nullptr;
    QPushButton* fontButton_ = nullptr;
};
