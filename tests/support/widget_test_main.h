// The main of the widget test programs: a QApplication on the offscreen platform and, for the
// programs that open the main window, a profile in a temporary folder so that the user's own
// settings are never read or written, and a home of their own.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "render/japanese_text.h"

enum class TestProfile { kUntouched, kTemporary };

inline int RunWidgetTests(int argc, char** argv, TestProfile profile) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A home of its own, before anything reads the real one: libcups takes a default printer
    // from ~/.cups/lpoptions and from its system folder's lpoptions when it is first used, and
    // the programs a test starts inherit the environment.
    QTemporaryDir home;
    if (profile == TestProfile::kTemporary) {
        QStandardPaths::setTestModeEnabled(true);
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("CUPS_SERVERROOT", QFile::encodeName(home.filePath(QStringLiteral("cups"))));
    }
    PrepareJapaneseText(); // as the program does
    QApplication app(argc, argv);
    QTemporaryDir profileDir;
    if (profile == TestProfile::kTemporary) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profileDir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, profileDir.path());
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
