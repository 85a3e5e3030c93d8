#include "settings/preference_sheet.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "document/tavu_calender_doc.h"

CPreferenceSheet::CPreferenceSheet(const QString& caption, QWidget* parent, int) : QDialog(parent) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    layout->addWidget(tabs_);
    buttons_ = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CPreferenceSheet::~CPreferenceSheet() = default;

bool RunPreferenceSheet(QWidget* parent, CTavuCalenderDoc& doc) {
    CPreferenceSheet sheet(QStringLiteral("カレンダーの設定"), parent, 0);
    sheet.document = &doc;
    return sheet.exec() == QDialog::Accepted;
}
