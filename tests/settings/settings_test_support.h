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

class FakeSettingsUi : public ISettingsUi {
public:
    FakeSettingsUi() { SetSettingsUi(this); }
    ~FakeSettingsUi() override { SetSettingsUi(nullptr); }

    void ShowPrompt(QWidget*, const QString& text) override { prompts.push_back(text); }
    std::optional<QFont> ChooseFont(QWidget*, const QFont& initial) override {
        fontAsked = initial;
        return fontAnswer;
    }
    std::optional<QColor> ChooseColor(QWidget*, const QColor& initial) override {
        colorAsked = initial;
        return colorAnswer;
    }
    void Beep() override { ++beeps; }

    QStringList prompts;
    std::optional<QFont> fontAnswer;
    std::optional<QColor> colorAnswer;
    QFont fontAsked;
    QColor colorAsked;
    int beeps = 0;
};

// Runs `answer` on the next modal dialog of type Dialog as soon as it is open (polling, since the
// dialog opens inside a nested event loop).
template <typename Dialog> void AnswerNextModal(std::function<void(Dialog&)> answer) {
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, answer] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(*dialog);
            return;
        }
        if (++*tries > 500) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal dialog opened";
        }
    });
    timer->start(5);
}
