// The real dialogs of the window.
#include "app/user_prompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

QString MessageCaption() {
    return QStringLiteral("tavuCalendar");
}

void ShowError(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Warning, MessageCaption(), message, QMessageBox::Ok, parent);
    box.exec();
}

SaveChoice CDialogPrompts::AskSaveChanges(QWidget* parent, const QString& title) {
    QMessageBox box(QMessageBox::Warning, MessageCaption(),
                    QStringLiteral("%1 への変更を保存しますか?").arg(title),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Yes);
    // The buttons of a Japanese Windows, whether or not Qt's translations are installed.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
    box.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
    switch (box.exec()) {
    case QMessageBox::Yes:
        return SaveChoice::Save;
    case QMessageBox::No:
        return SaveChoice::Discard;
    default:
        return SaveChoice::Cancel;
    }
}

QString CDialogPrompts::GetOpenFileName(QWidget* parent, const QString& caption,
                                        const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString CDialogPrompts::GetSaveFileName(QWidget* parent, const QString& caption,
                                        const QString& suggestion, const QString& filter,
                                        QString* selectedFilter) {
    return QFileDialog::getSaveFileName(parent, caption, suggestion, filter, selectedFilter);
}

void CDialogPrompts::ShowError(QWidget* parent, const QString& message) {
    ::ShowError(parent, message);
}

QString RestoreRecoveryQuestion(const QString& name, const QDateTime& savedAt) {
    return QStringLiteral("「%1」への変更が保存されないまま、プログラムが終了していました。\n"
                          "%2 の時点の内容を復元しますか?")
        .arg(name, savedAt.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
}

RecoveryChoice CDialogPrompts::AskRestoreRecovery(QWidget* parent, const QString& name,
                                                  const QDateTime& savedAt) {
    QMessageBox box(QMessageBox::Question, MessageCaption(),
                    RestoreRecoveryQuestion(name, savedAt), QMessageBox::NoButton, parent);
    QPushButton* restore =
        box.addButton(QStringLiteral("復元する(&R)"), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(QStringLiteral("破棄する(&D)"), QMessageBox::DestructiveRole);
    QPushButton* later = box.addButton(QStringLiteral("後で(&L)"), QMessageBox::RejectRole);
    box.setDefaultButton(restore);
    box.setEscapeButton(later); // closing the box decides nothing
    box.setInformativeText(QStringLiteral("「後で」を選ぶと、次に起動したときにまた尋ねます。"));
    box.exec();
    if (box.clickedButton() == restore)
        return RecoveryChoice::Restore;
    if (box.clickedButton() == discard)
        return RecoveryChoice::Discard;
    return RecoveryChoice::Later;
}
