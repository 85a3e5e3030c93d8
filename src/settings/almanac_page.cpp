#include "settings/almanac_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/color_swatch.h"
#include "settings/font_field.h"
#include "settings/page_rows.h"

CAlmanacPage::CAlmanacPage(QWidget* parent) : CSettingsPage(tr("暦注"), parent) {
    auto* top = new QVBoxLayout(this);
    drawCheck_ = new QCheckBox(tr("暦注を描画する(&A)"), this);
    top->addWidget(drawCheck_);
    const FontRow font = AddFontRow(top, this, [this]() -> FontSpec& { return a_->font; });
    fontField_ = font.field;

    const ColorRow color = AddColorRow(top, this, tr("文字色"), tr("文字色(&C)..."),
                                       [this]() -> COLORREF& { return color_; });
    swatch_ = color.swatch;
    colorButton_ = color.button;

    auto* notesBox = new QGroupBox(tr("表示する暦注(&N)"), this);
    auto* notesGrid = new QGridLayout(notesBox);
    static const char* const kNotes[kNoteCount] = {
        QT_TR_NOOP("六曜"),       QT_TR_NOOP("旧暦の日付"),
        QT_TR_NOOP("二十四節気"), QT_TR_NOOP("雑節"),
        QT_TR_NOOP("日の干支"),   QT_TR_NOOP("月の満ち欠け (新月・上弦・満月・下弦)"),
        QT_TR_NOOP("月齢")};
    for (int i = 0; i < kNoteCount; ++i) {
        noteChecks_[static_cast<size_t>(i)] = new QCheckBox(tr(kNotes[i]), notesBox);
        notesGrid->addWidget(noteChecks_[static_cast<size_t>(i)], i / 2, i % 2);
        MarkOnChange(noteChecks_[static_cast<size_t>(i)]);
    }
    auto* formLabel = new QLabel(tr("旧暦の形式(&S)"), notesBox);
    lunarFormList_ = new QComboBox(notesBox);
    lunarFormList_->addItems({tr("旧3/15"), tr("旧三月十五日"), tr("日だけ (15)")});
    formLabel->setBuddy(lunarFormList_);
    notesGrid->addWidget(formLabel, 4, 0);
    notesGrid->addWidget(lunarFormList_, 4, 1);
    top->addWidget(notesBox);

    positionGroup_ = AddPositionBox(top, this);

    yearCheck_ = new QCheckBox(tr("年表示に年の干支を添える (2027年 丁未)(&Y)"), this);
    top->addWidget(yearCheck_);
    top->addStretch(1);

    MarkOnChange(drawCheck_);
    MarkOnChange(lunarFormList_);
    MarkOnChange(positionGroup_);
    MarkOnChange(yearCheck_);
}

void CAlmanacPage::LoadControls() {
    drawCheck_->setChecked(a_->draw != 0);
    for (int i = 0; i < kNoteCount; ++i)
        noteChecks_[static_cast<size_t>(i)]->setChecked((a_->notes & (1 << i)) != 0);
    lunarFormList_->setCurrentIndex(a_->lunarDateForm);
    SetGroupIndex(positionGroup_, a_->position);
    yearCheck_->setChecked(a_->yearSexagenary != 0);
    color_ = a_->textColor;
    swatch_->SetColor(color_);
    UpdateFontText(fontField_, a_->font);
}

ExchangeResult CAlmanacPage::SaveControls() {
    a_->draw = drawCheck_->isChecked() ? 1 : 0;
    int32_t notes = 0;
    for (int i = 0; i < kNoteCount; ++i)
        if (noteChecks_[static_cast<size_t>(i)]->isChecked())
            notes |= 1 << i;
    a_->notes = notes;
    a_->lunarDateForm = ComboIndex(lunarFormList_, a_->lunarDateForm);
    a_->position = GroupIndex(positionGroup_, a_->position);
    a_->yearSexagenary = yearCheck_->isChecked() ? 1 : 0;
    a_->textColor = color_;
    return std::nullopt;
}

void CAlmanacPage::activatePage() {
    UpdateFontText(fontField_, a_->font);
    CSettingsPage::activatePage();
}
