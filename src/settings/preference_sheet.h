// The modal settings dialog of a calendar: ten pages of one document's settings.
#pragma once

#include <QDialog>

class CTavuCalenderDoc;
class QTabWidget;
class QDialogButtonBox;

class CPreferenceSheet : public QDialog {
    Q_OBJECT
public:
    CPreferenceSheet(const QString& caption, QWidget* parent = nullptr, int selectPage = 0);
    ~CPreferenceSheet() override;

    // The document to edit; set before exec().
    CTavuCalenderDoc* document = nullptr;

    QTabWidget* Tabs() const { return tabs_; }

private:
    QTabWidget* tabs_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

// Opens the sheet modally on `doc`. Apply and OK copy every page into the document and tell the
// views (hint kHintSettingsApplied). True when the sheet was closed with OK.
bool RunPreferenceSheet(QWidget* parent, CTavuCalenderDoc& doc);
