// The colour list: a report list whose columns 1 and 2 are painted as colour cells.
#pragma once

#include <QColor>

#include "settings/report_list_ctrl.h"

class CColorListCtrl : public CReportListCtrl {
    Q_OBJECT
public:
    explicit CColorListCtrl(QWidget* parent = nullptr);

    // The colour painted in a cell; an invalid colour leaves the cell empty.
    void SetCellColor(int item, int subItem, const QColor& color);
    QColor CellColor(int item, int subItem) const;

    static constexpr int kColorRole = Qt::UserRole + 1;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
