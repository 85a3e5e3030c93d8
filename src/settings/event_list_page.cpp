#include "settings/event_list_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "settings/font_field.h"
#include "settings/ime_edit.h"

CEventListPage::CEventListPage(QWidget* parent)
    : CSettingsPage(QStringLiteral("イベント一覧"), parent) {
    auto* top = new QVBoxLayout(this);
    drawCheck_ = new QCheckBox(QStringLiteral("イベント一覧を描画する(&E)"), this);
    top->addWidget(drawCheck_);

    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(new QLabel(QStringLiteral("フォント"), this));
    fontField_ = new QLineEdit(this);
    fontField_->setReadOnly(true);
    fontField_->setFocusPolicy(Qt::ClickFocus);
    fontRow->addWidget(fontField_, 1);
    fontButton_ = new QPushButton(QStringLiteral("選択(&F)..."), this);
    fontRow->addWidget(fontButton_);
    top->addLayout(fontRow);

    borderCheck_ = new QCheckBox(QStringLiteral("境界線を描画する(&B)"), this);
    fillCheck_ = new QCheckBox(QStringLiteral("背景色で塗りつぶす(&L)"), this);
    top->addWidget(borderCheck_);
    top->addWidget(fillCheck_);

    auto* sideBox = new QGroupBox(QStringLiteral("一覧の位置(&P)"), this);
    auto* sideRow = new QHBoxLayout(sideBox);
    positionGroup_ = new QButtonGroup(this);
    static const char16_t* const kSides[4] = {u"左端", u"右端", u"上端", u"下端"};
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf16(kSides[i]), sideBox);
        positionGroup_->addButton(radio, i);
        sideRow->addWidget(radio);
    }
    top->addWidget(sideBox);

    auto* grid = new QGridLayout;
    auto* widthLabel = new QLabel(QStringLiteral("領域幅(&W)"), this);
    widthEdit_ = new CDecimalEdit(this);
    widthLabel->setBuddy(widthEdit_);
    grid->addWidget(widthLabel, 0, 0);
    grid->addWidget(widthEdit_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("mm"), this), 0, 2);
    auto* spacingLabel = new QLabel(QStringLiteral("カレンダとの間隔(&S)"), this);
    spacingEdit_ = new CDecimalEdit(this);
    spacingLabel->setBuddy(spacingEdit_);
    grid->addWidget(spacingLabel, 1, 0);
    grid->addWidget(spacingEdit_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("mm"), this), 1, 2);
    top->addLayout(grid);
    top->addStretch(1);

    MarkOnChange(drawCheck_);
    MarkOnChange(borderCheck_);
    MarkOnChange(fillCheck_);
    MarkOnChange(positionGroup_);
    MarkOnChange(widthEdit_);
    MarkOnChange(spacingEdit_);
    connect(fontButton_, &QPushButton::clicked, this, [this] {
        if (ChooseElementFont(this, font))
            UpdateFontText(fontField_, font);
    });
}

void CEventListPage::LoadControls() {
    SetGroupIndex(positionGroup_, position);
    spacingEdit_->setText(FormatFloat(spacing));
    widthEdit_->setText(FormatFloat(width));
    borderCheck_->setChecked(border != 0);
    drawCheck_->setChecked(draw != 0);
    fillCheck_->setChecked(fill != 0);
    UpdateFontText(fontField_, font);
}

ExchangeResult CEventListPage::SaveControls() {
    position = GroupIndex(positionGroup_, position);
    if (ExchangeResult failed = ParseFloatField(spacingEdit_, spacing))
        return failed;
    if (ExchangeResult failed = ParseFloatField(widthEdit_, width))
        return failed;
    border = borderCheck_->isChecked() ? 1 : 0;
    draw = drawCheck_->isChecked() ? 1 : 0;
    fill = fillCheck_->isChecked() ? 1 : 0;
    return std::nullopt;
}

void CEventListPage::OnSetActive() {
    UpdateFontText(fontField_, font);
    CSettingsPage::OnSetActive();
}
