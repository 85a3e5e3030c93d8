// The page of the paper margins, the number of month blocks across and down, and the orientation.
#pragma once

#include "settings/settings_page.h"

class QButtonGroup;
class QCheckBox;
class CDecimalEdit;

class CLayoutPage : public CSettingsPage {
    Q_OBJECT
public:
    explicit CLayoutPage(QWidget* parent = nullptr);

    // Margins in millimetres; orientation 0 portrait, 1 landscape, -1 none.
    float marginBottom = 0.0f, marginLeft = 0.0f, marginRight = 0.0f, marginTop = 0.0f;
    int orientation = -1;
    int columns = 0, rows = 0;
    int pageCount = 1; // the document's setting: 1..12, or kPagesForYear

    ExchangeResult SaveControls() override;

    CDecimalEdit* LeftEdit() const { return left_; }
    CDecimalEdit* RightEdit() const { return right_; }
    CDecimalEdit* TopEdit() const { return top_; }
    CDecimalEdit* BottomEdit() const { return bottom_; }
    CDecimalEdit* ColumnsEdit() const { return columns_; }
    CDecimalEdit* RowsEdit() const { return rows_; }
    QButtonGroup* OrientationGroup() const { return orientation_; }
    // Printing and export go on page after page until twelve months are shown.
    QCheckBox* YearPagesCheck() const { return yearPages_; }

protected:
    void LoadControls() override;

private:
    CDecimalEdit *left_, *right_, *top_, *bottom_, *columns_, *rows_;
    QButtonGroup* orientation_;
    QCheckBox* yearPages_;
};
