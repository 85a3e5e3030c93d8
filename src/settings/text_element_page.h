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
class CNumberEdit;

struct TextElementPageLayout {
    QString caption;
    QString drawText;
    bool hasHeight = true;
    QStringList formatItems; // empty: no format list
    QString extraListLabel;  // the first month or first weekday list; empty: none
    QStringList extraItems;
};

// Where a text element's flags, font and list choices live in the settings the sheet edits;
// format and extra (first month or first weekday) are null where the element has none.
struct TextElementFields {
    int32_t* draw;
    int32_t* border;
    int32_t* fill;
    int32_t* position;
    FontSpec* font;
    int32_t* format = nullptr;
    int32_t* extra = nullptr;
};

class CTextElementPage : public CSettingsPage {
    Q_OBJECT
public:
    // What converts between the page and the settings: the band height in millimetres; until
    // the sheet copies it in, 0.
    float height = 0.0f;

    // The flags, the font and the list choices are edited in place in `fields` (the sheet's
    // settings); until Bind, in the page's own values (flags 0, indexes -1, the default font).
    void Bind(const TextElementFields& fields) { fields_ = fields; }

    ExchangeResult SaveControls() override;
    void activatePage() override;

    QCheckBox* DrawCheck() const { return drawCheck_; }
    QCheckBox* BorderCheck() const { return borderCheck_; }
    QCheckBox* FillCheck() const { return fillCheck_; }
    QButtonGroup* PositionGroup() const { return positionGroup_; }
    CNumberEdit* HeightEdit() const { return heightEdit_; }
    QComboBox* FormatList() const { return formatList_; }
    QComboBox* ExtraList() const { return extraList_; }
    QLineEdit* FontField() const { return fontField_; }
    QPushButton* FontButton() const { return fontButton_; }

protected:
    CTextElementPage(const TextElementPageLayout& layout, QWidget* parent);
    void LoadControls() override;

private:
    struct OwnFields {
        int32_t draw = 0, border = 0, fill = 0, position = -1, format = -1, extra = -1;
        FontSpec font;
    } own_;
    TextElementFields fields_{&own_.draw, &own_.border, &own_.fill, &own_.position,
                              &own_.font, &own_.format, &own_.extra};
    QCheckBox* drawCheck_ = nullptr;
    QCheckBox* borderCheck_ = nullptr;
    QCheckBox* fillCheck_ = nullptr;
    QButtonGroup* positionGroup_ = nullptr;
    CNumberEdit* heightEdit_ = nullptr;
    QComboBox* formatList_ = nullptr;
    QComboBox* extraList_ = nullptr;
    QLineEdit* fontField_ = nullptr;
    QPushButton* fontButton_ = nullptr;
};
