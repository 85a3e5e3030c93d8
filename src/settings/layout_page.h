// The page of the paper margins, the number of month blocks across and down, and the orientation.
#pragma once

#include "settings/settings_page.h"

class QButtonGroup;
class QCheckBox;
class CNumberEdit;

class CLayoutPage : public CSettingsPage {
    Q_OBJECT
public:
    explicit CLayoutPage(QWidget* parent = nullptr);

    // Margins in millimetres; orientation 0 portrait, 1 landscape, -1 none.
    float marginBottom = 0.0f, marginLeft = 0.0f, marginRight = 0.0f, marginTop = 0.0f;
    int orientation = -1;
    // The grid and the page count (1..12, or kPagesForYear) are edited in place in `settings`
    // (the sheet's copy); until Bind, in settings of the page's own.
    void Bind(CalendarSettings& settings) { s_ = &settings; }

    ExchangeResult SaveControls() override;

    CNumberEdit* LeftEdit() const { return left_; }
    CNumberEdit* RightEdit() const { return right_; }
    CNumberEdit* TopEdit() const { return top_; }
    CNumberEdit* BottomEdit() const { return bottom_; }
    CNumberEdit* ColumnsEdit() const { return columns_; }
    CNumberEdit* RowsEdit() const { return rows_; }
    QButtonGroup* OrientationGroup() const { return orientation_; }
    // Printing and export go on page after page until twelve months are shown.
    QCheckBox* YearPagesCheck() const { return yearPages_; }

protected:
    void LoadControls() override;

private:
    CalendarSettings own_;
    CalendarSettings* s_ = &own_;
    CNumberEdit *left_, *right_, *top_, *bottom_, *columns_, *rows_;
    QButtonGroup* orientation_;
    QCheckBox* yearPages_;
};
