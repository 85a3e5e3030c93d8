// A report list: rows of cells under headed columns, with helpers for columns, cell texts, row
// data and selection. The colour list and the special-day lists are built on it.
#pragma once

#include <QTableWidget>

class CReportListCtrl : public QTableWidget {
    Q_OBJECT
public:
    explicit CReportListCtrl(QWidget* parent = nullptr);

    // Inserts a left-aligned column as wide as its heading plus 15 pixels.
    void AddColumn(const QString& text, int column);
    // Sub-item 0 inserts a new row at `item`; any other sub-item changes a cell of that row.
    void SetCellText(int item, int subItem, const QString& text);
    QString CellText(int item, int subItem) const;
    void SetItemData(int item, quint32 value);
    quint32 GetItemData(int item) const;
    void DeleteAllItems() { setRowCount(0); }
    int GetItemCount() const { return rowCount(); }
    // Selects or deselects the row and, with `focus`, makes it the current row.
    void SelectItems(int item, bool focus, bool select);
    // The first selected row, or -1.
    int FirstSelected() const;
    // Every column as wide as its widest cell or its heading.
    void FitColumns();
};
