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

    // Copies of the document's colours, under the document's names.
    COLORREF paperBackColor = 0;
    COLORREF yearTextColor = 0, yearBackColor = 0;
    COLORREF monthTextColor = 0, monthBackColor = 0;
    COLORREF workdayHeaderTextColor = 0, workdayHeaderBackColor = 0;
    COLORREF holidayHeaderTextColor = 0, holidayHeaderBackColor = 0;
    COLORREF workdayDateTextColor = 0, workdayDateBackColor = 0;
    COLORREF holidayDateTextColor = 0, holidayDateBackColor = 0;
    COLORREF userHolidayTextColor = 0, userHolidayBackColor = 0;
    COLORREF eventTextColor = 0, eventBackColor = 0;
    COLORREF eventListTextColor = 0, eventListBackColor = 0;
    std::array<COLORREF, 7> weekdayHeaderTextColors{}, weekdayHeaderBackColors{};
    std::array<COLORREF, 7> weekdayDateTextColors{}, weekdayDateBackColors{};
    int perWeekdayColors = 0;

    ExchangeResult SaveControls() override;
    // The list was filled when the sheet opened and follows every change since; showing the page
    // again keeps its rows, order and selection.
    void OnSetActive() override {}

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
    // The page members that hold a row's colours; `back` is null for the paper row.
    struct RowBinding {
        COLORREF* text;
        COLORREF* back;
    };
    void AddColorRow(int index, const QString& name, COLORREF* text, COLORREF* back);
    void ShowRowColors(int row);
    void OnSelectionChanged();
    void OnColorButton(bool back);

    std::vector<RowBinding> bindings_;
    CColorListCtrl* list_;
    QCheckBox* perWeekdayCheck_;
    CColorSwatch *textSwatch_, *backSwatch_;
    QPushButton *textButton_, *backButton_;
};
