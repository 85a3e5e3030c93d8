// The window's refresh of live sources.
#include "app/source_refresh.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QInputDialog>
#include <QLineEdit>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <memory>

#include "document/tavu_calendar_doc.h"
#include "sources/secret_store.h"
#include "sources/source_refresh.h"

namespace {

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

} // namespace

// What the worker thread shares with the window's thread.
struct CSourceRefresh::Job {
    struct Item {
        CalendarSource source;
        Credentials credentials;
        SourceRefreshResult result;
        SourceFetch fetch;
        int32_t foundKind = kSourceAsk;
    };
    std::vector<Item> items;
    MonthWindow window;
    int timeoutMs = 15000;
    std::atomic<bool> cancel{false};
    std::atomic<size_t> done{0};
};

QString CSourceRefresh::Outcome::Summary() const {
    if (cancelled)
        return QCoreApplication::translate("SourceRefresh",
                                           "オンラインのカレンダーの更新を取り消しました");
    if (!failures.isEmpty())
        return failures.join(QLatin1Char(' '));
    return QCoreApplication::translate("SourceRefresh",
                                       "オンラインのカレンダーを %1 件更新しました")
        .arg(refreshed);
}

CSourceRefresh::CSourceRefresh(CTavuCalendarDoc& doc, QObject* parent)
    : QObject(parent), askPassword(AskPasswordDialog), doc_(doc) {}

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
    if (busy_)
        return {}; // the refresh under way says how it went
    std::vector<CalendarSource> sources = doc_.Sources();
    std::vector<bool> fetched;
    std::vector<int32_t> kinds;
    Outcome outcome = Fetch(window, sources, which, &fetched, &kinds);
    // The progress dialog is modal once it shows, but the window answers in its first moments:
    // a result goes only to the source it was fetched for.
    const std::vector<CalendarSource>& now = doc_.Sources();
    for (size_t i = 0; i < sources.size() && i < now.size(); ++i)
        if (fetched[i] && now[i].url == sources[i].url && now[i].target == sources[i].target)
            doc_.SetSourceFetch(i, std::move(sources[i].last), kinds[i]);
    emit finished(outcome.Summary());
    return outcome;
}

CSourceRefresh::Outcome CSourceRefresh::Fetch(QWidget* window, std::vector<CalendarSource>& sources,
                                              const std::vector<size_t>& which,
                                              std::vector<bool>* fetched,
                                              std::vector<int32_t>* foundKinds) {
    Outcome outcome;
    std::vector<bool> reached(sources.size(), false);
    if (busy_) {
        // A print or an open asked for while a refresh waits for its servers: that one refresh
        // serves both.
        if (fetched)
            *fetched = std::move(reached);
        if (foundKinds)
            foundKinds->assign(sources.size(), kSourceAsk);
        return outcome;
    }
    const struct Busy {
        bool& flag;
        explicit Busy(bool& f) : flag(f) { flag = true; }
        ~Busy() { flag = false; }
    } busy(busy_);
    std::vector<int32_t> kinds(sources.size(), kSourceAsk);
    auto job = std::make_shared<Job>();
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
        Job::Item item;
        item.source = source;
        item.credentials = credentials;
        job->items.push_back(std::move(item));
        indices.push_back(i);
    }
    if (!job->items.empty()) {
        RunJob(window, job);
        // What finished before a cancel is kept: each source's fetch stands on its own.
        for (size_t k = 0; k < job->done; ++k) {
            Job::Item& item = job->items[k];
            const CalendarSource& source = item.source;
            if (item.result.state == SourceRefreshResult::State::kCancelled)
                continue;
            if (!item.result.Reached()) {
                // A password given in this session may be the wrong one: asked again next time.
                if (!source.user.empty())
                    Forget(source.url, source.user);
                outcome.failures << QString::fromStdString(RefreshFailureText(item.result));
                continue;
            }
            sources[indices[k]].last = std::move(item.fetch);
            if (sources[indices[k]].kind == kSourceAsk && item.foundKind != kSourceAsk)
                sources[indices[k]].kind = item.foundKind;
            reached[indices[k]] = true;
            kinds[indices[k]] = item.foundKind;
            for (const std::string& w : item.result.warnings)
                outcome.warnings << QString::fromStdString(item.result.label + ": " + w);
            ++outcome.refreshed;
        }
        outcome.cancelled = job->cancel;
    }
    if (fetched)
        *fetched = std::move(reached);
    if (foundKinds)
        *foundKinds = std::move(kinds);
    return outcome;
}

void CSourceRefresh::RunJob(QWidget* window, const std::shared_ptr<Job>& job) {
    QProgressDialog progress(
        QCoreApplication::translate("SourceRefresh", "オンラインのカレンダーを更新しています..."),
        QCoreApplication::translate("SourceRefresh", "キャンセル"), 0,
        static_cast<int>(job->items.size()), window);
    progress.setObjectName(QStringLiteral("sourceRefreshProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    progress.setAutoReset(false);
    progress.setValue(0);
    // The fetches wait for their servers and read the answers on a thread of their own
    // (QtNetwork runs its own event loop there), so the window keeps answering; the cancel check
    // is polled inside each request, so a cancel ends the wait at once.
    std::unique_ptr<QThread> worker(QThread::create([job] {
        RefreshOptions options;
        options.timeoutMs = job->timeoutMs;
        options.cancelled = [job] { return job->cancel.load(); };
        for (size_t i = 0; i < job->items.size() && !job->cancel; ++i) {
            Job::Item& item = job->items[i];
            options.credentials = [&item](const CalendarSource&) { return item.credentials; };
            item.result =
                FetchSource(item.source, job->window, options, item.fetch, item.foundKind);
            job->done = i + 1;
        }
    }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &progress, [&] {
        // The button's signal, Escape and closing the dialog all end up here.
        if (progress.wasCanceled())
            job->cancel = true;
        else
            progress.setValue(static_cast<int>(job->done.load()));
    });
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&] { job->cancel = true; });
    worker->start();
    tick.start(50);
    if (!worker->isFinished())
        loop.exec();
    tick.stop();
    worker->wait();
}
