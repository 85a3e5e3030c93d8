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
#include <QSaveFile>
#include <QStandardPaths>

#include "app/profile.h"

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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = path.toStdString() + ": " + file.errorString().toStdString();
        return false;
    }
    return true;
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

bool CRecoveryStore::Write(const std::vector<uint8_t>& calendar, const std::string& originalPath,
                           std::string& error) {
    if (!lock_) {
        const bool existed = QFileInfo::exists(folder_);
        if (!QDir().mkpath(folder_)) {
            error = folder_.toStdString() + ": フォルダーを作れません";
            return false;
        }
        if (!existed) // what the user had not saved is theirs alone
            QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner);
        const QString base = QDir(folder_).filePath(
            QStringLiteral("calendar-%1-%2")
                .arg(QCoreApplication::applicationPid())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        lock_ = TryLock(base + kLockSuffix);
        if (!lock_) {
            error = base.toStdString() + kLockSuffix.toStdString() + ": ロックできません";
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
