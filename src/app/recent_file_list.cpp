// The recent-file list.
#include "app/recent_file_list.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "app/command_ids.h"
#include "app/profile.h"

CRecentFileList::CRecentFileList(QObject* parent) : QObject(parent) {
    Load();
}

void CRecentFileList::Load() {
    auto settings = OpenProfile();
    settings->beginGroup(QString::fromUtf8(profile::kRecentFileGroup));
    for (int i = 1; i <= profile::kRecentFileCount; ++i) {
        const QString path =
            settings->value(QString::fromUtf8(profile::kRecentFileKey).arg(i)).toString();
        if (!path.isEmpty() && !files_.contains(path))
            files_.append(path);
    }
}

void CRecentFileList::Save() const {
    auto settings = OpenProfile();
    settings->beginGroup(QString::fromUtf8(profile::kRecentFileGroup));
    for (int i = 1; i <= profile::kRecentFileCount; ++i) {
        const QString key = QString::fromUtf8(profile::kRecentFileKey).arg(i);
        if (i <= files_.size())
            settings->setValue(key, files_[i - 1]);
        else
            settings->remove(key);
    }
}

void CRecentFileList::Add(const QString& path) {
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    files_.removeAll(absolute);
    files_.prepend(absolute);
    while (files_.size() > profile::kRecentFileCount)
        files_.removeLast();
    Save();
    UpdateMenu();
}

void CRecentFileList::Remove(const QString& path) {
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (files_.removeAll(absolute) == 0)
        return;
    Save();
    UpdateMenu();
}

void CRecentFileList::AttachMenu(QMenu* menu, QAction* placeHolder) {
    menu_ = menu;
    placeHolder_ = placeHolder;
    UpdateMenu();
}

void CRecentFileList::UpdateMenu() {
    if (!menu_)
        return;
    qDeleteAll(entries_);
    entries_.clear();
    placeHolder_->setVisible(files_.isEmpty());
    placeHolder_->setEnabled(false);
    for (int i = 0; i < files_.size(); ++i) {
        // "&1" .. "&9", then "1&0", the way the list has always been numbered.
        const QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QStringLiteral("1&0");
        QString shown = QDir::toNativeSeparators(files_[i]);
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        auto* action = new QAction(number + QLatin1Char(' ') + shown, menu_);
        action->setData(cmd::kFileMruFirst + i);
        action->setStatusTip(QCoreApplication::translate("Command", "指定のファイルを開く"));
        const QString path = files_[i];
        connect(action, &QAction::triggered, this, [this, path] { emit openRequested(path); });
        menu_->insertAction(placeHolder_, action);
        entries_.append(action);
    }
}
