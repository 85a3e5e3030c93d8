// The window's refresh of live sources.
#include "app/source_refresh.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QInputDialog>
#include <QLineEdit>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <memory>

#include "document/tavu_calendar_doc.h"
#include "ical/ical_import.h"
#include "sources/calendar_source.h"
#include "sources/secret_store.h"

namespace {

struct SourceRefreshItem {
    CalendarSource source;
    Credentials credentials;
};
struct SourceRefreshResult {
    bool ok = false;
    std::string error;
    SourceFetch fetch;
};

// One source's fetch into what the document keeps of it: the server is asked whether anything
// changed since the last fetch of the same months.
SourceRefreshResult RefreshOneSource(const SourceRefreshItem& item, const MonthWindow& window,
                                     int timeoutMs) {
    SourceRefreshResult result;
    const CalendarSource& source = item.source;
    FetchValidators known;
    if (source.last.fetchedAt != 0 && source.last.year == window.year &&
        source.last.startMonth == window.startMonth)
        known = {source.last.etag, source.last.lastModified};
    FetchedCalendar fetched;
    if (!FetchCalendar(source.url, item.credentials, window, known, fetched, result.error,
                       timeoutMs))
        return result;
    result.fetch = source.last;
    result.fetch.fetchedAt = QDateTime::currentSecsSinceEpoch();
    if (!fetched.notModified) {
        IcalImport import;
        if (!ReadIcal({reinterpret_cast<const uint8_t*>(fetched.text.data()), fetched.text.size()},
                      window, import, result.error))
            return result;
        result.fetch.records.clear();
        for (ImportedDay& day : import.days) {
            const CSpecialDay& r = day.record;
            result.fetch.records.push_back({r.year, r.month, r.day, std::move(day.record.title),
                                            r.textColor, r.backColor, r.once, r.spanDays,
                                            r.ownColors});
        }
        result.fetch.etag = fetched.validators.etag;
        result.fetch.lastModified = fetched.validators.lastModified;
        result.fetch.year = window.year;
        result.fetch.startMonth = window.startMonth;
    }
    result.ok = true;
    return result;
}

QString SourceName(const CalendarSource& source) {
    return source.name.empty() ? QString::fromStdString(source.url)
                               : QString::fromStdString(source.name);
}

std::optional<QString> AskPasswordDialog(QWidget* window, const QString& server,
                                         const QString& user, const QString& note) {
    QString label =
        QCoreApplication::translate("SourceRefresh", "%1 の %2 のパスワード:").arg(server, user);
    if (!note.isEmpty())
        label = note + QStringLiteral("\n\n") + label;
    bool ok = false;
    const QString password =
        QInputDialog::getText(window, QCoreApplication::translate("SourceRefresh", "パスワード"),
                              label, QLineEdit::Password, {}, &ok);
    if (!ok)
        return std::nullopt;
    return password;
}

// What the worker thread shares with the window's thread. Held by both, so that a refresh the
// user cancelled may finish its current request after the window stopped waiting.
struct RefreshJob {
    std::vector<SourceRefreshItem> items;
    MonthWindow window;
    int timeoutMs = 15000;
    std::atomic<bool> cancel{false};
    std::atomic<size_t> done{0};
    std::vector<SourceRefreshResult> results; // written by the worker, read after it finished
};

} // namespace

QString CSourceRefresh::Outcome::Summary() const {
    if (cancelled)
        return QCoreApplication::translate("SourceRefresh",
                                           "オンラインのカレンダーの更新を取り消しました");
    if (!failures.isEmpty())
        return failures.first();
    return QCoreApplication::translate("SourceRefresh",
                                       "オンラインのカレンダーを %1 件更新しました")
        .arg(refreshed);
}

CSourceRefresh::CSourceRefresh(CTavuCalendarDoc& doc, QObject* parent)
    : QObject(parent), askPassword(AskPasswordDialog), doc_(doc) {}

CSourceRefresh::~CSourceRefresh() {
    // A cancelled refresh still waiting for its server: at most one request's timeout.
    for (QThread* worker : workers_) {
        worker->wait();
        delete worker;
    }
}

void CSourceRefresh::Remember(const std::string& url, const std::string& user,
                              const std::string& password) {
    sessionPasswords_[{SecretServerKey(url), user}] = password;
}

void CSourceRefresh::Forget(const std::string& url, const std::string& user) {
    sessionPasswords_.erase({SecretServerKey(url), user});
}

std::optional<std::string> CSourceRefresh::PasswordFor(QWidget* window, const std::string& url,
                                                       const std::string& user,
                                                       QString* storeNote) {
    const auto key = std::make_pair(SecretServerKey(url), user);
    if (const auto it = sessionPasswords_.find(key); it != sessionPasswords_.end())
        return it->second;
    const SecretResult kept = LookUpSecret(url, user);
    if (kept.Ok())
        return kept.password;
    // No store, or nothing in it: asked, and kept for this session only.
    const QString note =
        kept.status == SecretStatus::kNotFound ? QString() : QString::fromStdString(kept.message);
    if (storeNote)
        *storeNote = note;
    if (!askPassword)
        return std::nullopt;
    const std::optional<QString> asked =
        askPassword(window, QString::fromStdString(key.first), QString::fromStdString(user), note);
    if (!asked)
        return std::nullopt;
    sessionPasswords_[key] = asked->toStdString();
    return asked->toStdString();
}

