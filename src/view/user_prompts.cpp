// The real dialogs of the window.
#include "view/user_prompts.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// The buttons of a Japanese Windows, whether or not Qt's translations are installed.
void JapaneseButtons(QMessageBox& box) {
    if (QAbstractButton* b = box.button(QMessageBox::Yes))
        b->setText(QCoreApplication::translate("Prompts", "はい(&Y)"));
    if (QAbstractButton* b = box.button(QMessageBox::No))
        b->setText(QCoreApplication::translate("Prompts", "いいえ(&N)"));
    if (QAbstractButton* b = box.button(QMessageBox::Cancel))
        b->setText(QCoreApplication::translate("Prompts", "キャンセル"));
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
                    QCoreApplication::translate("Prompts", "%1 への変更を保存しますか?").arg(title),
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
    QFileDialog dialog(parent, caption, suggestion, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (selectedFilter && !selectedFilter->isEmpty())
        dialog.selectNameFilter(*selectedFilter);
    // A name typed without a suffix gets the chosen type's from the dialog itself, so that the
    // dialog asks before it replaces the file of that name.
    static const QRegularExpression firstSuffix(QStringLiteral("\\*\\.(\\w+)"));
    const auto useSuffixOf = [&dialog](const QString& type) {
        dialog.setDefaultSuffix(firstSuffix.match(type).captured(1));
    };
    useSuffixOf(dialog.selectedNameFilter());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, useSuffixOf);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().value(0);
}

QString RestoreRecoveryQuestion(const QString& name, const QDateTime& savedAt) {
    return QCoreApplication::translate(
               "Prompts", "「%1」への変更が保存されないまま、プログラムが終了していました。\n%2 "
                          "の時点の内容を復元しますか?")
        .arg(name, savedAt.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
}

RecoveryChoice CDialogPrompts::AskRestoreRecovery(QWidget* parent, const QString& name,
                                                  const QDateTime& savedAt) {
    QMessageBox box(QMessageBox::Question, MessageCaption(), RestoreRecoveryQuestion(name, savedAt),
                    QMessageBox::NoButton, parent);
    QPushButton* restore = box.addButton(QCoreApplication::translate("Prompts", "復元する(&R)"),
                                         QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QCoreApplication::translate("Prompts", "破棄する(&D)"),
                                         QMessageBox::DestructiveRole);
    QPushButton* later =
        box.addButton(QCoreApplication::translate("Prompts", "後で(&L)"), QMessageBox::RejectRole);
    box.setDefaultButton(restore);
    box.setEscapeButton(later); // closing the box decides nothing
    box.setInformativeText(QCoreApplication::translate(
        "Prompts", "「後で」を選ぶと、次に起動したときにまた尋ねます。"));
    box.exec();
    if (box.clickedButton() == restore)
        return RecoveryChoice::Restore;
    if (box.clickedButton() == discard)
        return RecoveryChoice::Discard;
    return RecoveryChoice::Later;
}
