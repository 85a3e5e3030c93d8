// A user for the real program, loaded into it with LD_PRELOAD by the recovery test: it works the
// window as TAVU_ROBOT says and writes what it saw, one line each, to TAVU_ROBOT_OUT.
//   change   toggles the paper orientation (an unsaved change) and then waits to be killed;
//   restore  answers the recovery question with 復元する, reports the window, then closes it and
//            gives the changes up.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>

namespace {

void Report(const QString& line) {
    QFile out(QString::fromLocal8Bit(qgetenv("TAVU_ROBOT_OUT")));
    if (out.open(QIODevice::Append))
        out.write(QString(line).replace(QLatin1Char('\n'), QLatin1Char(' ')).toUtf8() + '\n');
}

QMainWindow* MainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<QMainWindow*>(w); window && window->isVisible())
            return window;
    return nullptr;
}

QAbstractButton* ModalButton(const QString& text, QMessageBox** box = nullptr) {
    auto* modal = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!modal)
        return nullptr;
    if (box)
        *box = modal;
    for (QAbstractButton* button : modal->buttons())
        if (button->text() == text)
            return button;
    return nullptr;
}

QString Orientation(QMainWindow* window) {
    auto* action = window->findChild<QAction*>(QStringLiteral("cmd32805"));
    return action ? action->text() : QStringLiteral("(no orientation command)");
}

void Step(const QByteArray& mode) {
    static int stage = 0;
    if (mode == "change") {
        QMainWindow* window = stage == 0 ? MainWindow() : nullptr;
        if (!window)
            return;
        stage = 1;
        window->findChild<QAction*>(QStringLiteral("cmd32805"))->trigger();
        Report(QStringLiteral("changed: ") + Orientation(window));
    } else if (mode == "restore") {
        QMessageBox* box = nullptr;
        if (stage == 0) {
            if (QAbstractButton* restore = ModalButton(QStringLiteral("復元する(&R)"), &box)) {
                stage = 1;
                Report(QStringLiteral("question: ") + box->text());
                restore->click();
            }
        } else if (stage == 1) {
            if (QMainWindow* window = MainWindow()) {
                stage = 2;
                Report(QStringLiteral("title: ") + window->windowTitle());
                Report(QStringLiteral("modified: ") +
                       (window->isWindowModified() ? QStringLiteral("yes") : QStringLiteral("no")));
                Report(QStringLiteral("changed: ") + Orientation(window));
                // Out of this timer's call: the question the close asks runs a loop of its own,
                // and a timer is not called again while it is being called.
                QTimer::singleShot(0, window, &QWidget::close);
            }
        } else if (stage == 2) {
            if (QAbstractButton* no = ModalButton(QStringLiteral("いいえ(&N)"))) {
                stage = 3;
                Report(QStringLiteral("discarded"));
                no->click();
            }
        }
    }
}

void Start() {
    const QByteArray mode = qgetenv("TAVU_ROBOT");
    if (mode.isEmpty())
        return;
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [mode] { Step(mode); });
    timer->start(20);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Start)
