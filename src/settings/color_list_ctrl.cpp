#include "settings/color_list_ctrl.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Selected rows show their highlight only while the list has the keyboard focus; colour cells are
// filled inside a margin of 2 by 1 pixels.
class ColorCellDelegate : public QStyledItemDelegate {
public:
    explicit ColorCellDelegate(CColorListCtrl* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        bool selected = list_->hasFocus() && (opt.state & QStyle::State_Selected);
        if (!selected)
            opt.state &= ~QStyle::State_Selected;
        // The table has already painted the selected row's panel in the highlight: cover it.
        painter->fillRect(opt.rect, selected ? opt.palette.highlight() : opt.palette.base());
        if (index.column() == 0) {
            QStyledItemDelegate::paint(painter, opt, index);
            return;
        }
        QColor color = index.data(CColorListCtrl::kColorRole).value<QColor>();
        if (color.isValid())
            painter->fillRect(opt.rect.adjusted(2, 1, -2, -1), color);
    }

private:
    CColorListCtrl* list_;
};

} // namespace

CColorListCtrl::CColorListCtrl(QWidget* parent) : CReportListCtrl(parent) {
    setItemDelegate(new ColorCellDelegate(this));
}

void CColorListCtrl::SetCellColor(int item, int subItem, const QColor& color) {
    QTableWidgetItem* cell = this->item(item, subItem);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(item, subItem, cell);
    }
    cell->setData(kColorRole, color);
}

QColor CColorListCtrl::CellColor(int item, int subItem) const {
    const QTableWidgetItem* cell = this->item(item, subItem);
    return cell ? cell->data(kColorRole).value<QColor>() : QColor();
}

void CColorListCtrl::focusInEvent(QFocusEvent* event) {
    CReportListCtrl::focusInEvent(event);
    viewport()->update();
}

void CColorListCtrl::focusOutEvent(QFocusEvent* event) {
    CReportListCtrl::focusOutEvent(event);
    viewport()->update();
}