CSourceRefresh::Outcome CSourceRefresh::Refresh(QWidget* window) {
    std::vector<size_t> all(doc_.Sources().size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    return Refresh(window, all);
}

CSourceRefresh::Outcome CSourceRefresh::Refresh(QWidget* window, const std::vector<size_t>& which) {
    std::vector<CalendarSource> sources = doc_.Sources();
    std::vector<bool> fetched;
    Outcome outcome = Fetch(window, sources, which, &fetched);
    // The progress dialog is modal, so the sources cannot have changed meanwhile; each is
    // matched by its address all the same.
    const std::vector<CalendarSource>& now = doc_.Sources();
    for (size_t i = 0; i < sources.size() && i < now.size(); ++i)
        if (fetched[i] && now[i].url == sources[i].url)
            doc_.SetSourceFetch(i, std::move(sources[i].last));
    emit finished(outcome.Summary());
    return outcome;
}

CSourceRefresh::Outcome CSourceRefresh::Fetch(QWidget* window, std::vector<CalendarSource>& sources,
                                              const std::vector<size_t>& which,
                                              std::vector<bool>* fetched) {
    Outcome outcome;
    if (fetched)
        fetched->assign(sources.size(), false);
    // Cancelled refreshes whose request has ended since.
    std::erase_if(workers_, [](QThread* worker) {
        if (!worker->isFinished())
            return false;
        worker->wait();
        delete worker;
        return true;
    });
    auto job = std::make_shared<RefreshJob>();
    job->window = {doc_.StartYear(), doc_.Settings().startMonth};
    job->timeoutMs = timeoutMs;
    std::vector<size_t> indices;
    for (size_t i : which) {
        if (i >= sources.size())
            continue;
        const CalendarSource& source = sources[i];
        Credentials credentials;
        if (!source.user.empty()) {
            const std::optional<std::string> password =
                PasswordFor(window, source.url, source.user);
            if (!password) {
                outcome.failures << QCoreApplication::translate(
                                        "SourceRefresh",
                                        "「%1」: パスワードがないので更新しませんでした")
                                        .arg(SourceName(source));
                continue;
            }
            credentials = {source.user, *password};
        }
        job->items.push_back({source, credentials});
        indices.push_back(i);
    }
    if (job->items.empty())
        return outcome;
    job->results.resize(job->items.size());

    QProgressDialog progress(
        QCoreApplication::translate("SourceRefresh", "オンラインのカレンダーを更新しています..."),
        QCoreApplication::translate("SourceRefresh", "キャンセル"), 0,
        static_cast<int>(job->items.size()), window);
    progress.setObjectName(QStringLiteral("sourceRefreshProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    progress.setAutoReset(false);
    progress.setValue(0);
    // The fetches wait for their servers on a thread of their own (QtNetwork there runs its own
    // event loop), so the window keeps answering.
    QThread* worker = QThread::create([job] {
        for (size_t i = 0; i < job->items.size() && !job->cancel; ++i) {
            job->results[i] = RefreshOneSource(job->items[i], job->window, job->timeoutMs);
            job->done = i + 1;
        }
    });
    QEventLoop loop;
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    const auto stop = [&] {
        job->cancel = true;
        loop.quit();
    };
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, stop);
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &progress, [&] {
        if (progress.wasCanceled())
            stop();
        else
            progress.setValue(static_cast<int>(job->done.load()));
    });
    worker->start();
    tick.start(50);
    loop.exec();
    tick.stop();
    if (job->cancel && !worker->isFinished()) {
        // The current request ends within its timeout; its result is dropped.
        workers_.push_back(worker);
        outcome.cancelled = true;
        return outcome;
    }
    worker->wait();
    delete worker;
    // What finished before a cancel is kept: each source's fetch stands on its own.
    const size_t finishedCount = job->done;
    for (size_t k = 0; k < finishedCount; ++k) {
        SourceRefreshResult& result = job->results[k];
        const CalendarSource& source = job->items[k].source;
        if (!result.ok) {
            // A password given in this session may be the wrong one: asked again next time.
            if (!source.user.empty())
                Forget(source.url, source.user);
            outcome.failures << QCoreApplication::translate("SourceRefresh",
                                                            "「%1」を更新できませんでした: %2")
                                    .arg(SourceName(source), QString::fromStdString(result.error));
            continue;
        }
        sources[indices[k]].last = std::move(result.fetch);
        if (fetched)
            (*fetched)[indices[k]] = true;
        ++outcome.refreshed;
    }
    outcome.cancelled = job->cancel;
    return outcome;
}
