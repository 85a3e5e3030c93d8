#include "settings/color_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "render/qt_color.h"
#include "settings/color_list_ctrl.h"
#include "settings/color_swatch.h"
#include "settings/settings_ui.h"

CColorPage::CColorPage(QWidget* parent) : CSettingsPage(tr("配色"), parent) {
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    list_ = new CColorListCtrl(this);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->horizontalHeader()->setSectionsClickable(false);
    list_->AddColumn(tr("配色対象の項目"), 0);
    list_->AddColumn(tr("文字色"), 1);
    list_->AddColumn(tr("背景色"), 2);
    left->addWidget(list_, 1);
    perWeekdayCheck_ = new QCheckBox(tr("曜日毎に配色を設定する(&E)"), this);
    left->addWidget(perWeekdayCheck_);
    top->addLayout(left, 1);

    auto* box = new QGroupBox(tr("配色"), this);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(tr("文字色"), box), 0, 0);
    textSwatch_ = new CColorSwatch(tr("文字色"), box);
    grid->addWidget(textSwatch_, 1, 0);
    textButton_ = new QPushButton(tr("選択(&F)..."), box);
    grid->addWidget(textButton_, 1, 1);
    grid->addWidget(new QLabel(tr("背景色"), box), 2, 0);
    backSwatch_ = new CColorSwatch(tr("背景色"), box);
    grid->addWidget(backSwatch_, 3, 0);
    backButton_ = new QPushButton(tr("選択(&B)..."), box);
    grid->addWidget(backButton_, 3, 1);
    grid->setRowStretch(4, 1);
    top->addWidget(box);

    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CColorPage::onSelectionChanged);
    connect(textButton_, &QPushButton::clicked, this, [this] { onColorButton(false); });
    connect(backButton_, &QPushButton::clicked, this, [this] { onColorButton(true); });
    connect(perWeekdayCheck_, &QCheckBox::clicked, this, [this](bool checked) {
        s_->perWeekdayColors = checked ? 1 : 0;
        FillColorList(checked);
        SetModified();
    });
}

void CColorPage::LoadControls() {
    perWeekdayCheck_->setChecked(s_->perWeekdayColors != 0);
    FillColorList(s_->perWeekdayColors != 0);
}

ExchangeResult CColorPage::SaveControls() {
    // Every change is stored in the settings as it is made.
    return std::nullopt;
}

void CColorPage::AddColorRow(int index, const QString& name, COLORREF* text, COLORREF* back) {
    list_->SetCellText(index, 0, name);
    list_->SetCellText(index, 1, QString::number(*text));
    list_->SetCellText(index, 2, QString());
    list_->SetCellColor(index, 1, ToQColor(*text));
    list_->SetCellColor(index, 2, back ? ToQColor(*back) : QColor());
    bindings_.push_back({text, back});
}

void CColorPage::FillColorList(bool perWeekday) {
    list_->clearSelection();
    list_->DeleteAllItems();
    bindings_.clear();
    int row = 0;
    AddColorRow(row++, tr("用紙"), &s_->paperBackColor, nullptr);
    AddColorRow(row++, tr("年"), &s_->yearTextColor, &s_->yearBackColor);
    AddColorRow(row++, tr("月"), &s_->monthTextColor, &s_->monthBackColor);
    if (perWeekday) {
        static const char* const kDays[7] = {
            QT_TR_NOOP("月曜"), QT_TR_NOOP("火曜"), QT_TR_NOOP("水曜"), QT_TR_NOOP("木曜"),
            QT_TR_NOOP("金曜"), QT_TR_NOOP("土曜"), QT_TR_NOOP("日曜")};
        for (int d = 0; d < 7; ++d)
            AddColorRow(row++, tr(kDays[d]) + tr("(曜日)"), &s_->weekdayHeaderTextColors[d],
                        &s_->weekdayHeaderBackColors[d]);
        for (int d = 0; d < 7; ++d)
            AddColorRow(row++, tr(kDays[d]) + tr("(日付)"), &s_->weekdayDateTextColors[d],
                        &s_->weekdayDateBackColors[d]);
    } else {
        AddColorRow(row++, tr("平日(曜日)"), &s_->workdayHeaderTextColor,
                    &s_->workdayHeaderBackColor);
        AddColorRow(row++, tr("休日(曜日)"), &s_->holidayHeaderTextColor,
                    &s_->holidayHeaderBackColor);
        AddColorRow(row++, tr("平日(日付)"), &s_->workdayDateTextColor, &s_->workdayDateBackColor);
        AddColorRow(row++, tr("休日(日付)"), &s_->holidayDateTextColor, &s_->holidayDateBackColor);
    }
    AddColorRow(row++, tr("イベント"), &s_->eventTextColor, &s_->eventBackColor);
    AddColorRow(row++, tr("イベント一覧"), &s_->eventListTextColor, &s_->eventListBackColor);
    if (!perWeekday)
        AddColorRow(row++, tr("ユーザー休日"), &s_->userHolidayTextColor,
                    &s_->userHolidayBackColor);
    // No name is cut: the first column is as wide as the longest (or its heading), and the list
    // shows the three columns whole.
    list_->resizeColumnToContents(0);
    int width = 2 * list_->frameWidth() + list_->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < list_->columnCount(); ++c)
        width += list_->columnWidth(c);
    list_->setMinimumWidth(width);
    list_->SelectItems(0, true, true);
    ShowRowColors(0);
}

void CColorPage::ShowRowColors(int row) {
    if (row < 0 || row >= static_cast<int>(bindings_.size()))
        return;
    const RowBinding& binding = bindings_[row];
    textSwatch_->SetColor(*binding.text);
    if (binding.back)
        backSwatch_->SetColor(*binding.back);
    // The paper row has no background to choose.
    backSwatch_->setEnabled(binding.back != nullptr);
    backButton_->setEnabled(binding.back != nullptr);
}

void CColorPage::onSelectionChanged() {
    ShowRowColors(list_->FirstSelected());
}

void CColorPage::onColorButton(bool back) {
    int row = list_->FirstSelected();
    if (row < 0 || row >= static_cast<int>(bindings_.size()))
        return;
    COLORREF* target = back ? bindings_[row].back : bindings_[row].text;
    if (!target)
        return;
    std::optional<QColor> chosen = SettingsUi().ChooseColor(this, ToQColor(*target));
    if (!chosen)
        return;
    SetModified();
    *target = ToColorRef(*chosen);
    (back ? backSwatch_ : textSwatch_)->SetColor(*target);
    list_->SetCellColor(row, back ? 2 : 1, ToQColor(*target));
    if (!back)
        list_->SetCellText(row, 1, QString::number(*target));
}
