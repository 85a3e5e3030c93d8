// HTTP for the calendar sources: one request at a time, answered within a timeout, over TLS where
// the address says https, with basic and digest authentication (QtNetwork).
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <string>

// A user name and password for a server; never stored in a calendar file.
struct Credentials {
    std::string user;
    std::string password;
    bool Empty() const { return user.empty() && password.empty(); }
};

struct HttpRequest {
    QByteArray method = "GET";
    QString url;
    std::map<QByteArray, QByteArray> headers;
    QByteArray body;
};

struct HttpResponse {
    int status = 0;                           // 0: no answer (see error)
    std::map<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
    std::string error; // why there is no answer, in the words the user reads
    QByteArray Header(const QByteArray& lowerName) const {
        const auto it = headers.find(lowerName);
        return it == headers.end() ? QByteArray() : it->second;
    }
};

// How long a request may take, and a check polled while it runs: true gives it up at once
// (a cancel button), with a message.
struct FetchLimits {
    int timeoutMs = 15000;
    std::function<bool()> cancelled;
};

// Sends `request` and waits for the whole answer, at most `timeoutMs` (a server that accepts and
// never answers is given up, with a message). Redirects within the same scheme or to https are
// followed; the credentials are offered when the server asks for them, once. Needs a Qt
// application object.
HttpResponse SendHttp(const HttpRequest& request, const Credentials& credentials,
                      int timeoutMs = 10000);
HttpResponse SendHttp(const HttpRequest& request, const Credentials& credentials,
                      const FetchLimits& limits);
