#include "settings/event_list_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "settings/font_field.h"
#include "settings/ime_edit.h"
#include "settings/page_rows.h"

CEventListPage::CEventListPage(QWidget* parent) : CSettingsPage(tr("イベント一覧"), parent) {
    auto* top = new QVBoxLayout(this);
    const ElementRows rows = AddElementRows(top, this, tr("イベント一覧を描画する(&E)"),
                                            [this]() -> FontSpec& { return s_->eventListFont; });
    drawCheck_ = rows.draw;
    fontField_ = rows.font.field;
    fontButton_ = rows.font.button;
    borderCheck_ = rows.border;
    fillCheck_ = rows.fill;

    nationalCheck_ = new QCheckBox(tr("祝日を一覧に表示する(&H)"), this);
    userCheck_ = new QCheckBox(tr("ユーザー休日を一覧に表示する(&K)"), this);
    top->addWidget(nationalCheck_);
    top->addWidget(userCheck_);
    solarTermCheck_ = new QCheckBox(tr("節気と雑節を一覧に表示する(&T)"), this);
    top->addWidget(solarTermCheck_);

    auto* sideBox = new QGroupBox(tr("一覧の位置(&P)"), this);
    auto* sideRow = new QHBoxLayout(sideBox);
    positionGroup_ = new QButtonGroup(this);
    static const char* const kSides[4] = {QT_TR_NOOP("左端"), QT_TR_NOOP("右端"),
                                          QT_TR_NOOP("上端"), QT_TR_NOOP("下端")};
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(tr(kSides[i]), sideBox);
        positionGroup_->addButton(radio, i);
        sideRow->addWidget(radio);
    }
    top->addWidget(sideBox);

    auto* grid = new QGridLayout;
    widthEdit_ = AddDecimalRow(grid, 0, tr("領域幅(&W)"), true, this);
    spacingEdit_ = AddDecimalRow(grid, 1, tr("カレンダとの間隔(&S)"), true, this);
    top->addLayout(grid);
    top->addStretch(1);

    MarkOnChange(drawCheck_);
    MarkOnChange(borderCheck_);
    MarkOnChange(fillCheck_);
    MarkOnChange(nationalCheck_);
    MarkOnChange(userCheck_);
    MarkOnChange(solarTermCheck_);
    MarkOnChange(positionGroup_);
    MarkOnChange(widthEdit_);
    MarkOnChange(spacingEdit_);
}

void CEventListPage::LoadControls() {
    SetGroupIndex(positionGroup_, s_->eventListPosition);
    spacingEdit_->setText(FormatFloat(spacing));
    widthEdit_->setText(FormatFloat(width));
    borderCheck_->setChecked(s_->eventListBorder != 0);
    drawCheck_->setChecked(s_->drawEventList != 0);
    fillCheck_->setChecked(s_->eventListFill != 0);
    nationalCheck_->setChecked(s_->listNationalHolidays != 0);
    userCheck_->setChecked(s_->listUserHolidays != 0);
    solarTermCheck_->setChecked(s_->almanac.listSolarTerms != 0);
    UpdateFontText(fontField_, s_->eventListFont);
}

ExchangeResult CEventListPage::SaveControls() {
    s_->eventListPosition = GroupIndex(positionGroup_, s_->eventListPosition);
    if (ExchangeResult failed = ParseFloatField(spacingEdit_, spacing))
        return failed;
    if (ExchangeResult failed = ParseFloatField(widthEdit_, width))
        return failed;
    s_->eventListBorder = borderCheck_->isChecked() ? 1 : 0;
    s_->drawEventList = drawCheck_->isChecked() ? 1 : 0;
    s_->eventListFill = fillCheck_->isChecked() ? 1 : 0;
    s_->listNationalHolidays = nationalCheck_->isChecked() ? 1 : 0;
    s_->listUserHolidays = userCheck_->isChecked() ? 1 : 0;
    s_->almanac.listSolarTerms = solarTermCheck_->isChecked() ? 1 : 0;
    return std::nullopt;
}

void CEventListPage::activatePage() {
    UpdateFontText(fontField_, s_->eventListFont);
    CSettingsPage::activatePage();
}
