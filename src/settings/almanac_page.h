// The page of the 暦注 element: drawn or not, its font, colour and position, which notes it
// shows and in which form the lunisolar date, and the year title's 干支.
#pragma once

#include <array>

#include "document/calendar_settings.h"
#include "settings/settings_page.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class CColorSwatch;

class CAlmanacPage : public CSettingsPage {
    Q_OBJECT
public:
    explicit CAlmanacPage(QWidget* parent = nullptr);

    // The settings are edited in place in `settings.almanac` (the sheet's copy); until Bind, in
    // settings of the page's own.
    void Bind(CalendarSettings& settings) { a_ = &settings.almanac; }

    ExchangeResult SaveControls() override;
    void activatePage() override;

    // The check boxes of the notes, in the order of their bits (kNoteRokuyo first).
    static constexpr int kNoteCount = 7;
    QCheckBox* DrawCheck() const { return drawCheck_; }
    QCheckBox* NoteCheck(int i) const { return noteChecks_[static_cast<size_t>(i)]; }
    QComboBox* LunarFormList() const { return lunarFormList_; }
    QCheckBox* YearCheck() const { return yearCheck_; }
    QButtonGroup* PositionGroup() const { return positionGroup_; }
    QPushButton* ColorButton() const { return colorButton_; }
    CColorSwatch* ColorSwatch() const { return swatch_; }
    QLineEdit* FontField() const { return fontField_; }

protected:
    void LoadControls() override;

private:
    AlmanacSettings own_;
    AlmanacSettings* a_ = &own_;
    COLORREF color_ = 0;
    QCheckBox* drawCheck_ = nullptr;
    std::array<QCheckBox*, kNoteCount> noteChecks_{};
    QComboBox* lunarFormList_ = nullptr;
    QCheckBox* yearCheck_ = nullptr;
    QButtonGroup* positionGroup_ = nullptr;
    QPushButton* colorButton_ = nullptr;
    CColorSwatch* swatch_ = nullptr;
    QLineEdit* fontField_ = nullptr;
};
