// The dialog of 「オンラインのカレンダー…」: the calendar's live sources (CalDAV calendars,
// subscription addresses, vdir folders), to add, edit, remove and refresh. Each change is one
// step of the undo history; the servers' passwords go to the desktop's secret store when the
// user asks for it, and otherwise stay in memory for the session, never in the calendar file.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "app/source_refresh.h"
#include "document/calendar_sources.h"
#include "sources/calendar_source.h"

class CEditHistory;
class CTavuCalendarDoc;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// The list and category choosers every source row and form uses.
struct SourceChoices {
    QStringList categories; // the calendar's category names, in order
};

// Adding a CalDAV account: the server, the user name and password, then the account's calendars
// (found on the server) to choose, each shown as events or holidays in a category.
class CCalDavAccountDialog : public QDialog {
    Q_OBJECT
public:
    CCalDavAccountDialog(const SourceChoices& choices, QWidget* parent = nullptr);

    // Finds the calendars; FindCalDavCalendars by default.
    std::function<bool(const std::string& url, const Credentials&, std::vector<CalDavCalendar>&,
                       std::string& error)>
        findCalendars;

    // Asks the server for the account's calendars and lists them; false with the reason shown.
    bool FindCalendars();
    // The calendars checked, as sources (no fetch yet).
    std::vector<CalendarSource> Chosen() const;
    Credentials GivenCredentials() const;
    std::string ServerUrl() const;
    bool KeepPassword() const;

    QLineEdit* server = nullptr;
    QLineEdit* user = nullptr;
    QLineEdit* password = nullptr;
    QCheckBox* keep = nullptr;
    QTreeWidget* calendars = nullptr; // one checkable row per calendar; columns below
    QLabel* message = nullptr;
    enum Column { kNameColumn, kTargetColumn, kCategoryColumn };

private:
    void UpdateOk();
    SourceChoices choices_;
    std::vector<CalDavCalendar> found_;
    QPushButton* find_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// One source's form: a subscription address, a folder, or (editing) any source.
class CSourceEditDialog : public QDialog {
    Q_OBJECT
public:
    CSourceEditDialog(const CalendarSource& source, const SourceChoices& choices,
                      QWidget* parent = nullptr);
    CalendarSource Edited() const;
    // The password typed (empty: none given, keep what there is).
    std::string GivenPassword() const;
    bool KeepPassword() const;

    QLineEdit* name = nullptr;
    QLineEdit* address = nullptr;
    QLineEdit* user = nullptr;
    QLineEdit* password = nullptr;
    QCheckBox* keep = nullptr;
    QComboBox* target = nullptr;
    QComboBox* category = nullptr;

private:
    CalendarSource source_;
};

class CSourcesDialog : public QDialog {
    Q_OBJECT
public:
    CSourcesDialog(CTavuCalendarDoc& doc, CEditHistory& history, CSourceRefresh& refresh,
                   QWidget* parent = nullptr);

    // The commands behind the buttons, for the buttons and for tests.
    void AddAccount();
    void AddSubscription();
    void AddFolder();
    void EditCurrent();
    void RemoveCurrent();
    void RefreshNow();

    // The dialogs the commands open; the real ones by default. Tests answer them.
    std::function<bool(CCalDavAccountDialog&)> runAccountDialog;
    std::function<bool(CSourceEditDialog&)> runEditDialog;
    // The folder of a vdir; a folder chooser by default.
    std::function<QString(QWidget*)> chooseFolder;

    QTreeWidget* list = nullptr; // one row per source; columns below
    QLabel* status = nullptr;    // the last refresh's outcome
    enum Column { kNameColumn, kKindColumn, kTargetColumn, kCategoryColumn, kStateColumn };

private:
    void Fill();
    SourceChoices Choices() const;
    // The sources set anew as one step of the history named `step`.
    void Apply(const QString& step, std::vector<CalendarSource> sources);
    // The password given for `url` and `user`: to the secret store when asked and possible,
    // otherwise for this session only; a store that could not take it is said so.
    void KeepGivenPassword(const std::string& url, const std::string& user,
                           const std::string& password, bool keep);
    void AddAndRefresh(const QString& step, std::vector<CalendarSource> added);
    // The refresh's outcome in the status line, after what the secret store could not do.
    void ShowOutcome(const CSourceRefresh::Outcome& outcome);

    CTavuCalendarDoc& doc_;
    CEditHistory& history_;
    CSourceRefresh& refresh_;
    QPushButton* edit_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* refreshButton_ = nullptr;
    QString passwordNote_; // why a password given could not be kept, until shown
};
