#include "settings/report_list_ctrl.h"

#include <algorithm>

#include <QHeaderView>
#include <QItemSelectionModel>

CReportListCtrl::CReportListCtrl(QWidget* parent) : QTableWidget(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->hide();
    // One line of text per row, as in a report list, not the table's roomy default.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void CReportListCtrl::AddColumn(const QString& text, int column) {
    insertColumn(column);
    auto* heading = new QTableWidgetItem(text);
    heading->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setHorizontalHeaderItem(column, heading);
    setColumnWidth(column, fontMetrics().horizontalAdvance(text) + 15);
}

void CReportListCtrl::SetCellText(int item, int subItem, const QString& text) {
    if (subItem == 0) {
        item = std::clamp(item, 0, rowCount());
        insertRow(item);
    }
    if (QTableWidgetItem* cell = this->item(item, subItem)) {
        cell->setText(text);
        return;
    }
    setItem(item, subItem, new QTableWidgetItem(text));
}

QString CReportListCtrl::CellText(int item, int subItem) const {
    const QTableWidgetItem* cell = this->item(item, subItem);
    return cell ? cell->text() : QString();
}

void CReportListCtrl::SetItemData(int item, quint32 value) {
    if (QTableWidgetItem* cell = this->item(item, 0))
        cell->setData(Qt::UserRole, value);
}

quint32 CReportListCtrl::GetItemData(int item) const {
    const QTableWidgetItem* cell = this->item(item, 0);
    return cell ? cell->data(Qt::UserRole).toUInt() : 0;
}

void CReportListCtrl::SelectItems(int item, bool focus, bool select) {
    if (item < 0 || item >= rowCount())
        return;
    QModelIndex index = model()->index(item, 0);
    auto flags = (select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                 QItemSelectionModel::Rows;
    if (focus)
        selectionModel()->setCurrentIndex(index, flags);
    else
        selectionModel()->select(index, flags);
}

int CReportListCtrl::FirstSelected() const {
    int first = -1;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        if (first < 0 || index.row() < first)
            first = index.row();
    return first;
}

void CReportListCtrl::FitColumns() {
    for (int c = 0; c < columnCount(); ++c) {
        resizeColumnToContents(c);
        int heading = fontMetrics().horizontalAdvance(horizontalHeaderItem(c)->text()) + 15;
        if (columnWidth(c) < heading)
            setColumnWidth(c, heading);
    }
}
