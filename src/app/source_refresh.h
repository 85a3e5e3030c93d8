// Refreshing a calendar's live sources from the window: the passwords from the desktop's secret
// store (or asked for, and kept for the session only), the fetches on a worker thread with a
// progress bar and a cancel button, each result put into the document on the window's thread.
//
// A source that fails keeps its last fetch; the outcome names it and says why, for the status
// bar or a message. A refresh is no step of the undo history: the document keeps a newer fetch
// through undo and redo of the user's own edits.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/calendar_sources.h"
#include "sources/http_client.h"

class CTavuCalendarDoc;
class QWidget;

class CSourceRefresh : public QObject {
    Q_OBJECT
public:
    explicit CSourceRefresh(CTavuCalendarDoc& doc, QObject* parent = nullptr);

    struct Outcome {
        int refreshed = 0;    // sources fetched (or unchanged at the server)
        QStringList failures; // one line per source that failed: its name and why
        // What a source reached could not give: "name: an event that could not be read, ...".
        QStringList warnings;
        bool cancelled = false;
        // One line for the status bar: how many were refreshed, or every failure.
        QString Summary() const;
    };

    // Every source of the calendar (or those of `which`, by index), over `window`. Runs a local
    // event loop until done: the window keeps painting and the progress dialog can cancel.
    Outcome Refresh(QWidget* window);
    Outcome Refresh(QWidget* window, const std::vector<size_t>& which);
    // The same into `sources` rather than the calendar: the last fetch of each of `which` that
    // could be fetched is replaced (`fetched` marks them). For a source about to be added, so
    // that adding it with its events is one step.
    Outcome Fetch(QWidget* window, std::vector<CalendarSource>& sources,
                  const std::vector<size_t>& which, std::vector<bool>* fetched = nullptr,
                  std::vector<int32_t>* foundKinds = nullptr);

    // The password for `user` at the server of `url`: one given in this session, else the
    // secret store's, else asked for (askPassword). Empty optional when the user declined.
    // `storeNote` gets why the secret store could not help, when it could not.
    std::optional<std::string> PasswordFor(QWidget* window, const std::string& url,
                                           const std::string& user, QString* storeNote = nullptr);
    // Keeps a password for the session only (in memory; never written anywhere).
    void Remember(const std::string& url, const std::string& user, const std::string& password);
    // Forgets a session password (after the server refused it).
    void Forget(const std::string& url, const std::string& user);

    // Asks for the password of `user` at `server`; `note` says why it is asked. A dialog by
    // default; tests answer it.
    std::function<std::optional<QString>(QWidget*, const QString& server, const QString& user,
                                         const QString& note)>
        askPassword;
    // How long one request may take before its server is given up (ms).
    int timeoutMs = 15000;

signals:
    // After every refresh, with Outcome::Summary: the main window shows it in its status bar.
    void finished(const QString& summary);

private:
    // Runs the job's fetches on a worker thread behind a progress dialog until they are done or
    // cancelled.
    struct Job;
    void RunJob(QWidget* window, const std::shared_ptr<Job>& job);

    CTavuCalendarDoc& doc_;
    std::map<std::pair<std::string, std::string>, std::string> sessionPasswords_;
    bool busy_ = false; // a refresh is waiting for its servers
};
