// The press PDF's dialog and commands of the window.
#include "app/press_export_dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "render/path_text.h"
#include "render/preflight.h"
#include "view/user_prompts.h"

CPressExportDialog::CPressExportDialog(QWidget* parent)
    : QDialog(parent), bleed_(new QDoubleSpinBox(this)), standard_(new QComboBox(this)) {
    setWindowTitle(tr("入稿用 PDF"));
    bleed_->setObjectName(QStringLiteral("bleed"));
    bleed_->setRange(0, kMaxBleedMm);
    bleed_->setDecimals(1);
    bleed_->setSingleStep(0.5);
    bleed_->setSuffix(QStringLiteral(" mm"));
    bleed_->setValue(kDefaultBleedMm);
    standard_->setObjectName(QStringLiteral("standard"));
    standard_->addItem(tr("なし (RGB、Qt の PDF)"), static_cast<int>(PdfStandard::kNone));
    standard_->addItem(tr("PDF/X-1a (CMYK、透明なし)"), static_cast<int>(PdfStandard::kX1a));
    standard_->addItem(tr("PDF/X-4 (CMYK)"), static_cast<int>(PdfStandard::kX4));
    auto* form = new QFormLayout;
    form->addRow(tr("塗り足し(&B):"), bleed_);
    form->addRow(tr("PDF/X(&X):"), standard_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

PressSettings CPressExportDialog::Settings() const {
    PressSettings s;
    s.bleedMm = bleed_->value();
    s.standard = static_cast<PdfStandard>(standard_->currentData().toInt());
    return s;
}

bool ExportPressPdfFromWindow(QWidget* window, IUserPrompts& prompts, const CTavuCalendarDoc& doc,
                              const QString& suggestedPath) {
    QString selected = QStringLiteral("PDF (*.pdf)");
    QString path = prompts.GetSaveFileName(
        window, QCoreApplication::translate("Press", "入稿用 PDF に書き出し"), suggestedPath,
        selected, &selected);
    if (path.isEmpty())
        return false;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QLatin1String(".pdf");
    CPressExportDialog dialog(window);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    std::string error;
    if (!ExportPressPdf(doc, QStringToPath(path), dialog.Settings(), error)) {
        prompts.ShowError(
            window,
            QCoreApplication::translate("Press", "「%1」に書き出せませんでした。").arg(path) +
                QLatin1Char('\n') + QString::fromStdString(error));
        return false;
    }
    PreflightReport report;
    if (Preflight(path, report, error))
        prompts.ShowInformation(
            window, QCoreApplication::translate("Press", "「%1」に書き出しました。入稿前の検査:")
                            .arg(path) +
                        QLatin1Char('\n') + PreflightText(report));
    else
        prompts.ShowError(window, QString::fromStdString(error));
    return true;
}

bool PreflightFromWindow(QWidget* window, IUserPrompts& prompts) {
    const QString path =
        prompts.GetOpenFileName(window, QCoreApplication::translate("Press", "入稿前の検査"),
                                QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return false;
    PreflightReport report;
    std::string error;
    if (!Preflight(path, report, error)) {
        prompts.ShowError(window, QString::fromStdString(error));
        return false;
    }
    prompts.ShowInformation(window, PreflightText(report));
    return true;
}
