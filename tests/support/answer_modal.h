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
// With `name`, only a dialog of that object name (a progress dialog is a QDialog too).
template <typename Dialog>
void AnswerNextModal(std::function<void(Dialog&)> answer, const QString& name = {}) {
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, answer, name] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog && (name.isEmpty() || dialog->objectName() == name)) {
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
