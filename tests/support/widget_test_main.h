// The main of the widget test programs: a QApplication on the offscreen platform and, for the
// programs that open the main window, a profile in a temporary folder so that the user's own
// settings are never read or written.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "view/japanese_text.h"

enum class TestProfile { kUntouched, kTemporary };

inline int RunWidgetTests(int argc, char** argv, TestProfile profile) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (profile == TestProfile::kTemporary)
        QStandardPaths::setTestModeEnabled(true);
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
