#include "settings/settings_page.h"

#include <cmath>
#include <limits>
#include <memory>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QValidator>

#include "settings/settings_ui.h"

CSettingsPage::CSettingsPage(const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(caption) {}

void CSettingsPage::Load() {
    loading_ = true;
    LoadControls();
    loading_ = false;
}

void CSettingsPage::SetModified(bool modified) {
    if (modified_ == modified)
        return;
    modified_ = modified;
    emit modifiedChanged(modified);
}

void CSettingsPage::MarkOnChange(QLineEdit* edit) {
    connect(edit, &QLineEdit::textChanged, this, [this] {
        if (!loading_)
            SetModified();
    });
}

void CSettingsPage::MarkOnChange(QAbstractButton* button) {
    connect(button, &QAbstractButton::clicked, this, [this] { SetModified(); });
}

void CSettingsPage::MarkOnChange(QButtonGroup* group) {
    connect(group, &QButtonGroup::buttonClicked, this, [this] { SetModified(); });
}

void CSettingsPage::MarkOnChange(QComboBox* combo) {
    connect(combo, &QComboBox::activated, this, [this] { SetModified(); });
}

float MmFromDocument(int32_t hundredths) {
    return static_cast<float>(hundredths) * 0.01f;
}

int32_t DocumentFromMm(float mm) {
    double v = std::round(static_cast<double>(mm) * 100.0);
    if (!(v > 0))
        return 0;
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

QString FormatFloat(float value) {
    QString text = QString::number(static_cast<double>(value), 'g', 6);
    // The fields take no exponent: a length of a kilometre or more, or one too small to be kept,
    // shows in plain digits so that leaving the page does not refuse it.
    if (text.contains(u'e'))
        text = QString::number(static_cast<double>(value), 'f', 0);
    return text;
}

QValidator* NewDecimalValidator(QObject* parent) {
    auto* v = new QDoubleValidator(0.0, std::numeric_limits<float>::max(), 1000, parent);
    v->setNotation(QDoubleValidator::StandardNotation);
    // The fields show and take the C form (FormatFloat), never a locale's comma or separators.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    v->setLocale(c);
    return v;
}

QValidator* NewWholeValidator(int low, int high, QObject* parent) {
    auto* v = new QIntValidator(low, high, parent);
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    v->setLocale(c);
    return v;
}

namespace {

bool Accepts(QValidator& validator, QString text) {
    int pos = 0;
    return validator.validate(text, pos) == QValidator::Acceptable;
}

} // namespace

ExchangeResult ParseFloatField(QLineEdit* edit, float& value) {
    const QString text = edit->text().trimmed();
    std::unique_ptr<QValidator> decimal(NewDecimalValidator(nullptr));
    bool ok = Accepts(*decimal, text) && !text.contains(u'+');
    const double v = ok ? QLocale::c().toDouble(text, &ok) : 0.0;
    if (!ok || !std::isfinite(v) || v > std::numeric_limits<float>::max())
        return ExchangeFailure{edit, PromptNotANumber()};
    value = static_cast<float>(v);
    return std::nullopt;
}

ExchangeResult ParseIntField(QLineEdit* edit, int& value, int low, int high) {
    const QString text = edit->text().trimmed();
    std::unique_ptr<QValidator> whole(NewWholeValidator(low, high, nullptr));
    if (Accepts(*whole, text)) {
        value = QLocale::c().toInt(text);
        return std::nullopt;
    }
    // Digits that the range refuses (too many for any count included) are out of range rather
    // than not a number.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(text).hasMatch())
        return ExchangeFailure{edit, PromptNotAnInteger()};
    return ExchangeFailure{edit, PromptIntegerRange(low, high)};
}

void SetGroupIndex(QButtonGroup* group, int index) {
    QAbstractButton* button = group->button(index);
    if (button) {
        button->setChecked(true);
        return;
    }
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

int GroupIndex(const QButtonGroup* group, int current) {
    int id = group->checkedId();
    return id >= 0 ? id : current;
}

int ComboIndex(const QComboBox* combo, int current) {
    int index = combo->currentIndex();
    return index >= 0 ? index : current;
}
