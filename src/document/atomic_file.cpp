// Whole-or-nothing file replacement: a locked temporary beside the target, renamed over it.
#include "document/atomic_file.h"

#include "document/core_text.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <mutex>
#include <vector>

#include "document/system_error.h"

namespace {

constexpr char kTemporaryPrefix[] = ".tavucal-";
constexpr size_t kTemporaryPrefixSize = sizeof kTemporaryPrefix - 1;
constexpr char kTemporarySuffix[] = ".tmp";
constexpr size_t kTemporarySuffixSize = sizeof kTemporarySuffix - 1;
constexpr size_t kTemporaryDigits = 16;
// As many as the kernel follows before it gives up with ELOOP.
constexpr int kMaxLinks = 40;

std::function<int(const char*)>& Fault() {
    static std::function<int(const char*)> fault;
    return fault;
}

// One system call, retried while a signal interrupts it; a test's fault stands in for its
// result. Returns what the call returned, errno set when that is -1.
template <class Call> auto Sys(const char* name, Call call) -> decltype(call()) {
    for (;;) {
        decltype(call()) result;
        if (const int injected = Fault() ? Fault()(name) : 0) {
            errno = injected;
            result = -1;
        } else {
            result = call();
        }
        if (result < 0 && errno == EINTR)
            continue;
        return result;
    }
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The kernel's protected_symlinks rule: in a sticky folder that others may write to, a link is
// followed only when it is the user's or the folder owner's. Whether the kernel enforces it or
// not, a link followed by hand must not let another user choose which file is replaced.
bool MayFollow(const std::string& link, const struct stat& linkStat) {
    struct stat folder;
    if (::stat(FolderOf(link).c_str(), &folder) != 0)
        return false;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || linkStat.st_uid == ::geteuid() || linkStat.st_uid == folder.st_uid;
}

enum class Resolved { kOk, kError, kForeignLink };

// The file a write to `path` lands in: symbolic links are followed by hand, since realpath gives
// up on a link whose target does not exist yet (a save must then create that target).
Resolved ResolveTarget(const std::string& path, std::string& target, int& err) {
    target = path;
    for (int hops = 0; hops < kMaxLinks; ++hops) {
        struct stat st;
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return Resolved::kOk; // not there (a new file) or not a link: the open says more
        if (!MayFollow(target, st))
            return Resolved::kForeignLink;
        std::vector<char> buffer(PATH_MAX);
        const ssize_t n = ::readlink(target.c_str(), buffer.data(), buffer.size());
        if (n < 0) {
            err = errno;
            return Resolved::kError;
        }
        if (static_cast<size_t>(n) >= buffer.size()) {
            err = ENAMETOOLONG;
            return Resolved::kError;
        }
        const std::string link(buffer.data(), static_cast<size_t>(n));
        target = link.empty() || link[0] == '/' ? link : FolderOf(target) + "/" + link;
    }
    err = ELOOP;
    return Resolved::kError;
}

// The process's umask without changing it, even for a moment (other threads may create files).
mode_t CurrentUmask() {
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found)
            return static_cast<mode_t>(mask);
    }
    // Read by setting it: one thread at a time, so that no writer sees another's passing value.
    static std::mutex reading;
    const std::lock_guard lock(reading);
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

std::string RandomDigits() {
    uint64_t value = 0;
    if (::getrandom(&value, sizeof value, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof value)) {
        // Only uniqueness matters here; O_EXCL guards against a clash.
        static std::atomic<uint64_t> counter{0};
        value = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                (static_cast<uint64_t>(::getpid()) << 40) ^ (++counter * 0x9E3779B97F4A7C15u);
    }
    char digits[kTemporaryDigits + 1];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
    return digits;
}

// Removes `name` in `dir` if it is certainly a left-over temporary of this program: its name
// form (checked by the caller), a regular file of this user with no other link, that no process
// holds locked. The lock test runs on an open descriptor, and the name is removed only while it
// still names that file.
void RemoveIfUnheld(int dir, const char* name) {
    struct stat st;
    if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_nlink != 1 || st.st_uid != ::geteuid())
        return;
    const int fd = ::openat(dir, name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat held;
    if (::fstat(fd, &held) == 0 && held.st_ino == st.st_ino && held.st_dev == st.st_dev &&
        held.st_nlink == 1 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        struct stat now;
        if (::fstatat(dir, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_ino == held.st_ino &&
            now.st_dev == held.st_dev)
            ::unlinkat(dir, name, 0);
    }
    ::close(fd);
}

// Temporaries of this program in `folder` that nobody writes any more: a writer holds its lock
// until the rename, and the lock goes with a killed process.
void RemoveStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    std::vector<std::string> candidates;
    while (const dirent* entry = ::readdir(dir))
        if (IsAtomicFileTemporaryName(entry->d_name))
            candidates.emplace_back(entry->d_name);
    for (const std::string& name : candidates)
        RemoveIfUnheld(dirFd, name.c_str());
    ::closedir(dir);
}

bool WriteAll(int fd, const uint8_t* data, size_t size, int& err) {
    while (size > 0) {
        const ssize_t n = Sys("write", [&] { return ::write(fd, data, size); });
        if (n < 0) {
            err = errno;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Makes renames in `folder` durable; the files are in place whether or not this works.
void SyncFolder(const std::string& folder) {
    const int dir =
        Sys("open", [&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (dir >= 0) {
        Sys("fsync", [&] { return ::fsync(dir); });
        ::close(dir);
    }
}

} // namespace

std::string AtomicFileFolder(const std::string& target) {
    return FolderOf(target);
}

void SyncAtomicFileFolder(const std::string& folder) {
    SyncFolder(folder);
}

bool IsAtomicFileTemporaryName(const std::string& name) {
    if (name.size() != kTemporaryPrefixSize + kTemporaryDigits + kTemporarySuffixSize ||
        name.compare(0, kTemporaryPrefixSize, kTemporaryPrefix) != 0 ||
        name.compare(name.size() - kTemporarySuffixSize, kTemporarySuffixSize, kTemporarySuffix) !=
            0)
        return false;
    for (size_t i = kTemporaryPrefixSize; i < kTemporaryPrefixSize + kTemporaryDigits; ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

void SetAtomicFileFaultForTesting(std::function<int(const char*)> fault) {
    Fault() = std::move(fault);
}

AtomicFile::AtomicFile(std::string action) : action_(std::move(action)) {}

AtomicFile::~AtomicFile() {
    Cancel();
}

std::string AtomicFile::Error(int err) const {
    return path_ + ": " +
           FormatCoreText(CoreText("Storage", "%1（%2）"),
                          {CoreText("Storage", action_.c_str()), SystemErrorText(err)});
}

std::string AtomicFile::Refusal(const char* reason) const {
    return path_ + ": " +
           FormatCoreText(CoreText("Storage", "%1（%2）"),
                          {CoreText("Storage", action_.c_str()), CoreText("Storage", reason)});
}

bool AtomicFile::Open(const std::string& path, std::string& error) {
    Cancel();
    path_ = path;
    writeError_ = 0;
    prepared_ = false;
    int err = 0;
    switch (ResolveTarget(path, target_, err)) {
    case Resolved::kOk:
        break;
    case Resolved::kForeignLink:
        error = Refusal(CORE_TEXT_NOOP(
            "Storage", "他のユーザーが共有フォルダーに置いたシンボリックリンクです"));
        return false;
    case Resolved::kError:
        error = Error(err);
        return false;
    }
    struct stat old;
    if (::stat(target_.c_str(), &old) == 0) {
        // A pipe, a device or a folder is never replaced by a file.
        if (!S_ISREG(old.st_mode)) {
            error = Refusal(CORE_TEXT_NOOP("Storage", "通常のファイルではありません"));
            return false;
        }
        // The rename would replace a read-only file without asking; honour the protection. The
        // effective ids decide, as they do for the write itself.
        if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
            error = Error(errno);
            return false;
        }
        existed_ = true;
        uid_ = old.st_uid;
        gid_ = old.st_gid;
        // Set-id bits never pass to contents written here.
        mode_ = old.st_mode & 07777 & ~static_cast<unsigned>(S_ISUID | S_ISGID);
    } else if (errno != ENOENT) {
        error = Error(errno);
        return false;
    } else {
        existed_ = false;
        mode_ = 0666 & ~CurrentUmask();
    }
    if (private_)
        mode_ = 0600;

    // Beside the target, so that the rename stays within one file system; of a fixed length,
    // so that a target name of the longest length still leaves room for it.
    const std::string folder = FolderOf(target_);
    RemoveStaleTemporaries(folder);
    const std::string prefix = (folder == "/" ? "" : folder) + "/" + kTemporaryPrefix;
    for (int attempt = 0; attempt < 10; ++attempt) {
        const std::string name = prefix + RandomDigits() + kTemporarySuffix;
        const int fd = Sys("open", [&] {
            return ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        });
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            error = Error(errno);
            return false;
        }
        // Locked before anything is written; another program's clean-up may have taken the file
        // for stale in the instant before, in which case its name is gone and a new one is made.
        Sys("flock", [&] { return ::flock(fd, LOCK_EX); });
        struct stat mine, named;
        if (::fstat(fd, &mine) == 0 && ::lstat(name.c_str(), &named) == 0 &&
            mine.st_ino == named.st_ino && mine.st_dev == named.st_dev) {
            fd_ = fd;
            temp_ = name;
            return true;
        }
        ::close(fd);
    }
    error = Error(EEXIST);
    return false;
}

bool AtomicFile::Write(const void* data, size_t size) {
    if (fd_ < 0 || writeError_)
        return false;
    return WriteAll(fd_, static_cast<const uint8_t*>(data), size, writeError_);
}

bool AtomicFile::WriteFailed(std::string& error) const {
    if (!writeError_)
        return false;
    error = Error(writeError_);
    return true;
}

bool AtomicFile::Prepare(std::string& error) {
    if (fd_ < 0) {
        error = Error(EBADF);
        return false;
    }
    if (prepared_)
        return true;
    int err = writeError_;
    if (!err && existed_ && !private_ &&
        Sys("fchown", [&] { return ::fchown(fd_, uid_, gid_); }) != 0) {
        // Only root gives a file away; a member of the group keeps at least the group. Failing
        // both, the file is the user's, as any file they make.
        Sys("fchown", [&] { return ::fchown(fd_, static_cast<uid_t>(-1), gid_); });
    }
    // After the owner: a change of owner clears the mode's set-id bits anyway.
    if (!err && Sys("fchmod", [&] { return ::fchmod(fd_, static_cast<mode_t>(mode_)); }) != 0)
        err = errno;
    if (!err && Sys("fsync", [&] { return ::fsync(fd_); }) != 0)
        err = errno;
    if (err) {
        Cancel();
        error = Error(err);
        return false;
    }
    prepared_ = true;
    return true;
}

bool AtomicFile::Commit(std::string& error) {
    if (!Prepare(error))
        return false;
    // Renamed while still locked, so that no clean-up takes it for stale in between.
    if (Sys("rename", [&] { return ::rename(temp_.c_str(), target_.c_str()); }) != 0) {
        const int err = errno;
        Cancel();
        error = Error(err);
        return false;
    }
    Finish();
    if (!deferFolderSync_)
        SyncFolder(FolderOf(target_));
    return true;
}

void AtomicFile::Finish() {
    ::close(fd_);
    fd_ = -1;
    temp_.clear();
    prepared_ = false;
}

void AtomicFile::Cancel() {
    if (fd_ < 0)
        return;
    ::unlink(temp_.c_str());
    Finish();
}

bool CommitAtomicFiles(std::span<AtomicFile* const> files, std::string& error) {
    for (AtomicFile* file : files) {
        if (!file->Prepare(error)) {
            for (AtomicFile* other : files)
                other->Cancel();
            return false;
        }
    }
    if (files.size() == 1)
        return files[0]->Commit(error);

    // Each temporary trades places with its target, so that until the last one is in, every
    // old file is still at hand under the temporary's name and can be put back. The old file
    // is locked meanwhile, so that no clean-up takes it for a stale temporary.
    enum class Step { kNone, kCreated, kExchanged, kReplaced };
    std::vector<Step> steps(files.size(), Step::kNone);
    std::vector<int> oldFds(files.size(), -1);
    const auto closeOld = [&] {
        for (int& fd : oldFds)
            if (fd >= 0) {
                ::close(fd);
                fd = -1;
            }
    };
    for (size_t i = 0; i < files.size(); ++i) {
        AtomicFile& f = *files[i];
        const char* temp = f.temp_.c_str();
        const char* target = f.target_.c_str();
        struct stat st;
        int result;
        if (::lstat(target, &st) == 0) {
            oldFds[i] = Sys("open", [&] {
                return ::open(target, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            });
            if (oldFds[i] >= 0)
                ::flock(oldFds[i], LOCK_EX | LOCK_NB);
            steps[i] = Step::kExchanged;
            result = Sys("rename", [&] {
                return ::renameat2(AT_FDCWD, temp, AT_FDCWD, target, RENAME_EXCHANGE);
            });
            if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
                // A file system without the exchange: replaced with no way back.
                steps[i] = Step::kReplaced;
                result = Sys("rename", [&] { return ::rename(temp, target); });
            }
        } else {
            steps[i] = Step::kCreated;
            result = Sys("rename", [&] { return ::rename(temp, target); });
        }
        if (result != 0) {
            const int err = errno;
            for (size_t j = i; j-- > 0;) {
                AtomicFile& done = *files[j];
                if (steps[j] == Step::kExchanged)
                    Sys("rename", [&] {
                        return ::renameat2(AT_FDCWD, done.temp_.c_str(), AT_FDCWD,
                                           done.target_.c_str(), RENAME_EXCHANGE);
                    });
                else if (steps[j] == Step::kCreated)
                    ::unlink(done.target_.c_str());
            }
            closeOld();
            for (AtomicFile* file : files)
                file->Cancel();
            error = f.Error(err);
            return false;
        }
    }
    for (size_t i = 0; i < files.size(); ++i) {
        if (steps[i] == Step::kExchanged)
            ::unlink(files[i]->temp_.c_str()); // the old file, now under the temporary's name
        files[i]->Finish();
    }
    closeOld();
    for (AtomicFile* file : files)
        SyncFolder(FolderOf(file->Target()));
    return true;
}

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                         std::string& error, const std::string& action, bool isPrivate) {
    AtomicFile file(action);
    if (isPrivate)
        file.SetPrivate();
    if (!file.Open(path, error))
        return false;
    file.Write(bytes.data(), bytes.size());
    return file.Commit(error);
}
