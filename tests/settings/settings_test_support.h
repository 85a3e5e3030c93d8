// Scripted answers for the questions the settings dialog asks, and a helper that answers the next
// modal dialog of a given class once it is open.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "settings/settings_ui.h"
#include "support/answer_modal.h"
#include "view/user_prompts.h"

// The choosers and the beep, and the prompts of the sheet (as its IUserPrompts).
class FakeSettingsUi : public ISettingsUi, public IUserPrompts {
public:
    FakeSettingsUi() { SetSettingsUi(this); }
    ~FakeSettingsUi() override { SetSettingsUi(nullptr); }

    void ShowError(QWidget*, const QString& text) override { prompts.push_back(text); }
    void ShowInformation(QWidget*, const QString& text) override { prompts.push_back(text); }
    bool AskYesNo(QWidget*, const QString& text) override {
        prompts.push_back(text);
        return false;
    }
    SaveChoice AskSaveChanges(QWidget*, const QString&) override { return SaveChoice::Cancel; }
    QString GetOpenFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString GetSaveFileName(QWidget*, const QString&, const QString&, const QString&,
                            QString*) override {
        return {};
    }
    RecoveryChoice AskRestoreRecovery(QWidget*, const QString&, const QDateTime&) override {
        return RecoveryChoice::Later;
    }
    std::optional<QFont> ChooseFont(QWidget*, const QFont& initial) override {
        fontAsked = initial;
        return fontAnswer;
    }
    std::optional<QColor> ChooseColor(QWidget*, const QColor& initial) override {
        colorAsked = initial;
        return colorAnswer;
    }
    QString ChooseImageFile(QWidget*, const QString&, const QString&) override {
        return fileAnswer;
    }
    QString ChooseFolder(QWidget*, const QString&, const QString&) override { return folderAnswer; }
    void Beep() override { ++beeps; }

    QStringList prompts;
    std::optional<QFont> fontAnswer;
    std::optional<QColor> colorAnswer;
    QFont fontAsked;
    QColor colorAsked;
    QString fileAnswer, folderAnswer; // empty: cancelled
    int beeps = 0;
};
