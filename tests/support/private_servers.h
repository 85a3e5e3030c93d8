// Servers of the tests' own on loopback: a CalDAV server (Radicale or Xandikos) or a plain HTTP
// server, each started in a temporary folder on a free port and stopped by its process id.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

// A port no one listens on now (the kernel's choice for a socket bound to port 0).
inline int FreeLoopbackPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t n = sizeof a;
    // 0 (no port) when the socket cannot be had: the server's start then fails and says so.
    const bool bound = s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                       ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0;
    if (s >= 0)
        ::close(s);
    return bound ? ntohs(a.sin_port) : 0;
}

inline bool Accepts(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

// A server process of the test's own: started on a free loopback port, stopped by its pid.
class PrivateServer {
public:
    enum class Kind { kRadicale, kXandikos, kPlainHttp };

    // `prepare` runs on the server's folder before it starts (to lay out its storage).
    explicit PrivateServer(Kind kind, const std::function<void(const QString&)>& prepare = {})
        : kind_(kind), port_(FreeLoopbackPort()) {
        const QString root = dir_.path();
        if (prepare)
            prepare(root);
        QStringList arguments;
        QString program;
        if (kind == Kind::kRadicale) {
            QFile users(root + "/users");
            users.open(QIODevice::WriteOnly);
            users.write("alice:secret\n");
            users.close();
            QFile config(root + "/config");
            config.open(QIODevice::WriteOnly);
            config.write(QString("[server]\nhosts = 127.0.0.1:%1\n"
                                 "[auth]\ntype = htpasswd\nhtpasswd_filename = %2/users\n"
                                 "htpasswd_encryption = plain\n"
                                 "[rights]\ntype = owner_only\n"
                                 "[storage]\nfilesystem_folder = %2/collections\n"
                                 "[logging]\nlevel = warning\n")
                             .arg(port_)
                             .arg(root)
                             .toUtf8());
            config.close();
            program = "/usr/bin/radicale";
            arguments = {"--config", root + "/config"};
        } else if (kind == Kind::kXandikos) {
            program = "/usr/bin/xandikos";
            arguments = {"-d",        root + "/dav", "--defaults",          "-l",
                         "127.0.0.1", "-p",          QString::number(port_)};
        } else {
            QDir().mkpath(root + "/www");
            program = "/usr/bin/python3";
            arguments = {"-m",          "http.server",         "--bind", "127.0.0.1", "--directory",
                         root + "/www", QString::number(port_)};
        }
        process_.setProgram(program);
        process_.setArguments(arguments);
        // The server's own log stays in its folder.
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.setStandardOutputFile(root + "/server.log");
        process_.start();
        EXPECT_TRUE(process_.waitForStarted(5000)) << program.toStdString();
        for (int i = 0; i < 100 && !Accepts(port_); ++i)
            QThread::msleep(50);
        EXPECT_TRUE(Accepts(port_)) << program.toStdString() << " does not listen";
    }

    ~PrivateServer() {
        const qint64 pid = process_.processId();
        if (pid > 0) {
            ::kill(static_cast<pid_t>(pid), SIGTERM);
            if (!process_.waitForFinished(3000))
                ::kill(static_cast<pid_t>(pid), SIGKILL);
            process_.waitForFinished(3000);
        }
    }

    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // The folder a plain HTTP server serves.
    QString WebRoot() const { return dir_.path() + "/www"; }
    // What the server wrote of its requests (a plain HTTP server logs each one).
    QString Log() const {
        QFile f(dir_.path() + "/server.log");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // One request by curl, an independent client: the HTTP status.
    int Curl(const QStringList& arguments) const {
        QProcess curl;
        QStringList all = {"-s", "-o", "/dev/null", "-w", "%{http_code}"};
        if (kind_ == Kind::kRadicale)
            all << "-u"
                << "alice:secret";
        curl.start("curl", all + arguments);
        curl.waitForFinished(10000);
        return curl.readAllStandardOutput().toInt();
    }
    int MakeCalendar(const std::string& path) const {
        return Curl({"-X", "MKCALENDAR", QString::fromStdString(Url(path))});
    }
    int Put(const std::string& path, const std::string& ics) const {
        QFile f(dir_.path() + "/put.ics");
        f.open(QIODevice::WriteOnly);
        f.write(ics.data(), static_cast<qint64>(ics.size()));
        f.close();
        return Curl({"-T", f.fileName(), "-H", "Content-Type: text/calendar; charset=utf-8",
                     QString::fromStdString(Url(path))});
    }

private:
    Kind kind_;
    QTemporaryDir dir_;
    int port_;
    QProcess process_;
};
