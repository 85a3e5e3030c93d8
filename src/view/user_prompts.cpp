// The real dialogs of the window.
#include "view/user_prompts.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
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

// A save dialog that settles the name to be written before it accepts, and asks about replacing
// the file of that name. Qt's own question is about the name as typed: it adds a default suffix
// only to a name without any, so "img5.2027" would become "img5.2027.svg" unasked after it closed.
class SettlingSaveDialog : public QFileDialog {
public:
    SettlingSaveDialog(QWidget* parent, const QString& caption, const QString& suggestion,
                       const QString& filter)
        : QFileDialog(parent, caption, suggestion, filter), filter_(filter) {
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        setOption(QFileDialog::DontConfirmOverwrite);
    }

    // The name chosen, settled; empty before the dialog is accepted.
    QString SettledName() const {
        return SettledSaveName(selectedFiles().value(0), filter_, selectedNameFilter());
    }

    void accept() override {
        const QStringList files = selectedFiles();
        if (files.size() == 1 && !files.first().isEmpty() && !QFileInfo(files.first()).isDir()) {
            const QFileInfo settled(SettledName());
            if (settled.exists() && !AskReplace(settled.fileName()))
                return; // the dialog stays open for another name
        }
        QFileDialog::accept();
    }

private:
    bool AskReplace(const QString& name) {
        QMessageBox box(
            QMessageBox::Warning, MessageCaption(),
            QCoreApplication::translate("Prompts", "「%1」は既にあります。置き換えますか?")
                .arg(name),
            QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::No);
        JapaneseButtons(box);
        return box.exec() == QMessageBox::Yes;
    }

    QString filter_;
};

} // namespace

QStringList FilterSuffixes(const QString& filter) {
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    QStringList suffixes;
    for (const QRegularExpressionMatch& m : pattern.globalMatch(filter))
        suffixes << m.captured(1);
    return suffixes;
}

QString SettledSaveName(const QString& path, const QString& filter, const QString& type) {
    const QFileInfo info(path);
    const QStringList suffixes = FilterSuffixes(filter);
    if (path.isEmpty() || info.isDir() || suffixes.isEmpty() ||
        suffixes.contains(info.suffix(), Qt::CaseInsensitive))
        return path;
    return path + QLatin1Char('.') + FilterSuffixes(type).value(0, suffixes.first());
}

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
    SettlingSaveDialog dialog(parent, caption, suggestion, filter);
    if (selectedFilter && !selectedFilter->isEmpty())
        dialog.selectNameFilter(*selectedFilter);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    return dialog.SettledName();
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
