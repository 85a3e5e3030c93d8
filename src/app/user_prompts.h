// The questions the window asks the user, behind an interface so that tests can answer them.
#pragma once

#include <QDateTime>
#include <QString>

class QWidget;

enum class SaveChoice { Save, Discard, Cancel };
// What to do with the recovery copy a program left behind; Later keeps it for the next start.
enum class RecoveryChoice { Restore, Discard, Later };

class IUserPrompts {
public:
    virtual ~IUserPrompts() = default;
    // "Save the changes to `title`?" with Yes, No and Cancel.
    virtual SaveChoice AskSaveChanges(QWidget* parent, const QString& title) = 0;
    // A file to open or to save to; empty when cancelled.
    virtual QString GetOpenFileName(QWidget* parent, const QString& caption,
                                    const QString& filter) = 0;
    // `selectedFilter`, when given, starts the dialog on that filter and gets the one chosen.
    virtual QString GetSaveFileName(QWidget* parent, const QString& caption,
                                    const QString& suggestion, const QString& filter,
                                    QString* selectedFilter = nullptr) = 0;
    virtual void ShowError(QWidget* parent, const QString& message) = 0;
    // "Restore the unsaved changes to `name`, copied at `savedAt`?"
    virtual RecoveryChoice AskRestoreRecovery(QWidget* parent, const QString& name,
                                              const QDateTime& savedAt) = 0;
};

// The real dialogs.
class CDialogPrompts : public IUserPrompts {
public:
    SaveChoice AskSaveChanges(QWidget* parent, const QString& title) override;
    QString GetOpenFileName(QWidget* parent, const QString& caption,
                            const QString& filter) override;
    QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& suggestion,
                            const QString& filter, QString* selectedFilter = nullptr) override;
    void ShowError(QWidget* parent, const QString& message) override;
    RecoveryChoice AskRestoreRecovery(QWidget* parent, const QString& name,
                                      const QDateTime& savedAt) override;
};

// The question of AskRestoreRecovery.
QString RestoreRecoveryQuestion(const QString& name, const QDateTime& savedAt);

// The one place that shows an error to the user: a message box with an OK button.
void ShowError(QWidget* parent, const QString& message);

// The caption of the program's message boxes.
QString MessageCaption();
