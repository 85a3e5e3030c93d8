#include "settings/settings_page.h"

#include <cmath>
#include <limits>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>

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

namespace {

bool IsPlainDecimal(const QString& text) {
    int points = 0, digits = 0;
    for (QChar c : text) {
        if (c == u'.')
            ++points;
        else if (c >= u'0' && c <= u'9')
            ++digits;
        else
            return false;
    }
    return digits > 0 && points <= 1;
}

} // namespace

ExchangeResult ParseFloatField(QLineEdit* edit, float& value) {
    QString text = edit->text().trimmed();
    bool ok = IsPlainDecimal(text);
    double v = ok ? QLocale::c().toDouble(text, &ok) : 0.0;
    if (!ok || !std::isfinite(v) || v > std::numeric_limits<float>::max())
        return ExchangeFailure{edit, PromptNotANumber()};
    value = static_cast<float>(v);
    return std::nullopt;
}

ExchangeResult ParseIntField(QLineEdit* edit, int& value, int low, int high) {
    QString text = edit->text().trimmed();
    bool digits = !text.isEmpty();
    for (QChar c : text)
        digits = digits && c >= u'0' && c <= u'9';
    if (!digits)
        return ExchangeFailure{edit, PromptNotAnInteger()};
    // Too many digits for any count is out of range rather than not a number.
    bool ok = false;
    long long v = text.size() <= 18 ? QLocale::c().toLongLong(text, &ok) : 0;
    if (!ok || v < low || v > high)
        return ExchangeFailure{edit, PromptIntegerRange(low, high)};
    value = static_cast<int>(v);
    return std::nullopt;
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

QColor ToQColor(COLORREF c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

COLORREF ToColorRef(const QColor& c) {
    return static_cast<COLORREF>(c.red()) | (static_cast<COLORREF>(c.green()) << 8) |
           (static_cast<COLORREF>(c.blue()) << 16);
}
