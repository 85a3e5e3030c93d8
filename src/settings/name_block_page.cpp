#include "settings/name_block_page.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "render/qt_color.h"
#include "settings/color_swatch.h"
#include "settings/font_field.h"
#include "settings/ime_edit.h"
#include "settings/page_rows.h"
#include "settings/settings_ui.h"

CNameBlockPage::CNameBlockPage(QWidget* parent) : CSettingsPage(tr("名入れ"), parent) {
    auto* top = new QVBoxLayout(this);

    auto* linesBox = new QGroupBox(tr("名入れの行 (空の行は詰めます)"), this);
    auto* linesGrid = new QGridLayout(linesBox);
    static const char* const kLineLabels[kNameLineCount] = {
        QT_TR_NOOP("1行目(&1)"), QT_TR_NOOP("2行目(&2)"), QT_TR_NOOP("3行目(&3)"),
        QT_TR_NOOP("4行目(&4)"), QT_TR_NOOP("5行目(&5)"), QT_TR_NOOP("6行目(&6)")};
    for (int i = 0; i < kNameLineCount; ++i) {
        const auto at = static_cast<size_t>(i);
        auto* label = new QLabel(tr(kLineLabels[i]), linesBox);
        auto* edit = new CImeEdit(2, linesBox); // Japanese text: the input method on
        edit->setMaxLength(kMaxLineLength);
        label->setBuddy(edit);
        auto* font = new QLineEdit(linesBox);
        font->setReadOnly(true);
        font->setFocusPolicy(Qt::ClickFocus); // not a tab stop
        // Six buttons of one name: none takes a mnemonic, the line's field has it.
        auto* button = new QPushButton(tr("フォント..."), linesBox);
        linesGrid->addWidget(label, i, 0);
        linesGrid->addWidget(edit, i, 1);
        linesGrid->addWidget(font, i, 2);
        linesGrid->addWidget(button, i, 3);
        lines_[at] = edit;
        fontFields_[at] = font;
        fontButtons_[at] = button;
        MarkOnChange(edit);
        connect(button, &QPushButton::clicked, this, [this, at] {
            FontSpec& spec = b_->lines[at].font;
            if (ChooseElementFont(this, spec))
                UpdateFontText(fontFields_[at], spec);
        });
    }
    linesGrid->setColumnStretch(1, 3);
    linesGrid->setColumnStretch(2, 2);
    top->addWidget(linesBox);

    const ColorRow color = AddColorRow(top, this, tr("文字色"), tr("文字色(&C)..."),
                                       [this]() -> COLORREF& { return color_; });
    swatch_ = color.swatch;
    colorButton_ = color.button;

    auto* row = new QHBoxLayout;
    auto* placeBox = new QGroupBox(tr("位置"), this);
    auto* placeColumn = new QVBoxLayout(placeBox);
    placeGroup_ = new QButtonGroup(this);
    const std::pair<int, const char*> places[] = {
        {kNameBelowGrid, QT_TR_NOOP("グリッドの下 (下の余白)(&B)")},
        {kNameAboveGrid, QT_TR_NOOP("グリッドの上 (上の余白)(&A)")},
        {kNameAtMillimetres, QT_TR_NOOP("用紙の左上からの位置で指定(&M)")}};
    for (const auto& [id, text] : places) {
        auto* radio = new QRadioButton(tr(text), placeBox);
        placeGroup_->addButton(radio, id);
        placeColumn->addWidget(radio);
    }
    auto* sizes = new QGridLayout;
    left_ = AddDecimalRow(sizes, 0, tr("左端から(&X)"), true, placeBox);
    top_ = AddDecimalRow(sizes, 1, tr("グリッドとの間隔(&Y)"), true, placeBox);
    width_ = AddDecimalRow(sizes, 2, tr("幅(&W)"), true, placeBox);
    height_ = AddDecimalRow(sizes, 3, tr("高さ(&H)"), true, placeBox);
    topLabel_ = qobject_cast<QLabel*>(sizes->itemAtPosition(1, 0)->widget());
    placeColumn->addLayout(sizes);
    heightNote_ = new QLabel(tr("高さ 0 mm は余白いっぱい (用紙の端から 2 mm まで)"), placeBox);
    heightNote_->setWordWrap(true);
    placeColumn->addWidget(heightNote_);
    row->addWidget(placeBox, 2);

    auto* alignBox = new QGroupBox(tr("行の揃え"), this);
    auto* alignColumn = new QVBoxLayout(alignBox);
    alignGroup_ = new QButtonGroup(this);
    const std::pair<int, const char*> aligns[] = {{kNameAlignLeft, QT_TR_NOOP("左揃え(&L)")},
                                                  {kNameAlignCenter, QT_TR_NOOP("中央揃え(&E)")},
                                                  {kNameAlignRight, QT_TR_NOOP("右揃え(&R)")}};
    for (const auto& [id, text] : aligns) {
        auto* radio = new QRadioButton(tr(text), alignBox);
        alignGroup_->addButton(radio, id);
        alignColumn->addWidget(radio);
    }
    alignColumn->addStretch(1);
    row->addWidget(alignBox, 1);
    top->addLayout(row);
    top->addStretch(1);

    connect(placeGroup_, &QButtonGroup::idClicked, this, &CNameBlockPage::ShowPlace);
    MarkOnChange(placeGroup_);
    MarkOnChange(alignGroup_);
    for (CNumberEdit* edit : {left_, top_, width_, height_})
        MarkOnChange(edit);
}

