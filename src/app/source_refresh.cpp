// The window's refresh of live sources.
#include "app/source_refresh.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <memory>

#include "app/profile.h"
#include "document/tavu_calendar_doc.h"
#include "sources/secret_store.h"
#include "sources/source_refresh.h"

namespace {

QString SourceName(const CalendarSource& source) {
    return source.name.empty() ? QString::fromStdString(source.url)
                               : QString::fromStdString(source.name);
}

// How the profile names a source the user agreed to: its kind and its address. An address whose
// kind was not known yet stands for any kind at that address.
QString AgreementKind(int32_t kind) {
    switch (kind) {
    case kSourceCalDav:
        return QStringLiteral("caldav");
    case kSourceSubscription:
        return QStringLiteral("subscription");
    default:
        return QStringLiteral("address");
    }
}

QString AgreementKey(const CalendarSource& source) {
    return AgreementKind(source.kind) + QLatin1Char(' ') + QString::fromStdString(source.url);
}

QStringList AgreedList() {
    return OpenProfile()->value(QLatin1String(profile::kAgreedSourcesKey)).toStringList();
}

// Sets a flag for as long as it lives.
struct BusyWhile {
    bool& flag;
    explicit BusyWhile(bool& f) : flag(f) { flag = true; }
    ~BusyWhile() { flag = false; }
    BusyWhile(const BusyWhile&) = delete;
    BusyWhile& operator=(const BusyWhile&) = delete;
};

// Months counted from year 0, to compare spans of months across years.
int MonthNumber(int year, int month0) {
    return year * 12 + month0;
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
        bool keepPassword = false; // a password typed now, for the secret store once it works
    };
    std::vector<Item> items;
    MonthWindow window;
    int timeoutMs = 15000;
    std::atomic<bool> cancel{false};
    std::atomic<size_t> done{0};
};

bool NeedsAgreement(const CalendarSource& source) {
    return IsCalendarSource(source.url) && source.url.find("://") != std::string::npos;
}

bool IsAgreedSource(const CalendarSource& source) {
    if (!NeedsAgreement(source))
        return true;
    const QString url = QString::fromStdString(source.url);
    const QString kind = AgreementKind(source.kind);
    const QString any = AgreementKind(kSourceAsk);
    for (const QString& entry : AgreedList()) {
        const qsizetype space = entry.indexOf(QLatin1Char(' '));
        if (space < 0 || QStringView(entry).mid(space + 1) != url)
            continue;
        const QStringView agreedKind = QStringView(entry).left(space);
        if (agreedKind == kind || agreedKind == any || kind == any)
            return true;
    }
    return false;
}

void AgreeToSources(const std::vector<CalendarSource>& sources) {
    QStringList agreed = AgreedList();
    const qsizetype before = agreed.size();
    for (const CalendarSource& source : sources)
        if (NeedsAgreement(source) && !IsAgreedSource(source))
            agreed << AgreementKey(source);
    if (agreed.size() != before)
        OpenProfile()->setValue(QLatin1String(profile::kAgreedSourcesKey), agreed);
}

bool FetchCoversPage(const SourceFetch& fetch, int year, int startMonth, int months) {
    if (fetch.fetchedAt == 0)
        return false;
    const int first = MonthNumber(year, startMonth);
    const int fetched = MonthNumber(fetch.year, fetch.startMonth);
    return fetched <= first && first + std::clamp(months, 1, 12) <= fetched + 12;
}

QString CSourceRefresh::Outcome::Summary() const {
    QString text;
    if (cancelled)
        text = QCoreApplication::translate("SourceRefresh",
                                           "オンラインのカレンダーの更新を取り消しました");
    else if (!failures.isEmpty())
        text = failures.join(QLatin1Char(' '));
    else if (refreshed > 0 || notFetched == 0)
        text = QCoreApplication::translate("SourceRefresh",
                                           "オンラインのカレンダーを %1 件更新しました")
                   .arg(refreshed);
    if (notFetched > 0) {
        const QString skipped =
            QCoreApplication::translate("SourceRefresh",
                                        "%1 件のオンラインのカレンダーは取得しませんでした "
                                        "(前回の取得のまま表示します)")
                .arg(notFetched);
        text = text.isEmpty() ? skipped : text + QLatin1Char(' ') + skipped;
    }
    return text;
}

