// Refreshing a calendar's live sources from the window: the passwords from the desktop's secret
// store (or asked for, and kept for the session only), the fetches on a worker thread with a
// progress bar and a cancel button, each result put into the document on the window's thread.
//
// A source that fails keeps its last fetch; the outcome names it and says why, for the status
// bar or a message. A refresh is no step of the undo history: the document keeps a newer fetch
// through undo and redo of the user's own edits.
//
// The window's own refreshes (on opening, before printing and exporting, when the page moves to
// months a fetch does not cover) contact only servers this user agreed to: a calendar mailed by
// someone else would otherwise send its addresses and the user's address to servers the user
// never chose. The sources agreed to are kept in the profile; one added, edited or refreshed
// in the online calendars' dialog is agreed to. Others are asked about, once per opened
// calendar. A folder is read on this machine and needs no agreement.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "document/calendar_sources.h"
#include "document/tavu_calendar_doc.h"
#include "sources/http_client.h"

class QWidget;

// Whether fetching `source` contacts a server (an address rather than a folder), so that the
// user's agreement is needed before the window fetches it on its own.
bool NeedsAgreement(const CalendarSource& source);
// Whether this user agreed to `source` (by its kind and address), in the profile.
bool IsAgreedSource(const CalendarSource& source);
// Keeps the user's agreement to each of `sources` that needs one.
void AgreeToSources(const std::vector<CalendarSource>& sources);

// Whether `fetch` covers the page's months from (year, startMonth), `months` of them (a fetch
// covers twelve; a page of more is covered by its first twelve).
bool FetchCoversPage(const SourceFetch& fetch, int year, int startMonth, int months);

// Whether the password question offers to keep the password in the secret store (not when the
// store cannot take it), and whether the box comes ticked (when the store held the password the
// server refused: the new one takes its place).
enum class PasswordKeep { kNotOffered, kOffered, kTicked };

// A password typed in the question, and whether to keep it in the secret store.
struct PasswordAnswer {
    QString password;
    bool keep = true;
};

class CSourceRefresh : public QObject, public IDocumentObserver {
    Q_OBJECT
public:
    explicit CSourceRefresh(CTavuCalendarDoc& doc, QObject* parent = nullptr);
    ~CSourceRefresh() override;

    struct Outcome {
        int refreshed = 0;    // sources fetched (or unchanged at the server)
        QStringList failures; // one line per source that failed: its name and why
        // What a source reached could not give: "name: an event that could not be read, ...".
        QStringList warnings;
        bool cancelled = false;
        int notFetched = 0; // sources the user did not agree to have fetched now
        // One line for the status bar: how many were refreshed, or every failure.
        QString Summary() const;
    };

    // Every source of the calendar (or those of `which`, by index), over `window`. Runs a local
    // event loop until done: the window keeps painting and the progress dialog can cancel.
    // No agreement is asked for: the caller (the dialog's "refresh now") is the user's asking.
    // A password the server refuses is asked for again there and then, and that source tried
    // once more.
    Outcome Refresh(QWidget* window);
    Outcome Refresh(QWidget* window, const std::vector<size_t>& which);
    // The window's own refresh: every source (or, `lackingOnly`, those whose last fetch does not
    // cover the page and that were not tried for these months in vain), but only those the user
    // agreed to. Sources never agreed to are asked about first, once per opened calendar; those
    // declined keep their last fetch while the calendar is open, and the outcome counts them.
    Outcome RefreshAutomatically(QWidget* window, bool lackingOnly = false);
    // The sources the page lacks: their last fetch does not cover its months, they were not
    // declined and not tried for these months in vain.
    std::vector<size_t> LackingSources() const;
    // A calendar was opened or begun: questions are asked anew, failures may be tried again.
    void NewDocument();
    // The same into `sources` rather than the calendar: the last fetch of each of `which` that
    // could be fetched is replaced (`fetched` marks them). For a source about to be added, so
    // that adding it with its events is one step.
    Outcome Fetch(QWidget* window, std::vector<CalendarSource>& sources,
                  const std::vector<size_t>& which, std::vector<bool>* fetched = nullptr,
                  std::vector<int32_t>* foundKinds = nullptr);

