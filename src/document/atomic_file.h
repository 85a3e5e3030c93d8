// Replacing a file on disk so that it is either wholly the new contents or untouched: every file
// the program writes (calendars, exports, .ics files, recovery copies, caches) goes through this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

// Writes a temporary file (".tavucal-" sixteen hex digits ".tmp") in the target's folder and
// renames it over the target only when every write, the sync and the owner and mode have
// worked. A symbolic link, also one whose target does not exist yet, is followed, so that the
// link stays a link; in a sticky folder others may write to (/tmp), only a link of the user or
// of the folder's owner is followed, as the kernel's protected_symlinks rule has it. An existing
// target must be a regular file the user may write; the new file keeps its owner and group
// where the user may set them (at least the group), and its permission bits less set-user-ID
// and set-group-ID. A new file gets the usual mode (0666 less the umask).
//
// The temporary is locked while this object holds it. Temporaries that are certainly this
// program's and that nobody holds any more (a save that was killed or lost its power) are
// removed from the folder before a new one is made there. Interrupted system calls are retried.
class AtomicFile {
public:
    // `action` names the operation in messages: "保存できません", "書き出せません".
    explicit AtomicFile(std::string action = "保存できません");
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    // An uncommitted temporary is removed.
    ~AtomicFile();

    // The file is the user's alone: mode 0600 whatever the target had or the umask says. Set
    // before Open.
    void SetPrivate() { private_ = true; }
    // The commit leaves making the rename durable (the sync of the folder) to the caller, who
    // writes many files into a folder and syncs it once for all of them (SyncAtomicFileFolder). The
    // file is complete on the disk before its rename all the same.
    void DeferFolderSync() { deferFolderSync_ = true; }

    // Starts replacing `path`. False with `error` ("path: 保存できません（理由）") when the target
    // cannot be replaced or no temporary can be made; nothing on disk has changed then.
    bool Open(const std::string& path, std::string& error);
    // Appends to the temporary. The first failure sticks; Commit reports it.
    bool Write(const void* data, size_t size);
    // True with the message Commit would give when a write has failed.
    bool WriteFailed(std::string& error) const;
    // Everything but the rename: the writes' outcome, owner, mode, and the data on the disk. On
    // failure the temporary is removed and `error` says why.
    bool Prepare(std::string& error);
    // Prepares (unless done) and renames the temporary over the target. On failure the
    // temporary is removed, the target is as it was and `error` says why.
    bool Commit(std::string& error);
    // Removes the temporary; the target stays as it was.
    void Cancel();

    bool IsOpen() const { return fd_ >= 0; }
    // The file the temporary replaces, links resolved.
    const std::string& Target() const { return target_; }

private:
    friend bool CommitAtomicFiles(std::span<AtomicFile* const> files, std::string& error);
    std::string Error(int err) const;
    std::string Refusal(const char* reason) const;
    void Finish();

    std::string action_;
    std::string path_, target_, temp_;
    int fd_ = -1;
    int writeError_ = 0;
    unsigned mode_ = 0;
    bool private_ = false;
    bool existed_ = false;
    bool prepared_ = false;
    bool deferFolderSync_ = false;
    unsigned uid_ = 0, gid_ = 0; // the replaced file's
};

// Replaces every file or none (the pages of one export): each is prepared first, then all are
// renamed; when a rename fails, those before it are put back as they were. On failure every
// temporary is removed and `error` says why.
bool CommitAtomicFiles(std::span<AtomicFile* const> files, std::string& error);

// The folder of an AtomicFile's Target(), and making the renames into it durable: once for the
// commits made there with DeferFolderSync.
std::string AtomicFileFolder(const std::string& target);
void SyncAtomicFileFolder(const std::string& folder);

// The whole of `bytes` into `path` through an AtomicFile.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                         std::string& error, const std::string& action = "保存できません",
                         bool isPrivate = false);

// The name form of this program's temporaries: ".tavucal-", sixteen lowercase hex digits, ".tmp".
bool IsAtomicFileTemporaryName(const std::string& name);

// For tests of failures a machine cannot be made to show at will (a full disk at the sync, an
// interrupted call): asked before each system call of the writer with the call's name ("open",
// "write", "fsync", "rename", ...); an errno it returns is taken as that call's result. Empty
// to stop.
void SetAtomicFileFaultForTesting(std::function<int(const char* call)> fault);
