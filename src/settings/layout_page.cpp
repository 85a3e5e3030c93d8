#include "settings/layout_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "document/calendar_settings.h"
#include "settings/ime_edit.h"
#include "settings/page_rows.h"

CLayoutPage::CLayoutPage(QWidget* parent) : CSettingsPage(tr("レイアウト"), parent) {
    auto* top = new QVBoxLayout(this);

    auto* margins = new QGroupBox(tr("余白設定(&G)"), this);
    auto* marginGrid = new QGridLayout(margins);
    left_ = AddDecimalRow(marginGrid, 0, tr("左端"), true, margins);
    right_ = AddDecimalRow(marginGrid, 1, tr("右端"), true, margins);
    top_ = AddDecimalRow(marginGrid, 2, tr("上端"), true, margins);
    bottom_ = AddDecimalRow(marginGrid, 3, tr("下端"), true, margins);
    top->addWidget(margins);

    auto* blocks = new QGroupBox(tr("配置(&P)"), this);
    auto* blockGrid = new QGridLayout(blocks);
    columns_ = AddDecimalRow(blockGrid, 0, tr("横の数(&H)"), false, blocks);
    rows_ = AddDecimalRow(blockGrid, 1, tr("縦の数(&V)"), false, blocks);
    columns_->SetWholeRange(1, 12);
    rows_->SetWholeRange(1, 12);
    yearPages_ = new QCheckBox(tr("12か月分を複数ページで印刷・書き出しする(&Y)"), blocks);
    blockGrid->addWidget(yearPages_, 2, 0, 1, -1);
    top->addWidget(blocks);

    auto* paper = new QGroupBox(tr("用紙方向(&O)"), this);
    auto* paperRow = new QHBoxLayout(paper);
    orientation_ = new QButtonGroup(this);
    auto* portrait = new QRadioButton(tr("縦"), paper);
    auto* landscape = new QRadioButton(tr("横"), paper);
    orientation_->addButton(portrait, 0);
    orientation_->addButton(landscape, 1);
    paperRow->addWidget(portrait);
    paperRow->addWidget(landscape);
    top->addWidget(paper);
    top->addStretch(1);

    for (CNumberEdit* edit : {left_, right_, top_, bottom_, columns_, rows_})
        MarkOnChange(edit);
    MarkOnChange(orientation_);
    MarkOnChange(yearPages_);
}

void CLayoutPage::LoadControls() {
    bottom_->setText(FormatFloat(marginBottom));
    left_->setText(FormatFloat(marginLeft));
    right_->setText(FormatFloat(marginRight));
    top_->setText(FormatFloat(marginTop));
    SetGroupIndex(orientation_, orientation);
    columns_->setText(QString::number(s_->columns));
    rows_->setText(QString::number(s_->rows));
    yearPages_->setChecked(s_->pageCount != 1);
}

ExchangeResult CLayoutPage::SaveControls() {
    if (ExchangeResult failed = ParseFloatField(bottom_, marginBottom))
        return failed;
    if (ExchangeResult failed = ParseFloatField(left_, marginLeft))
        return failed;
    if (ExchangeResult failed = ParseFloatField(right_, marginRight))
        return failed;
    if (ExchangeResult failed = ParseFloatField(top_, marginTop))
        return failed;
    orientation = GroupIndex(orientation_, orientation);
    if (ExchangeResult failed = ParseIntField(columns_, s_->columns, 1, 12))
        return failed;
    if (ExchangeResult failed = ParseIntField(rows_, s_->rows, 1, 12))
        return failed;
    // A page count a file gave (three pages) stays while the box stays checked.
    if (!yearPages_->isChecked())
        s_->pageCount = 1;
    else if (s_->pageCount == 1)
        s_->pageCount = kPagesForYear;
    return std::nullopt;
}
