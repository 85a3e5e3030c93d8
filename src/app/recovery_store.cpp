// Recovery copies: each program's copy is base.cln with base.info (the calendar it belongs to)
// beside it and base.lock held while the program runs. A lock whose program has gone marks the
// copy as left behind.
#include "app/recovery_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "app/profile.h"
#include "document/atomic_file.h"
#include "document/system_error.h"
#include "render/path_text.h"

namespace {

const QString kCopySuffix = QStringLiteral(".cln");
const QString kInfoSuffix = QStringLiteral(".info");
const QString kLockSuffix = QStringLiteral(".lock");
const QString kPathKey = QStringLiteral("path"); // the name's bytes, base64: any name survives

std::unique_ptr<QLockFile> TryLock(const QString& path) {
    auto lock = std::make_unique<QLockFile>(path);
    // Held for as long as the program runs: only a lock whose program is gone is stale.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

bool WriteWhole(const QString& path, const QByteArray& bytes, std::string& error) {
    return WriteFileAtomically(
        QStringToPath(path),
        {reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())},
        error, "保存できません", true);
}

// A copy or its info as this program left it: a regular file of this user with no other name.
// Anything else in the folder (another user's file, a link) is not this program's to trust.
bool IsOwnFile(const QString& path) {
    struct stat st;
    return ::lstat(QStringToPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           st.st_uid == ::geteuid() && st.st_nlink == 1;
}

std::string ReadOriginalPath(const QString& infoPath) {
    QFile file(infoPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject info = QJsonDocument::fromJson(file.read(64 * 1024)).object();
    return QByteArray::fromBase64(info.value(kPathKey).toString().toLatin1()).toStdString();
}

QString BaseOf(const QString& copyPath) {
    return copyPath.chopped(kCopySuffix.size());
}

// Everything of one copy but its lock: the copy, its info, and what a save cut short left.
void RemoveFilesOf(const QString& base) {
    const QFileInfo info(base);
    const QString prefix = info.fileName() + QLatin1Char('.');
    QDir dir = info.dir();
    for (const QString& name :
         dir.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden))
        if (!name.endsWith(kLockSuffix))
            dir.remove(name);
}

} // namespace

CRecoveryStore::CRecoveryStore(QString folder) : folder_(std::move(folder)) {}

CRecoveryStore::~CRecoveryStore() = default;

QString CRecoveryStore::DefaultFolder() {
    return DataFolder() + QStringLiteral("/recovery");
}

bool CRecoveryStore::CheckFolder(bool create, std::string& error) const {
    const std::string folder = QStringToPath(folder_);
    const auto fail = [&](const std::string& reason) {
        error = folder + ": " + reason;
        return false;
    };
    if (create) {
        QDir().mkpath(QFileInfo(folder_).absolutePath());
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return fail(SystemErrorText(errno));
    }
    // What the user has not saved is theirs alone: a link, or a folder of another user's, is
    // not used.
    struct stat st;
    if (::lstat(folder.c_str(), &st) != 0)
        return fail(SystemErrorText(errno));
    if (S_ISLNK(st.st_mode))
        return fail(QCoreApplication::translate("Recovery", "フォルダーがシンボリックリンクです")
                        .toStdString());
    if (!S_ISDIR(st.st_mode))
        return fail(
            QCoreApplication::translate("Recovery", "フォルダーではありません").toStdString());
    if (st.st_uid != ::geteuid())
        return fail(QCoreApplication::translate("Recovery", "フォルダーの所有者が別のユーザーです")
                        .toStdString());
    // The user's own folder with too wide a mode (made by hand, or by an older version) is
    // narrowed; copies written there before are the user's and stay.
    if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        return fail(SystemErrorText(errno));
    return true;
}

bool CRecoveryStore::Write(const std::vector<uint8_t>& calendar, const std::string& originalPath,
                           std::string& error) {
    if (!CheckFolder(true, error))
        return false;
    if (!lock_) {
        const QString base = QDir(folder_).filePath(
            QStringLiteral("calendar-%1-%2")
                .arg(QCoreApplication::applicationPid())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        lock_ = TryLock(base + kLockSuffix);
        if (!lock_) {
            error = QStringToPath(base + kLockSuffix) + ": " +
                    QCoreApplication::translate("Recovery", "ロックできません").toStdString();
            return false;
        }
        base_ = base;
    }
    QJsonObject info;
    info.insert(kPathKey, QString::fromLatin1(QByteArray::fromStdString(originalPath).toBase64()));
    // The info first: a copy is never found under another calendar's name.
    return WriteWhole(base_ + kInfoSuffix, QJsonDocument(info).toJson(QJsonDocument::Compact),
                      error) &&
           WriteWhole(base_ + kCopySuffix,
                      QByteArray(reinterpret_cast<const char*>(calendar.data()),
                                 static_cast<qsizetype>(calendar.size())),
                      error);
}

void CRecoveryStore::Remove() {
    if (!lock_)
        return;
    RemoveFilesOf(base_);
    lock_.reset(); // unlocks and removes the lock
    base_.clear();
}

QString CRecoveryStore::CopyPath() const {
    return lock_ ? base_ + kCopySuffix : QString();
}

std::vector<RecoveryCopy> CRecoveryStore::ClaimOrphans() {
    std::vector<RecoveryCopy> copies;
    std::string error;
    if (!QFileInfo::exists(folder_) || !CheckFolder(false, error))
        return copies; // the first copy this program writes says why
    QDir dir(folder_);
    const QFileInfoList found =
        dir.entryInfoList({QLatin1Char('*') + kCopySuffix, QLatin1Char('*') + kInfoSuffix},
                          QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo& file : found) {
        const bool isCopy = file.fileName().endsWith(kCopySuffix);
        const QString base =
            file.absoluteFilePath().chopped((isCopy ? kCopySuffix : kInfoSuffix).size());
        const QString copyPath = base + kCopySuffix;
        if (base == base_ || claims_.count(copyPath))
            continue;
        if (!isCopy && QFileInfo::exists(copyPath))
            continue; // taken with its copy
        const QString infoPath = base + kInfoSuffix;
        if (!IsOwnFile(file.absoluteFilePath()) ||
            (isCopy && QFileInfo::exists(infoPath) && !IsOwnFile(infoPath)))
            continue; // not left here by this program
        std::unique_ptr<QLockFile> lock = TryLock(base + kLockSuffix);
        if (!lock)
            continue; // its program is still running
        if (!isCopy) {
            // Killed before its first copy was complete: nothing to offer.
            RemoveFilesOf(base);
            continue;
        }
        copies.push_back({copyPath, ReadOriginalPath(base + kInfoSuffix), file.lastModified()});
        claims_[copyPath] = std::move(lock);
    }
    return copies;
}

void CRecoveryStore::Discard(const RecoveryCopy& copy) {
    auto it = claims_.find(copy.copyPath);
    if (it == claims_.end())
        return;
    RemoveFilesOf(BaseOf(copy.copyPath));
    claims_.erase(it);
}

void CRecoveryStore::Release(const RecoveryCopy& copy) {
    claims_.erase(copy.copyPath);
}
