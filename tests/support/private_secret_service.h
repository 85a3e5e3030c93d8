// A desktop secret store of the tests' own: a session bus (dbus-daemon) on a socket in a
// temporary folder and GNOME Keyring's secret service on it, unlocked with a password the test
// gives, each stopped by its process id. DBUS_SESSION_BUS_ADDRESS points at the private bus from
// the constructor on, so the test never reaches the user's session.
//
// GIO keeps one session bus connection per process: a test program starts one of these once
// (Shared) and keeps it to its end.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdlib>
#include <string>

class PrivateSecretService {
public:
    // The bus alone; StartKeyring puts the secret service on it.
    PrivateSecretService() {
        const QString root = dir_.path();
        address_ = "unix:path=" + root.toStdString() + "/bus";
        // No service folders: a name nobody owns is not started behind the test's back.
        QFile config(root + "/bus.conf");
        config.open(QIODevice::WriteOnly);
        config.write(QString("<busconfig><type>session</type><listen>%1</listen>"
                             "<auth>EXTERNAL</auth><policy context=\"default\">"
                             "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                             "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>")
                         .arg(QString::fromStdString(address_))
                         .toUtf8());
        config.close();
        bus_.setProgram("/usr/bin/dbus-daemon");
        bus_.setArguments({"--config-file=" + root + "/bus.conf", "--nofork", "--nopidfile"});
        bus_.setStandardOutputFile(root + "/bus.log");
        bus_.setStandardErrorFile(root + "/bus.log");
        bus_.start();
        EXPECT_TRUE(bus_.waitForStarted(5000)) << "dbus-daemon";
        for (int i = 0; i < 100 && !QFileInfo::exists(root + "/bus"); ++i)
            QThread::msleep(20);
        EXPECT_TRUE(QFileInfo::exists(root + "/bus")) << "the private bus does not listen";
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
    }

    // GNOME Keyring's secret service on the bus, its login keyring unlocked with `password`.
    void StartKeyring(const QString& password = QStringLiteral("keyring-password")) {
        const QString root = dir_.path();
        QDir().mkpath(root + "/home/data");
        QDir().mkpath(root + "/run");
        QFile::setPermissions(root + "/run",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromStdString(address_));
        env.insert("HOME", root + "/home");
        env.insert("XDG_DATA_HOME", root + "/home/data");
        env.insert("XDG_RUNTIME_DIR", root + "/run");
        env.remove("DISPLAY");
        keyring_.setProcessEnvironment(env);
        keyring_.setProgram("/usr/bin/gnome-keyring-daemon");
        keyring_.setArguments({"--foreground", "--unlock", "--components=secrets"});
        keyring_.setStandardOutputFile(root + "/keyring.log");
        keyring_.setStandardErrorFile(root + "/keyring.log");
        keyring_.start();
        ASSERT_TRUE(keyring_.waitForStarted(5000)) << "gnome-keyring-daemon";
        keyring_.write(password.toUtf8());
        keyring_.waitForBytesWritten(5000); // no event loop here runs QProcess's writes
        keyring_.closeWriteChannel();
        for (int i = 0; i < 200 && !Owned("org.freedesktop.secrets"); ++i)
            QThread::msleep(25);
        ASSERT_TRUE(Owned("org.freedesktop.secrets"))
            << "the keyring does not answer on the bus: " << Log("keyring.log");
    }

    // The secret service goes away from the bus (the bus stays): the desktop without a keyring.
    // StartKeyring brings it back with the keyring files it had.
    void StopKeyring() {
        Stop(keyring_);
        for (int i = 0; i < 200 && Owned("org.freedesktop.secrets"); ++i)
            QThread::msleep(25);
        EXPECT_FALSE(Owned("org.freedesktop.secrets"));
    }

    ~PrivateSecretService() {
        Stop(keyring_);
        Stop(bus_);
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

    // The keyring's files: a test looks there for a password written in plain text.
    QString KeyringFolder() const { return dir_.path() + "/home/data/keyrings"; }

    // One for the whole test program, stopped when it ends.
    static PrivateSecretService& Shared() {
        static PrivateSecretService service;
        static const bool started = (service.StartKeyring(), true);
        (void)started;
        return service;
    }

private:
    // Asked by dbus-send, a client of the bus's own, not by the code under test.
    bool Owned(const QString& name) const {
        QProcess ask;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromStdString(address_));
        ask.setProcessEnvironment(env);
        ask.start("/usr/bin/dbus-send",
                  {"--session", "--print-reply", "--dest=org.freedesktop.DBus",
                   "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:" + name});
        ask.waitForFinished(5000);
        return ask.readAllStandardOutput().contains("boolean true");
    }

    std::string Log(const QString& name) const {
        QFile f(dir_.path() + "/" + name);
        f.open(QIODevice::ReadOnly);
        return f.readAll().toStdString();
    }

    static void Stop(QProcess& process) {
        const qint64 pid = process.processId();
        if (pid <= 0)
            return;
        ::kill(static_cast<pid_t>(pid), SIGTERM);
        if (!process.waitForFinished(3000))
            ::kill(static_cast<pid_t>(pid), SIGKILL);
        process.waitForFinished(3000);
    }

    QTemporaryDir dir_;
    std::string address_;
    QProcess bus_;
    QProcess keyring_;
};
