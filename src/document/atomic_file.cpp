// Whole-or-nothing file replacement: a locked temporary beside the target, renamed over it.
#include "document/atomic_file.h"

#include "document/core_text.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "document/system_error.h"

namespace {

constexpr char kTemporaryPrefix[] = ".tavucal-";
constexpr size_t kTemporaryPrefixSize = sizeof kTemporaryPrefix - 1;
// As many as the kernel follows before it gives up with ELOOP.
constexpr int kMaxLinks = 40;

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a write to `path` lands in: symbolic links are followed by hand, since realpath gives
// up on a link whose target does not exist yet (a save must then create that target).
bool ResolveTarget(const std::string& path, std::string& target, int& err) {
    target = path;
    for (int hops = 0; hops < kMaxLinks; ++hops) {
        struct stat st;
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true; // not there (a new file) or not a link: the open says what is wrong
        std::vector<char> buffer(PATH_MAX);
        const ssize_t n = ::readlink(target.c_str(), buffer.data(), buffer.size());
        if (n < 0) {
            err = errno;
            return false;
        }
        if (static_cast<size_t>(n) >= buffer.size()) {
            err = ENAMETOOLONG;
            return false;
        }
        const std::string link(buffer.data(), static_cast<size_t>(n));
        target = link.empty() || link[0] == '/' ? link : FolderOf(target) + "/" + link;
    }
    err = ELOOP;
    return false;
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
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

bool IsDigits(const std::string& s) {
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The temporary "<name>.tmp-<pid>-<n>" that earlier versions wrote for the file `name`: its pid,
// or 0 when `entry` is not one.
long OldTemporaryPid(const std::string& entry, const std::string& name) {
    const std::string prefix = name + ".tmp-";
    if (entry.compare(0, prefix.size(), prefix) != 0)
        return 0;
    const std::string rest = entry.substr(prefix.size());
    const size_t dash = rest.find('-');
    if (dash == std::string::npos || !IsDigits(rest.substr(0, dash)) ||
        !IsDigits(rest.substr(dash + 1)) || dash > 9)
        return 0;
    return std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
}

// Removes `name` in `dir` if it is a regular file of this user that no process holds locked. The
// lock test runs on an open descriptor, and the name is removed only while it still names that
// file.
void RemoveIfUnheld(int dir, const char* name) {
    struct stat st;
    if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid())
        return;
    const int fd = ::openat(dir, name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat held;
    if (::fstat(fd, &held) == 0 && held.st_ino == st.st_ino && held.st_dev == st.st_dev &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        struct stat now;
        if (::fstatat(dir, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_ino == held.st_ino &&
            now.st_dev == held.st_dev)
            ::unlinkat(dir, name, 0);
    }
    ::close(fd);
}

// Temporaries of this program in `folder` that nobody writes any more: ".tavucal-XXXXXX" files
// that no process holds locked (a writer holds its lock until the rename, and the lock goes
// with a killed process), and the "<target>.tmp-<pid>-<n>" files of earlier versions whose
// process is gone.
void RemoveStaleTemporaries(const std::string& folder, const std::string& target) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    const std::string targetName = NameOf(target);
    std::vector<std::string> candidates;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // NOLINTNEXTLINE(bugprone-branch-clone): two kinds of leftover, one fate
        if (IsAtomicFileTemporaryName(name)) {
            candidates.push_back(name);
        } else if (const long pid = OldTemporaryPid(name, targetName);
                   pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 &&
                   errno == ESRCH) {
            candidates.push_back(name);
        }
    }
    for (const std::string& name : candidates)
        RemoveIfUnheld(dirFd, name.c_str());
    ::closedir(dir);
}

bool WriteAll(int fd, const uint8_t* data, size_t size, int& err) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

bool IsAtomicFileTemporaryName(const std::string& name) {
    if (name.size() != kTemporaryPrefixSize + 6 ||
        name.compare(0, kTemporaryPrefixSize, kTemporaryPrefix) != 0)
        return false;
    for (size_t i = kTemporaryPrefixSize; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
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

bool AtomicFile::Open(const std::string& path, std::string& error) {
    Cancel();
    path_ = path;
    writeError_ = 0;
    int err = 0;
    if (!ResolveTarget(path, target_, err)) {
        error = Error(err);
        return false;
    }
    struct stat old;
    if (::stat(target_.c_str(), &old) == 0) {
        // A pipe, a device or a folder is never replaced by a file.
        if (!S_ISREG(old.st_mode)) {
            error = path_ + ": " +
                    FormatCoreText(CoreText("Storage", "%1（%2）"),
                                   {CoreText("Storage", action_.c_str()),
                                    CoreText("Storage", "通常のファイルではありません")});
            return false;
        }
        // The rename would replace a read-only file without asking; honour the protection. The
        // effective ids decide, as they do for the write itself.
        if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
            error = Error(errno);
            return false;
        }
        mode_ = old.st_mode & 07777;
    } else if (errno != ENOENT) {
        error = Error(errno);
        return false;
    } else {
        mode_ = 0666 & ~CurrentUmask();
    }

    // Beside the target, so that the rename stays within one file system; short, so that a
    // target name of the longest length still leaves room for it.
    const std::string folder = FolderOf(target_);
    RemoveStaleTemporaries(folder, target_);
    const std::string pattern = (folder == "/" ? "" : folder) + "/" + kTemporaryPrefix + "XXXXXX";
    for (int attempt = 0; attempt < 10; ++attempt) {
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) {
            error = Error(errno);
            return false;
        }
        // Locked before anything is written; another program's clean-up may have taken the file
        // for stale in the instant before, in which case its name is gone and a new one is made.
        ::flock(fd, LOCK_EX);
        struct stat mine, named;
        if (::fstat(fd, &mine) == 0 && ::lstat(name.data(), &named) == 0 &&
            mine.st_ino == named.st_ino && mine.st_dev == named.st_dev) {
            fd_ = fd;
            temp_ = name.data();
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

bool AtomicFile::Commit(std::string& error) {
    if (fd_ < 0) {
        error = Error(EBADF);
        return false;
    }
    int err = writeError_;
    if (!err && ::fchmod(fd_, static_cast<mode_t>(mode_)) != 0)
        err = errno;
    if (!err && ::fsync(fd_) != 0)
        err = errno;
    // Renamed while still locked, so that no clean-up takes it for stale in between.
    if (!err && ::rename(temp_.c_str(), target_.c_str()) != 0)
        err = errno;
    if (err) {
        Cancel();
        error = Error(err);
        return false;
    }
    ::close(fd_);
    fd_ = -1;
    temp_.clear();
    // Makes the rename itself durable; the file is in place whether or not this works.
    const int dir = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void AtomicFile::Cancel() {
    if (fd_ < 0)
        return;
    ::unlink(temp_.c_str());
    ::close(fd_);
    fd_ = -1;
    temp_.clear();
}

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                         std::string& error, const std::string& action) {
    AtomicFile file(action);
    if (!file.Open(path, error))
        return false;
    file.Write(bytes.data(), bytes.size());
    return file.Commit(error);
}
