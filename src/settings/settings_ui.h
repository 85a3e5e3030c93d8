// The questions the settings dialog puts to the user outside its own widgets: data-exchange
// prompts, the font and colour choosers and the beep. Tests replace them with scripted answers.
#pragma once

#include <optional>

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

class ISettingsUi {
public:
    virtual ~ISettingsUi() = default;
    // A data-exchange prompt: the field's text could not be taken over.
    virtual void ShowPrompt(QWidget* parent, const QString& text) = 0;
    // The font chooser; nothing when the user cancels.
    virtual std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial) = 0;
    // The colour chooser; nothing when the user cancels.
    virtual std::optional<QColor> ChooseColor(QWidget* parent, const QColor& initial) = 0;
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
