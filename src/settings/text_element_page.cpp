#include "settings/text_element_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "settings/font_field.h"
#include "settings/ime_edit.h"
#include "settings/page_rows.h"

namespace {

QComboBox* MakeList(const QStringList& items, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->addItems(items);
    return list;
}

} // namespace

CTextElementPage::CTextElementPage(const TextElementPageLayout& layout, QWidget* parent)
    : CSettingsPage(layout.caption, parent) {
    auto* top = new QVBoxLayout(this);
    const ElementRows rows =
        AddElementRows(top, this, layout.drawText, [this]() -> FontSpec& { return *fields_.font; });
    drawCheck_ = rows.draw;
    fontField_ = rows.font.field;
    fontButton_ = rows.font.button;
    borderCheck_ = rows.border;
    fillCheck_ = rows.fill;

    positionGroup_ = AddPositionBox(top, this);

    auto* form = new QGridLayout;
    int row = 0;
    if (layout.hasHeight)
        heightEdit_ = AddDecimalRow(form, row++, tr("高さ(&H)"), true, this);
    if (!layout.formatItems.isEmpty()) {
        auto* label = new QLabel(tr("形式(&S)"), this);
        formatList_ = MakeList(layout.formatItems, this);
        label->setBuddy(formatList_);
        form->addWidget(label, row, 0);
        form->addWidget(formatList_, row, 1);
        ++row;
    }
    if (!layout.extraItems.isEmpty()) {
        auto* label = new QLabel(layout.extraListLabel, this);
        extraList_ = MakeList(layout.extraItems, this);
        label->setBuddy(extraList_);
        form->addWidget(label, row, 0);
        form->addWidget(extraList_, row, 1);
        ++row;
    }
    top->addLayout(form);
    top->addStretch(1);

    MarkOnChange(drawCheck_);
    MarkOnChange(borderCheck_);
    MarkOnChange(fillCheck_);
    MarkOnChange(positionGroup_);
    if (heightEdit_)
        MarkOnChange(heightEdit_);
    if (formatList_)
        MarkOnChange(formatList_);
    if (extraList_)
        MarkOnChange(extraList_);
}

void CTextElementPage::LoadControls() {
    drawCheck_->setChecked(*fields_.draw != 0);
    borderCheck_->setChecked(*fields_.border != 0);
    fillCheck_->setChecked(*fields_.fill != 0);
    SetGroupIndex(positionGroup_, *fields_.position);
    if (heightEdit_)
        heightEdit_->setText(FormatFloat(height));
    if (formatList_ && fields_.format)
        formatList_->setCurrentIndex(*fields_.format);
    if (extraList_ && fields_.extra)
        extraList_->setCurrentIndex(*fields_.extra);
    UpdateFontText(fontField_, *fields_.font);
}

ExchangeResult CTextElementPage::SaveControls() {
    *fields_.draw = drawCheck_->isChecked() ? 1 : 0;
    *fields_.border = borderCheck_->isChecked() ? 1 : 0;
    if (heightEdit_) {
        if (ExchangeResult failed = ParseFloatField(heightEdit_, height))
            return failed;
    }
    *fields_.position = GroupIndex(positionGroup_, *fields_.position);
    *fields_.fill = fillCheck_->isChecked() ? 1 : 0;
    if (formatList_ && fields_.format)
        *fields_.format = ComboIndex(formatList_, *fields_.format);
    if (extraList_ && fields_.extra)
        *fields_.extra = ComboIndex(extraList_, *fields_.extra);
    return std::nullopt;
}

void CTextElementPage::activatePage() {
    UpdateFontText(fontField_, *fields_.font);
    CSettingsPage::activatePage();
}
