// The choosers the settings dialog opens outside its own widgets (font and colour) and the beep.
// Tests replace them with scripted answers; messages go through the prompts interface.
#pragma once

#include <optional>

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

class ISettingsUi {
public:
    virtual ~ISettingsUi() = default;
    // The font chooser; nothing when the user cancels.
    virtual std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial) = 0;
    // The colour chooser; nothing when the user cancels.
    virtual std::optional<QColor> ChooseColor(QWidget* parent, const QColor& initial) = 0;
    // An image file to open, starting at `start`; empty when the user cancels.
    virtual QString ChooseImageFile(QWidget* parent, const QString& caption,
                                    const QString& start) = 0;
    // A folder, starting at `start`; empty when the user cancels.
    virtual QString ChooseFolder(QWidget* parent, const QString& caption, const QString& start) = 0;
    virtual void Beep() = 0;
};

// The one in use: the Qt dialogs unless a test installed its own.
ISettingsUi& SettingsUi();
// Installs `ui` (not owned); nullptr puts the Qt dialogs back.
void SetSettingsUi(ISettingsUi* ui);

// The data-exchange prompts.
QString PromptNotANumber();
QString PromptNotAnInteger();
QString PromptIntegerRange(int low, int high);
