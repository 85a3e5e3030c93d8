// One HTTP request on QNetworkAccessManager, waited for in a local event loop.
#include "sources/http_client.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "document/core_text.h"

// Sends one HTTP request and holds the caller until an answer, a timeout or a cancel. The shorter
// overload wraps its timeout in limits without a cancel check and hands over to the other, which
// does the work with a network manager of its own per call. Timeout and cancel both abort the
// reply, and the abort raises the same finished signal as a normal end, so the local loop has one
// way out and two flags tell why it ended. Other events of the thread run during the wait, so a
// caller's state may have changed on return.
HttpResponse SendHttp(const HttpRequest& request, const Credentials& credentials, int timeoutMs) {
    return SendHttp(request, credentials, FetchLimits{timeoutMs, {}});
}

HttpResponse SendHttp(const HttpRequest& request, const Credentials& credentials,
                      const FetchLimits& limits) {
    const int timeoutMs = limits.timeoutMs;
    HttpResponse response;
    const QUrl url(request.url);
    if (!url.isValid() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        response.error = FormatCoreText(CoreText("Sources", "アドレス「%1」は http か https の"
                                                            "アドレスではありません"),
                                        {request.url.toStdString()});
        return response;
    }
    QNetworkAccessManager manager;
    // A calendar is never fetched from a cache of the system's: the server says what is new.
    manager.setCache(nullptr);
    QNetworkRequest req(url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     QNetworkRequest::NoLessSafeRedirectPolicy);
    req.setMaximumRedirectsAllowed(5);
    req.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("tavucal"));
    for (const auto& [name, value] : request.headers)
        req.setRawHeader(name, value);
    bool offered = false;
    QObject::connect(&manager, &QNetworkAccessManager::authenticationRequired, &manager,
                     [&](QNetworkReply*, QAuthenticator* auth) {
                         // Offered once: a wrong password is an answer (401), not a loop.
                         if (offered || credentials.Empty())
                             return;
                         offered = true;
                         auth->setUser(QString::fromStdString(credentials.user));
                         auth->setPassword(QString::fromStdString(credentials.password));
                     });
    QNetworkReply* reply = manager.sendCustomRequest(req, request.method, request.body);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A cancel check is polled often enough that a button answers at once.
    QTimer poll;
    bool cancelled = false;
    if (limits.cancelled) {
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!cancelled && limits.cancelled()) {
                cancelled = true;
                reply->abort();
            }
        });
        poll.start(50);
    }
    // Started once and not restarted when data arrives, so the limit covers the whole exchange:
    // redirects, login and a slow body included.
    timer.start(timeoutMs);
    // If finished was already signalled, its quit came before the loop ran and had no effect;
    // entering the loop then would wait for the timeout.
    if (!reply->isFinished())
        loop.exec();
    timer.stop();
    poll.stop();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The flags are tested before the status: an aborted reply may already have its status line,
    // and its partial body would otherwise pass for an answer.
    if (cancelled) {
        response.error =
            FormatCoreText(CoreText("Sources", "サーバー %1 への問い合わせを取り消しました"),
                           {url.host().toStdString()});
    } else if (timedOut) {
        response.error =
            FormatCoreText(CoreText("Sources", "サーバー %1 が %2 秒以内に応答しませんでした"),
                           {url.host().toStdString(), std::to_string(timeoutMs / 1000)});
    } else if (!status.isValid()) {
        response.error =
            FormatCoreText(CoreText("Sources", "サーバー %1 に接続できません (%2)"),
                           {url.host().toStdString(), reply->errorString().toStdString()});
    } else {
        // A 401 or 500 is an answer as well: error stays empty and the caller judges the status.
        response.status = status.toInt();
        for (const auto& [name, value] : reply->rawHeaderPairs())
            response.headers[name.toLower()] = value;
        response.body = reply->readAll();
    }
    // Deleted after its headers and body are copied out, and while the manager, its parent, still
    // exists.
    delete reply;
    return response;
}
