// The page of the 名入れ欄: its six lines, each with its font, the text colour, where the block
// lies (in the margin below or above the grid, or by millimetres) and how the lines are aligned.
#pragma once

#include <array>

#include "document/calendar_settings.h"
#include "settings/settings_page.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class CColorSwatch;
class CNumberEdit;

class CNameBlockPage : public CSettingsPage {
    Q_OBJECT
public:
    explicit CNameBlockPage(QWidget* parent = nullptr);

    // The block is edited in place in `settings.nameBlock` (the sheet's copy); until Bind, in a
    // block of the page's own.
    void Bind(CalendarSettings& settings) { b_ = &settings.nameBlock; }

    ExchangeResult SaveControls() override;

    // The most characters a line takes: its UTF-8 form stays within what the file keeps.
    static constexpr int kMaxLineLength = 1000;

    QLineEdit* LineEdit(int i) const { return lines_[static_cast<size_t>(i)]; }
    QLineEdit* FontField(int i) const { return fontFields_[static_cast<size_t>(i)]; }
    QPushButton* FontButton(int i) const { return fontButtons_[static_cast<size_t>(i)]; }
    QPushButton* ColorButton() const { return colorButton_; }
    CColorSwatch* ColorSwatch() const { return swatch_; }
    // Ids: the NamePlace and NameAlign values.
    QButtonGroup* PlaceGroup() const { return placeGroup_; }
    QButtonGroup* AlignGroup() const { return alignGroup_; }
    CNumberEdit* LeftEdit() const { return left_; }
    CNumberEdit* TopEdit() const { return top_; }
    CNumberEdit* WidthEdit() const { return width_; }
    CNumberEdit* HeightEdit() const { return height_; }
    QLabel* TopLabel() const { return topLabel_; }

protected:
    void LoadControls() override;

private:
    // The fields that mean something for the place chosen: left and width only by millimetres,
    // and the top field's label says what it measures.
    void ShowPlace(int place);

    NameBlock own_;
    NameBlock* b_ = &own_;
    COLORREF color_ = 0;
    std::array<QLineEdit*, kNameLineCount> lines_{};
    std::array<QLineEdit*, kNameLineCount> fontFields_{};
    std::array<QPushButton*, kNameLineCount> fontButtons_{};
    QPushButton* colorButton_ = nullptr;
    CColorSwatch* swatch_ = nullptr;
    QButtonGroup* placeGroup_ = nullptr;
    QButtonGroup* alignGroup_ = nullptr;
    CNumberEdit *left_ = nullptr, *top_ = nullptr, *width_ = nullptr, *height_ = nullptr;
    QLabel* topLabel_ = nullptr;
    QLabel* heightNote_ = nullptr;
};