std::optional<PasswordAnswer> CSourceRefresh::PasswordDialog(QWidget* window, const QString& server,
                                                             const QString& user,
                                                             const QString& note,
                                                             PasswordKeep offer) {
    QDialog dialog(window);
    dialog.setObjectName(QStringLiteral("sourcePassword"));
    dialog.setWindowTitle(QCoreApplication::translate("SourceRefresh", "パスワード"));
    auto* layout = new QVBoxLayout(&dialog);
    if (!note.isEmpty()) {
        auto* why = new QLabel(note, &dialog);
        why->setObjectName(QStringLiteral("note"));
        why->setWordWrap(true);
        layout->addWidget(why);
    }
    layout->addWidget(new QLabel(
        QCoreApplication::translate("SourceRefresh", "%1 の %2 のパスワード:").arg(server, user),
        &dialog));
    auto* password = new QLineEdit(&dialog);
    password->setObjectName(QStringLiteral("password"));
    password->setEchoMode(QLineEdit::Password);
    layout->addWidget(password);
    auto* keep = new QCheckBox(QCoreApplication::translate(
                                   "SourceRefresh", "パスワードをデスクトップの鍵束に保管する(&K)"),
                               &dialog);
    keep->setObjectName(QStringLiteral("keep"));
    const bool offerKeep = offer != PasswordKeep::kNotOffered;
    keep->setChecked(offer == PasswordKeep::kTicked);
    keep->setVisible(offerKeep);
    layout->addWidget(keep);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(420, dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return PasswordAnswer{password->text(), offerKeep && keep->isChecked()};
}

bool CSourceRefresh::ConsentQuestion(QWidget* window, const QString& calendar,
                                     const std::vector<CalendarSource>& sources) {
    QStringList lines;
    for (const CalendarSource& source : sources)
        lines << QStringLiteral("・%1 (%2)")
                     .arg(SourceName(source), QString::fromStdString(source.url));
    QMessageBox box(QMessageBox::Question,
                    QCoreApplication::translate("SourceRefresh", "オンラインのカレンダー"),
                    QCoreApplication::translate(
                        "SourceRefresh",
                        "「%1」には、まだ取得を許していないオンラインのカレンダーがあります。"
                        "取得すると、そのサーバーにカレンダーのアドレスとこのコンピューターの"
                        "アドレスが伝わります。取得しますか?")
                        .arg(calendar),
                    QMessageBox::NoButton, window);
    box.setObjectName(QStringLiteral("sourceConsent"));
    box.setInformativeText(lines.join(QLatin1Char('\n')));
    QPushButton* fetch = box.addButton(QCoreApplication::translate("SourceRefresh", "取得する"),
                                       QMessageBox::AcceptRole);
    fetch->setObjectName(QStringLiteral("fetch"));
    QPushButton* skip = box.addButton(QCoreApplication::translate("SourceRefresh", "取得しない"),
                                      QMessageBox::RejectRole);
    skip->setObjectName(QStringLiteral("skip"));
    // Nothing is sent unless the user says so: Enter and Escape both decline.
    box.setDefaultButton(skip);
    box.setEscapeButton(skip);
    box.exec();
    return box.clickedButton() == fetch;
}

CSourceRefresh::CSourceRefresh(CTavuCalendarDoc& doc, QObject* parent)
    : QObject(parent), askPassword(PasswordDialog), askConsent(ConsentQuestion), doc_(doc) {
    doc_.AddObserver(this);
}

CSourceRefresh::~CSourceRefresh() {
    doc_.RemoveObserver(this);
}

void CSourceRefresh::onDocumentUpdate(CTavuCalendarDoc&, UpdateHint) {
    ScheduleCoverageCheck();
}

void CSourceRefresh::ScheduleCoverageCheck() {
    if (checkScheduled_ || doc_.Sources().empty())
        return;
    checkScheduled_ = true;
    // Once the change is done (a step may change the start and then the sources), and never
    // inside a refresh: the one under way asks again when it ends.
    QTimer::singleShot(0, this, [this] {
        if (!checkScheduled_)
            return;
        checkScheduled_ = false;
        if (!busy_ && !automatic_ && !LackingSources().empty())
            emit pageLacksFetches();
    });
}

void CSourceRefresh::NewDocument() {
    consentAsked_ = false;
    declined_.clear();
    failedFor_.clear();
    checkScheduled_ = false;
}

bool CSourceRefresh::Declined(const CalendarSource& source) const {
    // One agreed to since (in the dialog) is fetched after all.
    return !declined_.empty() && declined_.count(AgreementKey(source)) && !IsAgreedSource(source);
}

std::vector<size_t> CSourceRefresh::LackingSources() const {
    std::vector<size_t> lacking;
    const int year = doc_.StartYear();
    const int start = doc_.Settings().startMonth;
    const int months = doc_.Settings().rows * doc_.Settings().columns;
    const std::vector<CalendarSource>& sources = doc_.Sources();
    for (size_t i = 0; i < sources.size(); ++i) {
        const CalendarSource& source = sources[i];
        if (FetchCoversPage(source.last, year, start, months) || Declined(source) ||
            (!failedFor_.empty() && failedFor_.count({source.url, year, start})))
            continue;
        lacking.push_back(i);
    }
    return lacking;
}

CSourceRefresh::Outcome CSourceRefresh::RefreshAutomatically(QWidget* window, bool lackingOnly) {
    if (busy_ || automatic_)
        return {}; // the refresh under way (or its question) serves this one too
    const BusyWhile busy(automatic_);
    std::vector<size_t> candidates;
    if (lackingOnly) {
        candidates = LackingSources();
    } else {
        for (size_t i = 0; i < doc_.Sources().size(); ++i)
            candidates.push_back(i);
    }
    if (candidates.empty())
        return {};
    std::vector<CalendarSource> unagreed;
    for (size_t i : candidates) {
        const CalendarSource& source = doc_.Sources()[i];
        if (!IsAgreedSource(source) && !Declined(source))
            unagreed.push_back(source);
    }
    if (!unagreed.empty()) {
        // One question per opened calendar: a source it did not name is declined with the rest.
        const bool yes = !consentAsked_ && askConsent &&
                         askConsent(window, QString::fromStdString(doc_.GetTitle()), unagreed);
        consentAsked_ = true;
        if (yes) {
            AgreeToSources(unagreed);
        } else {
            for (const CalendarSource& source : unagreed)
                declined_.insert(AgreementKey(source));
        }
    }
    // The question's event loop may have let the calendar change: the indices are taken anew.
    std::vector<size_t> which;
    int notFetched = 0;
    const std::vector<CalendarSource>& now = doc_.Sources();
    for (size_t i : candidates) {
        if (i >= now.size())
            continue;
        if (Declined(now[i]))
            ++notFetched;
        else
            which.push_back(i);
    }
    return RefreshSome(window, which, notFetched);
}

void CSourceRefresh::Remember(const std::string& url, const std::string& user,
                              const std::string& password) {
    sessionPasswords_[{SecretServerKey(url), user}] = password;
}

void CSourceRefresh::Forget(const std::string& url, const std::string& user) {
    sessionPasswords_.erase({SecretServerKey(url), user});
}

std::optional<std::string> CSourceRefresh::PasswordFor(QWidget* window, const std::string& url,
                                                       const std::string& user, QString* storeNote,
                                                       bool* keep) {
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
    const std::optional<PasswordAnswer> asked =
        askPassword(window, QString::fromStdString(key.first), QString::fromStdString(user), note,
                    kept.status == SecretStatus::kNotFound ? PasswordKeep::kOffered
                                                           : PasswordKeep::kNotOffered);
    if (!asked)
        return std::nullopt;
    if (keep)
        *keep = asked->keep;
    sessionPasswords_[key] = asked->password.toStdString();
    return asked->password.toStdString();
}

CSourceRefresh::Outcome CSourceRefresh::Refresh(QWidget* window) {
    std::vector<size_t> all(doc_.Sources().size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    return Refresh(window, all);
}

CSourceRefresh::Outcome CSourceRefresh::Refresh(QWidget* window, const std::vector<size_t>& which) {
    return RefreshSome(window, which, 0);
}

CSourceRefresh::Outcome
CSourceRefresh::RefreshSome(QWidget* window, const std::vector<size_t>& which, int notFetched) {
    if (busy_)
        return {}; // the refresh under way says how it went
    std::vector<CalendarSource> sources = doc_.Sources();
    std::vector<bool> fetched;
    std::vector<int32_t> kinds;
    Outcome outcome;
    if (!which.empty())
        outcome = FetchInto(window, sources, which, &fetched, &kinds, true);
    else
        fetched.assign(sources.size(), false);
    outcome.notFetched = notFetched;
    // The progress dialog is modal once it shows, but the window answers in its first moments:
    // a result goes only to the source it was fetched for.
    const std::vector<CalendarSource>& now = doc_.Sources();
    for (size_t i = 0; i < sources.size() && i < now.size(); ++i)
        if (fetched[i] && now[i].url == sources[i].url && now[i].target == sources[i].target)
            doc_.SetSourceFetch(i, std::move(sources[i].last), kinds[i]);
    if (!which.empty() || notFetched > 0)
        emit finished(outcome.Summary());
    // The page may have moved while the servers answered.
    ScheduleCoverageCheck();
    return outcome;
}

CSourceRefresh::Outcome CSourceRefresh::Fetch(QWidget* window, std::vector<CalendarSource>& sources,
                                              const std::vector<size_t>& which,
                                              std::vector<bool>* fetched,
                                              std::vector<int32_t>* foundKinds) {
    return FetchInto(window, sources, which, fetched, foundKinds, false);
}

CSourceRefresh::Outcome CSourceRefresh::FetchInto(QWidget* window,
                                                  std::vector<CalendarSource>& sources,
                                                  const std::vector<size_t>& which,
                                                  std::vector<bool>* fetched,
                                                  std::vector<int32_t>* foundKinds, bool askAgain) {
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
    const BusyWhile busy(busy_);
    std::vector<int32_t> kinds(sources.size(), kSourceAsk);
    auto job = std::make_shared<Job>();
    job->window = {doc_.StartYear(), doc_.Settings().startMonth};
    job->timeoutMs = timeoutMs;
    std::vector<size_t> indices;
    for (size_t i : which) {
        if (i >= sources.size())
            continue;
        const CalendarSource& source = sources[i];
        Job::Item item;
        if (!source.user.empty()) {
            const std::optional<std::string> password =
                PasswordFor(window, source.url, source.user, nullptr, &item.keepPassword);
            if (!password) {
                failedFor_.insert({source.url, job->window.year, job->window.startMonth});
                outcome.failures << QCoreApplication::translate(
                                        "SourceRefresh",
                                        "「%1」: パスワードがないので更新しませんでした")
                                        .arg(SourceName(source));
                continue;
            }
            item.credentials = {source.user, *password};
        }
        item.source = source;
        job->items.push_back(std::move(item));
        indices.push_back(i);
    }
    if (!job->items.empty()) {
        RunJob(window, job);
        if (askAgain && !job->cancel)
            RetryRefusedLogins(window, *job);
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
                // Not tried again for these months on its own: the page's check would otherwise
                // wait for a server that is not there after every change.
                failedFor_.insert({source.url, job->window.year, job->window.startMonth});
                outcome.failures << QString::fromStdString(RefreshFailureText(item.result));
                continue;
            }
            if (item.keepPassword) {
                // Kept only once the server took it: a mistyped password never reaches the store.
                const SecretResult stored =
                    StoreSecret(source.url, source.user, item.credentials.password);
                if (!stored.Ok())
                    outcome.warnings << QCoreApplication::translate(
                                            "SourceRefresh", "パスワードを保管できませんでした: %1")
                                            .arg(QString::fromStdString(stored.message));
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
        // Cancelled is the user's answer for these months: the page's check does not start the
        // same fetch again at once.
        if (outcome.cancelled)
            for (size_t k = 0; k < job->items.size(); ++k)
                if (!reached[indices[k]])
                    failedFor_.insert(
                        {job->items[k].source.url, job->window.year, job->window.startMonth});
    }
    if (fetched)
        *fetched = std::move(reached);
    if (foundKinds)
        *foundKinds = std::move(kinds);
    return outcome;
}

void CSourceRefresh::RetryRefusedLogins(QWidget* window, Job& job) {
    // One question per server and user: every source of that login is tried again with the
    // answer, once.
    std::map<std::pair<std::string, std::string>, std::optional<PasswordAnswer>> answers;
    auto retry = std::make_shared<Job>();
    retry->window = job.window;
    retry->timeoutMs = job.timeoutMs;
    std::vector<size_t> from;
    for (size_t k = 0; k < job.done; ++k) {
        const Job::Item& item = job.items[k];
        if (!item.result.loginRefused || item.source.user.empty())
            continue;
        const auto key = std::make_pair(SecretServerKey(item.source.url), item.source.user);
        auto it = answers.find(key);
        if (it == answers.end()) {
            Forget(item.source.url, item.source.user);
            // The store is offered when it answers at all, ticked when the password refused was
            // its own; the server's answer says why the question comes.
            const SecretResult kept = LookUpSecret(item.source.url, item.source.user);
            const PasswordKeep keep = kept.Ok() ? PasswordKeep::kTicked
                                      : kept.status == SecretStatus::kNotFound
                                          ? PasswordKeep::kOffered
                                          : PasswordKeep::kNotOffered;
            std::optional<PasswordAnswer> asked;
            if (askPassword)
                asked = askPassword(window, QString::fromStdString(key.first),
                                    QString::fromStdString(key.second),
                                    QString::fromStdString(item.result.error), keep);
            it = answers.emplace(key, asked).first;
            if (asked)
                sessionPasswords_[key] = asked->password.toStdString();
        }
        if (!it->second)
            continue; // cancelled: the first answer stands, and says the last fetch stays
        Job::Item again;
        again.source = item.source;
        again.credentials = {item.source.user, it->second->password.toStdString()};
        again.keepPassword = it->second->keep;
        retry->items.push_back(std::move(again));
        from.push_back(k);
    }
    if (retry->items.empty())
        return;
    RunJob(window, retry);
    for (size_t r = 0; r < retry->done; ++r) {
        // A retry given up by a cancel leaves the first answer in place.
        if (retry->items[r].result.state == SourceRefreshResult::State::kCancelled)
            continue;
        job.items[from[r]] = std::move(retry->items[r]);
    }
    if (retry->cancel)
        job.cancel = true;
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
