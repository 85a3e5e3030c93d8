// Answers a modal dialog from a widget test: the dialog opens in a nested event loop, so the
// answer is polled for on a timer.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

// Runs `answer` on the next modal dialog of type Dialog once it is open; fails the test when
// none opens within about five seconds.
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
        if (++*tries > 1000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal dialog opened";
        }
    });
    timer->start(5);
}
