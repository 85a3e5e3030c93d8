// How the program tells the user something or asks: errors, information, questions and the file
// choosers, behind one interface that is handed to whoever needs it, so that tests can answer.
// Every message box carries the one caption "tavu's Calendar".
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class QWidget;

enum class SaveChoice { Save, Discard, Cancel };
// What to do with the recovery copy a program left behind; Later keeps it for the next start.
enum class RecoveryChoice { Restore, Discard, Later };

class IUserPrompts {
public:
    virtual ~IUserPrompts() = default;
    // Something failed or a value was refused.
    virtual void ShowError(QWidget* parent, const QString& message) = 0;
    // Something the user should know; nothing failed.
    virtual void ShowInformation(QWidget* parent, const QString& message) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool AskYesNo(QWidget* parent, const QString& question) = 0;
    // "Save the changes to `title`?" with Yes, No and Cancel.
    virtual SaveChoice AskSaveChanges(QWidget* parent, const QString& title) = 0;
    // A file to open or to save to; empty when cancelled.
    virtual QString GetOpenFileName(QWidget* parent, const QString& caption,
                                    const QString& filter) = 0;
    // `selectedFilter`, when given, starts the dialog on that filter and gets the one chosen. The
    // name returned is settled (SettledSaveName), and replacing the file of that name was asked.
    virtual QString GetSaveFileName(QWidget* parent, const QString& caption,
                                    const QString& suggestion, const QString& filter,
                                    QString* selectedFilter = nullptr) = 0;
    // "Restore the unsaved changes to `name`, copied at `savedAt`?"
    virtual RecoveryChoice AskRestoreRecovery(QWidget* parent, const QString& name,
                                              const QDateTime& savedAt) = 0;
};

// The real dialogs.
class CDialogPrompts : public IUserPrompts {
public:
    void ShowError(QWidget* parent, const QString& message) override;
    void ShowInformation(QWidget* parent, const QString& message) override;
    bool AskYesNo(QWidget* parent, const QString& question) override;
    SaveChoice AskSaveChanges(QWidget* parent, const QString& title) override;
    QString GetOpenFileName(QWidget* parent, const QString& caption,
                            const QString& filter) override;
    QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& suggestion,
                            const QString& filter, QString* selectedFilter = nullptr) override;
    RecoveryChoice AskRestoreRecovery(QWidget* parent, const QString& name,
                                      const QDateTime& savedAt) override;
};

// The suffix of each type of a dialog filter, in order: "PNG (*.png);;SVG (*.svg)" gives png, svg.
QStringList FilterSuffixes(const QString& filter);
// The name a file chosen for saving is written under: a name whose suffix is none of `filter`'s
// types gets the first suffix of `type`, the type chosen (or of the filter's first type when
// `type` has none); "img5.2027" with the SVG type becomes "img5.2027.svg". A folder and an empty
// name stay as they are.
QString SettledSaveName(const QString& path, const QString& filter, const QString& type);

// The question of AskRestoreRecovery.
QString RestoreRecoveryQuestion(const QString& name, const QDateTime& savedAt);

// The caption of every message box of the program.
QString MessageCaption();