void CNameBlockPage::ShowPlace(int place) {
    const bool free = place == kNameAtMillimetres;
    left_->setEnabled(free);
    width_->setEnabled(free);
    topLabel_->setText(free ? tr("上端から(&Y)") : tr("グリッドとの間隔(&Y)"));
    heightNote_->setVisible(!free);
}

void CNameBlockPage::LoadControls() {
    for (int i = 0; i < kNameLineCount; ++i) {
        const NameLine& line = b_->lines[static_cast<size_t>(i)];
        LineEdit(i)->setText(QString::fromStdString(line.text));
        UpdateFontText(FontField(i), line.font);
    }
    color_ = b_->textColor;
    swatch_->SetColor(color_);
    SetGroupIndex(placeGroup_, b_->place);
    SetGroupIndex(alignGroup_, b_->align);
    ShowPlace(b_->place);
    left_->setText(FormatFloat(MmFromDocument(b_->left)));
    top_->setText(FormatFloat(MmFromDocument(b_->top)));
    width_->setText(FormatFloat(MmFromDocument(b_->width)));
    height_->setText(FormatFloat(MmFromDocument(b_->height)));
}

ExchangeResult CNameBlockPage::SaveControls() {
    const int place = GroupIndex(placeGroup_, b_->place);
    // Left and width mean nothing in a margin: there they keep what the block had, whatever the
    // disabled fields hold. The lengths are all judged before any is taken over.
    const bool free = place == kNameAtMillimetres;
    CNumberEdit* const edits[4] = {left_, top_, width_, height_};
    int32_t* const lengths[4] = {&b_->left, &b_->top, &b_->width, &b_->height};
    const bool used[4] = {free, true, free, true};
    float mm[4] = {};
    for (int i = 0; i < 4; ++i)
        if (used[i])
            if (ExchangeResult failed = ParseFloatField(edits[i], mm[i]))
                return failed;
    for (int i = 0; i < 4; ++i)
        if (used[i])
            *lengths[i] = DocumentFromMm(mm[i]);
    for (int i = 0; i < kNameLineCount; ++i)
        b_->lines[static_cast<size_t>(i)].text = LineEdit(i)->text().toStdString();
    b_->textColor = color_;
    b_->place = place;
    b_->align = GroupIndex(alignGroup_, b_->align);
    return std::nullopt;
}