    // The password for `user` at the server of `url`: one given in this session, else the
    // secret store's, else asked for (askPassword). Empty optional when the user declined.
    // `storeNote` gets why the secret store could not help, when it could not.
    // `keep` (when given) says whether a password just typed is to go to the secret store once the
    // server took it.
    std::optional<std::string> PasswordFor(QWidget* window, const std::string& url,
                                           const std::string& user, QString* storeNote = nullptr,
                                           bool* keep = nullptr);
    // Keeps a password for the session only (in memory; never written anywhere).
    void Remember(const std::string& url, const std::string& user, const std::string& password);
    // Forgets a session password (after the server refused it).
    void Forget(const std::string& url, const std::string& user);

    // Asks for the password of `user` at `server`; `note` says why it is asked (the server's
    // answer, or why the secret store could not help); `keep` says whether it offers to keep it
    // in the secret store. PasswordDialog by default; tests answer it.
    std::function<std::optional<PasswordAnswer>(QWidget*, const QString& server,
                                                const QString& user, const QString& note,
                                                PasswordKeep keep)>
        askPassword;
    static std::optional<PasswordAnswer> PasswordDialog(QWidget* window, const QString& server,
                                                        const QString& user, const QString& note,
                                                        PasswordKeep keep);
    // Asks whether to fetch `sources` of the calendar named `calendar`, which the user never
    // agreed to: true to fetch them. ConsentQuestion by default.
    std::function<bool(QWidget*, const QString& calendar, const std::vector<CalendarSource>&)>
        askConsent;
    static bool ConsentQuestion(QWidget* window, const QString& calendar,
                                const std::vector<CalendarSource>& sources);
    // How long one request may take before its server is given up (ms).
    int timeoutMs = 15000;

    void onDocumentUpdate(CTavuCalendarDoc& doc, UpdateHint hint) override;

signals:
    // After every refresh, with Outcome::Summary: the main window shows it in its status bar.
    void finished(const QString& summary);
    // The page shows months that some sources' last fetches do not cover (LackingSources).
    void pageLacksFetches();

private:
    Outcome RefreshSome(QWidget* window, const std::vector<size_t>& which, int notFetched);
    Outcome FetchInto(QWidget* window, std::vector<CalendarSource>& sources,
                      const std::vector<size_t>& which, std::vector<bool>* fetched,
                      std::vector<int32_t>* foundKinds, bool askAgain);
    // Declined in this calendar's question and not agreed to since.
    bool Declined(const CalendarSource& source) const;
    // After the document changed: whether the page now lacks fetches, once the change is done.
    void ScheduleCoverageCheck();
    // Runs the job's fetches on a worker thread behind a progress dialog until they are done or
    // cancelled.
    struct Job;
    void RunJob(QWidget* window, const std::shared_ptr<Job>& job);
    // The job's sources whose server refused the password: asked for again (once per server and
    // user) and tried once more; their results replace the first ones.
    void RetryRefusedLogins(QWidget* window, Job& job);

    CTavuCalendarDoc& doc_;
    std::map<std::pair<std::string, std::string>, std::string> sessionPasswords_;
    bool busy_ = false;      // a refresh is waiting for its servers
    bool automatic_ = false; // the window's own refresh is under way (its question may be open)
    // Of the calendar open now: whether the question was asked, the sources declined (kind and
    // address), and the sources not reached (failed, cancelled, no password given) for the
    // months (address, year, first month): the page's check does not try those again.
    bool consentAsked_ = false;
    std::set<QString> declined_;
    std::set<std::tuple<std::string, int, int>> failedFor_;
    bool checkScheduled_ = false;
};
