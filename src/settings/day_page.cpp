#include "settings/day_page.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>

namespace {

TextElementPageLayout DayLayout() {
    TextElementPageLayout layout;
    layout.caption = QCoreApplication::translate("TextElementPage", "日付表示");
    layout.drawText = QCoreApplication::translate("TextElementPage", "日付を描画する(&D)");
    layout.hasHeight = false;
    // Holidays told apart by more than their colour (HolidayCue's order).
    layout.extraListLabel = QCoreApplication::translate("TextElementPage", "祝日の印(&K)");
    layout.extraItems = {QCoreApplication::translate("TextElementPage", "色だけ"),
                         QCoreApplication::translate("TextElementPage", "太字"),
                         QCoreApplication::translate("TextElementPage", "下線"),
                         QCoreApplication::translate("TextElementPage", "丸")};
    return layout;
}

} // namespace

CDayPage::CDayPage(QWidget* parent) : CTextElementPage(DayLayout(), parent) {
    auto* box = new QGroupBox(tr("日付の枠"), this);
    auto* column = new QVBoxLayout(box);
    textsCheck_ = new QCheckBox(tr("大きな枠に祝日名と予定を書く(&N)"), box);
    rulesCheck_ = new QCheckBox(tr("書き込み欄に罫線を引く(&R)"), box);
    holidayColorCheck_ = new QCheckBox(tr("予定のある祝日も祝日の色にする(&W)"), box);
    neighboursCheck_ = new QCheckBox(tr("空いた枠に前後の月の日を薄く表示する(&M)"), box);
    sharedCheck_ =
        new QCheckBox(tr("23日と30日、24日と31日を一つの枠に入れ、6段目を作らない(&S)"), box);
    weeksCheck_ = new QCheckBox(tr("左に週番号 (ISO 8601) の列を置く(&I)"), box);
    monthsCheck_ = new QCheckBox(tr("空いた枠に前月と翌月の小さなカレンダーを入れる(&X)"), box);
    for (QCheckBox* check : {textsCheck_, rulesCheck_, holidayColorCheck_, neighboursCheck_,
                             sharedCheck_, weeksCheck_, monthsCheck_}) {
        column->addWidget(check);
        connect(check, &QCheckBox::toggled, this, [this] { SetModified(); });
    }
    if (auto* top = qobject_cast<QBoxLayout*>(layout()))
        top->insertWidget(top->count() - 1, box);
}

void CDayPage::LoadControls() {
    CTextElementPage::LoadControls();
    const QSignalBlocker a(textsCheck_), b(rulesCheck_), c(holidayColorCheck_), d(neighboursCheck_);
    const QSignalBlocker e(sharedCheck_), f(weeksCheck_), g(monthsCheck_);
    neighboursCheck_->setChecked(*cell_.neighbours != 0);
    sharedCheck_->setChecked(*cell_.shared != 0);
    weeksCheck_->setChecked(*cell_.weeks != 0);
    monthsCheck_->setChecked(*cell_.months != 0);
    textsCheck_->setChecked(*cell_.texts != 0);
    rulesCheck_->setChecked(*cell_.rules != 0);
    holidayColorCheck_->setChecked(*cell_.holidayColor != 0);
}

ExchangeResult CDayPage::SaveControls() {
    if (ExchangeResult failed = CTextElementPage::SaveControls())
        return failed;
    *cell_.texts = textsCheck_->isChecked() ? 1 : 0;
    *cell_.rules = rulesCheck_->isChecked() ? 1 : 0;
    *cell_.holidayColor = holidayColorCheck_->isChecked() ? 1 : 0;
    *cell_.neighbours = neighboursCheck_->isChecked() ? 1 : 0;
    *cell_.shared = sharedCheck_->isChecked() ? 1 : 0;
    *cell_.weeks = weeksCheck_->isChecked() ? 1 : 0;
    *cell_.months = monthsCheck_->isChecked() ? 1 : 0;
    return std::nullopt;
}
