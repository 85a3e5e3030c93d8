// The window's press PDF: the dialog of its settings (bleed, PDF/X) and the two commands, the
// export itself and the preflight of a PDF, whose report the window shows.
#pragma once

#include <QDialog>

#include "document/tavu_calendar_doc.h"
#include "render/press_pdf.h"

class QComboBox;
class QDoubleSpinBox;
class QWidget;
class IUserPrompts;

class CPressExportDialog : public QDialog {
    Q_OBJECT
public:
    explicit CPressExportDialog(QWidget* parent = nullptr);
    PressSettings Settings() const;

private:
    QDoubleSpinBox* bleed_;
    QComboBox* standard_;
};

// Asks for the file and the settings, writes the press PDF and shows its preflight report. False
// when the user cancels or the export fails (which the error says).
bool ExportPressPdfFromWindow(QWidget* window, IUserPrompts& prompts, const CTavuCalendarDoc& doc,
                              const QString& suggestedPath);
// Asks for a PDF and shows its preflight report.
bool PreflightFromWindow(QWidget* window, IUserPrompts& prompts);
