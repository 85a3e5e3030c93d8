// Print servers of the test's own. PrivateCups starts a cupsd on a socket in a temporary folder,
// with file queues whose jobs land as PDF files, and points this process (and the programs it
// starts) at it through CUPS_SERVER; NoPrintServer points them at a socket where nothing listens.
// The system's print server is never asked. Both undo what they set when they go.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <arpa/inet.h>
#include <cups/cups.h>
#include <netinet/in.h>
#include <optional>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace test_cups {

// A paper as a PPD names it, in points.
struct Paper {
    const char* key;
    int width, height;
};

inline const std::vector<Paper>& KnownPapers() {
    static const std::vector<Paper> papers = {
        {"Letter", 612, 792}, {"Legal", 612, 1008}, {"Tabloid", 792, 1224}, {"A4", 595, 842},
        {"A3", 842, 1191},    {"B4", 729, 1032},    {"B5", 516, 729},
    };
    return papers;
}

// Every queue keeps this much of each edge unprintable, in points (about 4.2 mm).
inline constexpr int kMarginPt = 12;

struct Queue {
    QString name;
    QString defaultPaper;
    QStringList papers;     // keys of KnownPapers()
    bool isDefault = false; // the server's default destination
    bool landscape = false; // the queue's default orientation
    bool accepting = true;  // false: the server refuses its jobs
};

// A queue with Letter paper as the server's default, and one with A4 that has no A3 or Tabloid.
inline std::vector<Queue> StandardQueues() {
    return {
        {"Letter_Queue", "Letter", {"Letter", "Legal", "Tabloid", "A4", "A3", "B4", "B5"}, true},
        {"A4_Queue", "A4", {"A4", "Letter", "B5"}},
    };
}

// What cupsd logged of a finished job.
struct Job {
    int id = 0;
    QString queue;
    QString title;
    QString media;
    int pages = 0;
};

