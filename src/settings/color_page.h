// The page of the colours: a list of colour targets with text and background cells, two swatches
// and the switch between per-weekday colours and colours by day kind.
#pragma once

#include <array>
#include <vector>

#include "settings/settings_page.h"

class QCheckBox;
class QPushButton;
class CColorListCtrl;
class CColorSwatch;

class CColorPage : public CSettingsPage {
    Q_OBJECT
public:
    explicit CColorPage(QWidget* parent = nullptr);

    // The settings whose colours the page edits in place (the sheet's copy); set before the page
    // loads.
    void Bind(CalendarSettings& settings) { s_ = &settings; }

    ExchangeResult SaveControls() override;
    // The list was filled when the sheet opened and follows every change since; showing the page
    // again keeps its rows, order and selection.
    void activatePage() override {}

    // Rebuilds the list with the rows of one scheme and selects row 0.
    void FillColorList(bool perWeekday);

    CColorListCtrl* List() const { return list_; }
    QCheckBox* PerWeekdayCheck() const { return perWeekdayCheck_; }
    CColorSwatch* TextSwatch() const { return textSwatch_; }
    CColorSwatch* BackSwatch() const { return backSwatch_; }
    QPushButton* TextButton() const { return textButton_; }
    QPushButton* BackButton() const { return backButton_; }

protected:
    void LoadControls() override;

private:
    // The settings' fields that hold a row's colours; `back` is null for the paper row.
    struct RowBinding {
        COLORREF* text;
        COLORREF* back;
    };
    void AddColorRow(int index, const QString& name, COLORREF* text, COLORREF* back);
    void ShowRowColors(int row);
    void onSelectionChanged();
    void onColorButton(bool back);

    CalendarSettings fallback_; // edited until Bind names the sheet's settings
    CalendarSettings* s_ = &fallback_;
    std::vector<RowBinding> bindings_;
    CColorListCtrl* list_;
    QCheckBox* perWeekdayCheck_;
    CColorSwatch *textSwatch_, *backSwatch_;
    QPushButton *textButton_, *backButton_;
};
