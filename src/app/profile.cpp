// The user's profile and the program's folders.
#include "app/profile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <functional>

namespace {

constexpr char kFolderName[] = "tavucal";

QString Folder(QStandardPaths::StandardLocation base) {
    return QStandardPaths::writableLocation(base) + QLatin1Char('/') +
           QString::fromLatin1(kFolderName);
}

// Moves every entry of `from` into `to`, each under its new name (`rename` maps the names that
// changed), unless `to` already has one of that name: what the user has set since is not
// replaced by the older copy. Then removes `from` if it is left empty.
void MoveEntries(const QString& from, const QString& to,
                 const std::function<QString(const QString&)>& rename) {
    const QDir old(from);
    if (!QFileInfo(from).isDir() || QFileInfo(from).isSymLink())
        return;
    QDir().mkpath(to);
    const QFileInfoList entries =
        old.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString target = to + QLatin1Char('/') + rename(entry.fileName());
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        // Within one home a rename; it keeps every mode and owner as they were.
        QDir().rename(entry.filePath(), target);
    }
    QDir().rmdir(from);
}

} // namespace

QString ConfigFolder() {
    return Folder(QStandardPaths::GenericConfigLocation);
}

QString DataFolder() {
    return Folder(QStandardPaths::GenericDataLocation);
}

void MoveEarlierFolders() {
    const QString organization = QString::fromUtf8(profile::kEarlierOrganization);
    const QString application = QString::fromUtf8(profile::kEarlierApplication);
    MoveEntries(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                    QLatin1Char('/') + organization,
                ConfigFolder(), [&application](const QString& name) {
                    return name == application + QStringLiteral(".conf")
                               ? QStringLiteral("tavucal.conf")
                               : name;
                });
    const QString earlierData =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') +
        organization;
    MoveEntries(earlierData + QLatin1Char('/') + application, DataFolder(),
                [](const QString& name) { return name; });
    QDir().rmdir(earlierData);
}

std::unique_ptr<QSettings> OpenProfile() {
    return std::make_unique<QSettings>(ConfigFolder() + QStringLiteral("/tavucal.conf"),
                                       QSettings::IniFormat);
}
