// The common ground of the settings pages: plain values, loaded into the controls and saved back
// from them, the save stopping at the first field whose text cannot be taken over.
#pragma once

#include <cstdint>
#include <optional>

#include <QColor>
#include <QString>
#include <QWidget>

#include "document/calendar_settings.h"

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QObject;
class QValidator;

// The field that refused its text and the prompt to show; the sheet shows it and focuses the field.
struct ExchangeFailure {
    QWidget* field = nullptr;
    QString message;
};
using ExchangeResult = std::optional<ExchangeFailure>;

class CSettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit CSettingsPage(const QString& caption, QWidget* parent = nullptr);

    const QString& Caption() const { return caption_; }

    // Values into the controls.
    void Load();
    // Controls into the values, in the page's exchange order; stops at the first bad field, leaving
    // the values of the later fields as they were.
    virtual ExchangeResult SaveControls() = 0;
    // The page becomes the current tab.
    virtual void activatePage() { Load(); }

    void SetModified(bool modified = true);
    bool IsModified() const { return modified_; }

signals:
    void modifiedChanged(bool modified);

protected:
    virtual void LoadControls() = 0;
    // Marks the page modified on a change the user makes (not while the page loads its controls).
    void MarkOnChange(QLineEdit* edit);
    void MarkOnChange(QAbstractButton* button);
    void MarkOnChange(QButtonGroup* group);
    void MarkOnChange(QComboBox* combo);
    bool Loading() const { return loading_; }

private:
    QString caption_;
    bool modified_ = false;
    bool loading_ = false;
};

// Lengths: the document keeps 0.01 mm, the pages millimetres.
float MmFromDocument(int32_t hundredths);
// Rounds to the nearest 0.01 mm so that a value read from the document comes back unchanged
// (3.33 has no exact float image); clamps to the range of the field.
int32_t DocumentFromMm(float mm);

// Field text <-> value. A float shows in the shortest form of up to six significant digits, never
// with an exponent.
QString FormatFloat(float value);
// The validators of the number fields (CNumberEdit), which the parsers below judge a text with:
// a plain unsigned decimal number (no sign, exponent or group separator, "." as the point
// whatever the locale), and a whole number of low..high.
QValidator* NewDecimalValidator(QObject* parent);
QValidator* NewWholeValidator(int low, int high, QObject* parent);
// Fails for a text the decimal validator does not accept: empty, ".", a second point, a sign, an
// exponent, anything that is not a plain unsigned decimal number.
ExchangeResult ParseFloatField(QLineEdit* edit, float& value);
// Fails for a text that is not a whole number, then for one outside low..high.
ExchangeResult ParseIntField(QLineEdit* edit, int& value, int low, int high);

// Radio groups and drop-down lists: -1 is "none selected".
void SetGroupIndex(QButtonGroup* group, int index);
// The checked index, or `current` when none is checked.
int GroupIndex(const QButtonGroup* group, int current);
int ComboIndex(const QComboBox* combo, int current);