// Sets or removes an environment variable for the time it lives, and makes libcups read the
// server again (it keeps the name and the connection once it has them).
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<QByteArray> value) : name_(name) {
        if (qEnvironmentVariableIsSet(name))
            old_ = qgetenv(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
        cupsSetServer(nullptr);
    }
    ~ScopedEnv() {
        if (old_)
            qputenv(name_, *old_);
        else
            qunsetenv(name_);
        cupsSetServer(nullptr);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<QByteArray> old_;
};

// A user's own choice of printer would override the server's default.
class ServerEnv {
public:
    explicit ServerEnv(const QString& socket)
        : server_("CUPS_SERVER", socket.toLocal8Bit()), printer_("PRINTER", std::nullopt),
          lpdest_("LPDEST", std::nullopt) {}

private:
    ScopedEnv server_, printer_, lpdest_;
};

// No print server at all: the socket's folder exists, but nothing listens there.
class NoPrintServer {
public:
    NoPrintServer() : env_(dir_.filePath(QStringLiteral("nothing.sock"))) {}

private:
    QTemporaryDir dir_;
    ServerEnv env_;
};

// A print server that takes connections and never answers: a loopback socket of the test's own
// that listens (the kernel completes each connection) and never reads.
class SilentServer {
public:
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(fd_, 64) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            ADD_FAILURE() << "no loopback socket for the silent server";
        env_.emplace(QStringLiteral("127.0.0.1:%1").arg(ntohs(address.sin_port)));
    }
    ~SilentServer() {
        env_.reset();
        if (fd_ >= 0)
            ::close(fd_);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

private:
    int fd_ = -1;
    std::optional<ServerEnv> env_;
};

// A machine with no print server at all: none named (no CUPS_SERVER, no client.conf in an empty
// configuration folder and home), and none where the system's own would run. That place is the
// machine's (/run/cups and the loopback IPP port), so the program is run through Launcher(): in
// namespaces of its own with an empty /run and a network without any server.
class NoPrintServerAtAll {
public:
    NoPrintServerAtAll()
        : server_("CUPS_SERVER", std::nullopt), printer_("PRINTER", std::nullopt),
          lpdest_("LPDEST", std::nullopt), root_("CUPS_SERVERROOT", QFile::encodeName(dir_.path())),
          home_("HOME", QFile::encodeName(dir_.path())) {}
    // The program and arguments that run `program` there.
    static QStringList Launcher(const QString& program) {
        return {QStringLiteral("unshare"),
                QStringLiteral("-rmn"),
                QStringLiteral("sh"),
                QStringLiteral("-c"),
                QStringLiteral("mount -t tmpfs tmpfs /run && exec \"$0\" \"$@\""),
                program};
    }

private:
    QTemporaryDir dir_;
    ScopedEnv server_, printer_, lpdest_, root_, home_;
};

class PrivateCups {
public:
    PrivateCups() = default;
    ~PrivateCups() { Stop(); }
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // Starts the server with `queues` and points this process at it; false with Error() when it
    // does not come up within ten seconds.
    bool Start(const std::vector<Queue>& queues = StandardQueues()) {
        if (!dir_.isValid())
            return Fail(QStringLiteral("no temporary folder"));
        queues_ = queues;
        // cupsd run by root hands the filters to the user lp: the folders must let it in.
        ::chmod(QFile::encodeName(dir_.path()).constData(), 0755);
        for (const char* sub : {"conf/ppd", "spool", "cache", "state", "log", "out", "tmp"})
            QDir().mkpath(Path(sub));
        ::chmod(QFile::encodeName(Path("tmp")).constData(), 01777);
        if (!WriteConfiguration())
            return Fail(QStringLiteral("cannot write the configuration"));
        const QString cupsd = QStandardPaths::findExecutable(
            QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        if (cupsd.isEmpty())
            return Fail(QStringLiteral("cupsd is not installed (tools/setup.sh installs it)"));
        process_.setProgram(cupsd);
        process_.setArguments({QStringLiteral("-f"), QStringLiteral("-c"), Path("conf/cupsd.conf"),
                               QStringLiteral("-s"), Path("conf/cups-files.conf")});
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start();
        if (!process_.waitForStarted(10000))
            return Fail(QStringLiteral("cupsd did not start: ") + process_.errorString());
        pid_ = process_.processId();
        env_.emplace(Socket());
        for (int i = 0; i < 200; ++i) {
            if (process_.state() != QProcess::Running)
                return Fail(QStringLiteral("cupsd ended: ") + Log());
            if (QFileInfo::exists(Socket()) &&
                CountDestinations() == static_cast<int>(queues.size()))
                return true;
            QThread::msleep(50);
        }
        return Fail(QStringLiteral("cupsd did not answer: ") + Log());
    }

    // Stops the server by its process id and waits for it.
    void Stop() {
        env_.reset();
        if (pid_ > 0 && process_.state() == QProcess::Running) {
            ::kill(static_cast<pid_t>(pid_), SIGTERM);
            if (!process_.waitForFinished(10000)) {
                ::kill(static_cast<pid_t>(pid_), SIGKILL);
                process_.waitForFinished(5000);
            }
        }
        pid_ = 0;
    }

    QString Socket() const { return Path("cups.sock"); }
    QString Error() const { return error_; }
    // The file the queue's last job was written to.
    QString JobFile(const QString& queue) const { return Path("out/" + queue + ".pdf"); }

    // Waits until `count` jobs have finished on the server and returns what it logged of them,
    // oldest first; fewer when the time runs out.
    std::vector<Job> WaitForJobs(size_t count, int timeoutMs = 60000) const {
        std::vector<Job> jobs;
        for (int waited = 0; waited <= timeoutMs; waited += 50) {
            jobs = FinishedJobs();
            if (jobs.size() >= count)
                break;
            QThread::msleep(50);
        }
        return jobs;
    }

    // Takes a queue away, as when a printer is removed from the system.
    bool RemoveQueue(const QString& name) const {
        return Admin(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name});
    }
    // The server refuses the queue's jobs from now on.
    bool RejectJobs(const QString& name) const {
        return Admin(QStringLiteral("cupsreject"), {name});
    }

private:
    QString Path(const QString& name) const { return dir_.filePath(name); }

    static bool Admin(const QString& program, const QStringList& arguments) {
        const QString path = QStandardPaths::findExecutable(
            program, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
        QProcess tool;
        tool.start(path.isEmpty() ? program : path, arguments);
        const bool ok = tool.waitForFinished(30000) && tool.exitStatus() == QProcess::NormalExit &&
                        tool.exitCode() == 0;
        cupsSetServer(nullptr);
        return ok;
    }

    bool Fail(const QString& why) {
        error_ = why;
        Stop();
        return false;
    }

    QString Log() const {
        QFile log(Path("log/error_log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll().right(2000))
                                             : QString();
    }

    static int CountDestinations() {
        cups_dest_t* dests = nullptr;
        const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        cupsFreeDests(count, dests);
        return count;
    }

    bool Write(const QString& name, const QString& text) const {
        QFile file(Path(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file.write(text.toUtf8());
        return file.flush();
    }

    bool WriteConfiguration() const {
        const QString cupsd =
            QStringLiteral("Listen %1\n"
                           "LogLevel info\n"
                           "Browsing No\n"
                           "WebInterface No\n"
                           "DefaultAuthType None\n"
                           "PageLogFormat %j|%p|%P|%C|%{media}|%{job-name}\n"
                           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                           "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                           "  </Limit>\n</Policy>\n")
                .arg(Socket());
        QString files = QStringLiteral("FileDevice Yes\n");
        const std::pair<const char*, const char*> dirs[] = {{"ServerRoot", "conf"},
                                                            {"RequestRoot", "spool"},
                                                            {"CacheDir", "cache"},
                                                            {"StateDir", "state"},
                                                            {"TempDir", "tmp"},
                                                            {"AccessLog", "log/access_log"},
                                                            {"ErrorLog", "log/error_log"},
                                                            {"PageLog", "log/page_log"}};
        for (const auto& [key, sub] : dirs)
            files += QStringLiteral("%1 %2\n").arg(QLatin1String(key), Path(sub));
        files += QStringLiteral("ServerBin /usr/lib/cups\nDataDir /usr/share/cups\n");
        QString printers;
        for (const Queue& q : queues_) {
            const QString tag =
                q.isDefault ? QStringLiteral("DefaultPrinter") : QStringLiteral("Printer");
            printers += QStringLiteral("<%1 %2>\nInfo %2\nDeviceURI file://%3\nState Idle\n"
                                       "Accepting %4\nShared No\n")
                            .arg(tag, q.name, JobFile(q.name),
                                 q.accepting ? QStringLiteral("Yes") : QStringLiteral("No"));
            if (q.landscape)
                printers += QStringLiteral("Option orientation-requested 4\n");
            printers += QStringLiteral("</%1>\n").arg(tag);
            if (!Write("conf/ppd/" + q.name + ".ppd", Ppd(q)))
                return false;
        }
        return Write(QStringLiteral("conf/cupsd.conf"), cupsd) &&
               Write(QStringLiteral("conf/cups-files.conf"), files) &&
               Write(QStringLiteral("conf/printers.conf"), printers);
    }

    // A PDF printer: the job passes CUPS's pdftopdf, as for a driverless printer, and lands as it
    // would be sent to the device.
    static QString Ppd(const Queue& q) {
        QString ppd = QStringLiteral(
            "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
            "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: "
            "\"TAVUTEST.PPD\"\n"
            "*Manufacturer: \"tavu\"\n*Product: \"(Test PDF Printer)\"\n"
            "*ModelName: \"tavu Test PDF Printer\"\n*ShortNickName: \"tavu Test PDF\"\n"
            "*NickName: \"tavu Test PDF Printer\"\n*PSVersion: \"(3010.000) 0\"\n"
            "*LanguageLevel: \"3\"\n*ColorDevice: True\n*DefaultColorSpace: RGB\n"
            "*FileSystem: False\n*Throughput: \"1\"\n*LandscapeOrientation: Plus90\n"
            "*TTRasterizer: Type42\n"
            "*cupsFilter2: \"application/vnd.cups-pdf application/pdf 0 -\"\n");
        auto each = [&](const QString& format) {
            QString lines;
            for (const Paper& p : KnownPapers())
                if (q.papers.contains(QLatin1String(p.key)))
                    lines +=
                        QString(format)
                            .replace(QLatin1String("{key}"), QLatin1String(p.key))
                            .replace(QLatin1String("{w}"), QString::number(p.width))
                            .replace(QLatin1String("{h}"), QString::number(p.height))
                            .replace(QLatin1String("{right}"), QString::number(p.width - kMarginPt))
                            .replace(QLatin1String("{top}"), QString::number(p.height - kMarginPt))
                            .replace(QLatin1String("{m}"), QString::number(kMarginPt));
            return lines;
        };
        const QString setPage = QStringLiteral("\"<</PageSize[{w} {h}]>>setpagedevice\"\n");
        ppd += QStringLiteral("*OpenUI *PageSize/Media Size: PickOne\n"
                              "*OrderDependency: 10 AnySetup *PageSize\n*DefaultPageSize: %1\n")
                   .arg(q.defaultPaper);
        ppd += each(QStringLiteral("*PageSize {key}/{key}: ") + setPage);
        ppd += QStringLiteral("*CloseUI: *PageSize\n*OpenUI *PageRegion: PickOne\n"
                              "*OrderDependency: 10 AnySetup *PageRegion\n*DefaultPageRegion: %1\n")
                   .arg(q.defaultPaper);
        ppd += each(QStringLiteral("*PageRegion {key}/{key}: ") + setPage);
        ppd += QStringLiteral("*CloseUI: *PageRegion\n*DefaultImageableArea: %1\n")
                   .arg(q.defaultPaper);
        ppd += each(QStringLiteral("*ImageableArea {key}/{key}: \"{m} {m} {right} {top}\"\n"));
        ppd += QStringLiteral("*DefaultPaperDimension: %1\n").arg(q.defaultPaper);
        ppd += each(QStringLiteral("*PaperDimension {key}/{key}: \"{w} {h}\"\n"));
        return ppd;
    }

    std::vector<Job> FinishedJobs() const {
        std::vector<Job> jobs;
        QFile log(Path("log/page_log"));
        if (!log.open(QIODevice::ReadOnly))
            return jobs;
        for (const QString& line : QString::fromUtf8(log.readAll()).split('\n')) {
            const QStringList f = line.split('|');
            if (f.size() < 6 || f[2] != QLatin1String("total"))
                continue; // a page line, or one being written
            Job job;
            job.id = f[0].toInt();
            job.queue = f[1];
            job.pages = f[3].toInt();
            job.media = f[4];
            job.title = f.mid(5).join('|');
            jobs.push_back(job);
        }
        return jobs;
    }

    QTemporaryDir dir_;
    std::vector<Queue> queues_;
    QProcess process_;
    qint64 pid_ = 0;
    std::optional<ServerEnv> env_;
    QString error_;
};

} // namespace test_cups
