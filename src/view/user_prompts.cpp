// The real dialogs of the window.
#include "view/user_prompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The buttons of a Japanese Windows, whether or not Qt's translations are installed.
void JapaneseButtons(QMessageBox& box) {
    if (QAbstractButton* b = box.button(QMessageBox::Yes))
        b->setText(QStringLiteral("はい(&Y)"));
    if (QAbstractButton* b = box.button(QMessageBox::No))
        b->setText(QStringLiteral("いいえ(&N)"));
    if (QAbstractButton* b = box.button(QMessageBox::Cancel))
        b->setText(QStringLiteral("キャンセル"));
}

} // namespace

QString MessageCaption() {
    return QStringLiteral("tavu's Calendar");
}

void CDialogPrompts::ShowError(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Warning, MessageCaption(), message, QMessageBox::Ok, parent);
    box.exec();
}

void CDialogPrompts::ShowInformation(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Information, MessageCaption(), message, QMessageBox::Ok, parent);
    box.exec();
}

bool CDialogPrompts::AskYesNo(QWidget* parent, const QString& question) {
    QMessageBox box(QMessageBox::Question, MessageCaption(), question,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    JapaneseButtons(box);
    return box.exec() == QMessageBox::Yes;
}

SaveChoice CDialogPrompts::AskSaveChanges(QWidget* parent, const QString& title) {
    QMessageBox box(QMessageBox::Warning, MessageCaption(),
                    QStringLiteral("%1 への変更を保存しますか?").arg(title),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Yes);
    JapaneseButtons(box);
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

QString RestoreRecoveryQuestion(const QString& name, const QDateTime& savedAt) {
    return QStringLiteral("「%1」への変更が保存されないまま、プログラムが終了していました。\n"
                          "%2 の時点の内容を復元しますか?")
        .arg(name, savedAt.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
}

RecoveryChoice CDialogPrompts::AskRestoreRecovery(QWidget* parent, const QString& name,
                                                  const QDateTime& savedAt) {
    QMessageBox box(QMessageBox::Question, MessageCaption(), RestoreRecoveryQuestion(name, savedAt),
                    QMessageBox::NoButton, parent);
    QPushButton* restore = box.addButton(QStringLiteral("復元する(&R)"), QMessageBox::AcceptRole);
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
