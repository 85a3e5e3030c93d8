// Recovery copies of unsaved calendars in the user's data folder: one per running program,
// written whole and atomically, with the name of the calendar it belongs to. The copies of
// programs that ended without removing theirs (a crash, a kill, a power cut) are found again at
// the next start.
#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QLockFile;

struct RecoveryCopy {
    QString copyPath;         // the copy, a calendar file
    std::string originalPath; // the calendar it was made of, as the document names it; empty
                              // for one never saved
    QDateTime savedAt;        // when the copy was written
};

class CRecoveryStore {
public:
    // The copies live in `folder`, which is made (0700) when the first copy is written. A
    // folder that is not the user's alone (another owner, a link) keeps no copies: Write fails
    // and says why. Copies are 0600.
    explicit CRecoveryStore(QString folder);
    // Keeps this program's copy: only Remove() says the changes are no longer wanted, so a
    // store that goes without it leaves a copy to be found again.
    ~CRecoveryStore();
    CRecoveryStore(const CRecoveryStore&) = delete;
    CRecoveryStore& operator=(const CRecoveryStore&) = delete;

    // ~/.local/share/tavucal/recovery (DataFolder() of app/profile.h)
    static QString DefaultFolder();
    const QString& Folder() const { return folder_; }

    // Writes this program's copy of `calendar` (the bytes of a calendar file), replacing the
    // one before only once the new one is complete. On failure the previous copy stays and
    // `error` says why.
    bool Write(const std::vector<uint8_t>& calendar, const std::string& originalPath,
               std::string& error);
    // Removes this program's copy, if there is one.
    void Remove();
    // This program's copy, or an empty string.
    QString CopyPath() const;

    // The copies of programs no longer running, oldest first. Each is held for this program
    // until it is discarded or released, so that two programs starting at once do not both
    // offer it.
    std::vector<RecoveryCopy> ClaimOrphans();
    // Deletes a claimed copy.
    void Discard(const RecoveryCopy& copy);
    // Lets a claimed copy go, to be offered again at a later start.
    void Release(const RecoveryCopy& copy);

private:
    // True when the folder is fit for copies: a folder of this user's that no one else may use
    // (a wider mode is narrowed to 0700). `create` makes it first when it is missing.
    bool CheckFolder(bool create, std::string& error) const;

    QString folder_;
    QString base_; // this program's copy: folder/base.cln, .info and .lock
    std::unique_ptr<QLockFile> lock_;
    std::map<QString, std::unique_ptr<QLockFile>> claims_; // by copy path
};
