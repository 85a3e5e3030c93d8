// Calendar files on disk: whole-file reads, and saves that never leave a half-written file.
#include "document/calendar_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "document/calendar_file.h"
#include "document/system_error.h"

namespace {

std::string Describe(const std::string& path, const std::string& what) {
    return path + ": " + what;
}

// "開けません（アクセスが許可されていません）"
std::string SystemError(const std::string& path, const char* action, int err) {
    return Describe(path, std::string(action) + "（" + SystemErrorText(err) + "）");
}

constexpr const char* kCannotOpen = "開けません";
constexpr const char* kCannotRead = "読み込めません";
constexpr const char* kCannotSave = "保存できません";
constexpr const char* kNotRegularFile = "カレンダーファイルではありません（通常のファイルではありません）";

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now so that a failing close is seen; returns errno or 0.
    int Close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

bool WriteAll(int fd, const uint8_t* data, size_t size, int& err) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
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

// The file the save replaces: a symbolic link is followed, so that the link stays a link.
std::string SaveTarget(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved))
            return resolved;
    }
    return path;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

bool ReadCalendarBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    // A pipe, a socket or a device could block or never end, and opening some devices does
    // something: a calendar is always a plain file, so anything else is refused before it is
    // opened. The open itself does not block either, in case the name is swapped in between;
    // the descriptor is what is checked last.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        error = SystemError(path, kCannotOpen, errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = Describe(path, kNotRegularFile);
        return false;
    }
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        error = SystemError(path, kCannotOpen, errno);
        return false;
    }
    if (::fstat(fd.get(), &st) != 0) {
        error = SystemError(path, kCannotRead, errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = Describe(path, kNotRegularFile);
        return false;
    }
    if (static_cast<uint64_t>(st.st_size) > kMaxCalendarFileSize) {
        error = Describe(path, std::to_string(st.st_size) +
                                   " バイトあり、カレンダーファイルにしては大きすぎます");
        return false;
    }
    bytes.assign(static_cast<size_t>(st.st_size), 0);
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = SystemError(path, kCannotRead, errno);
            return false;
        }
        if (n == 0)
            break; // shrunk while reading: parse what is there
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    return true;
}

bool ReadCalendarFromPath(const std::string& path, CalendarContent& inout, std::string& error,
                          CalendarFileInfo* info) {
    std::vector<uint8_t> bytes;
    if (!ReadCalendarBytes(path, bytes, error))
        return false;
    std::string what;
    if (!ReadCalendarFile(bytes, inout, what, info)) {
        error = Describe(path, "カレンダーとして読み込めません: " + what);
        return false;
    }
    return true;
}

bool LoadCalendarFromPath(CTavuCalenderDoc& doc, const std::string& path, std::string& error) {
    CalendarContent content = doc.Content();
    if (!ReadCalendarFromPath(path, content, error))
        return false;
    doc.TakeContent(std::move(content));
    doc.Printer().ApplyPrinterOrientation(doc.settings.portrait);
    doc.RefreshPrinterMetrics();
    doc.SetPathName(path);
    doc.SetModifiedFlag(false);
    return true;
}

bool SaveCalendarToPath(CTavuCalenderDoc& doc, const std::string& path, std::string& error) {
    if (!SaveBytesToPath(path, WriteCalendarFile(doc.Content()), error))
        return false;
    doc.SetPathName(path);
    doc.SetModifiedFlag(false);
    return true;
}

bool SaveBytesToPath(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
    const std::string target = SaveTarget(path);
    const std::string folder = FolderOf(target);

    struct stat old;
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) {
        error = Describe(path, std::string(kCannotSave) + "（通常のファイルではありません）");
        return false;
    }
    // The rename would replace a read-only file without asking; honour the protection instead.
    if (replacing && ::access(target.c_str(), W_OK) != 0) {
        error = SystemError(path, kCannotSave, errno);
        return false;
    }

    // A new name beside the target, so that the rename stays within one file system.
    std::string temp;
    int fdNumber = -1;
    for (int attempt = 0; attempt < 100 && fdNumber < 0; ++attempt) {
        temp = target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        fdNumber = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fdNumber < 0 && errno != EEXIST) {
            error = SystemError(path, kCannotSave, errno);
            return false;
        }
    }
    if (fdNumber < 0) {
        error = SystemError(path, kCannotSave, EEXIST);
        return false;
    }
    Fd fd(fdNumber);
    auto fail = [&](int err) {
        fd.Close();
        ::unlink(temp.c_str());
        error = SystemError(path, kCannotSave, err);
        return false;
    };

    int err = 0;
    if (replacing && ::fchmod(fd.get(), old.st_mode & 07777) != 0)
        return fail(errno);
    if (!WriteAll(fd.get(), bytes.data(), bytes.size(), err))
        return fail(err);
    if (::fsync(fd.get()) != 0)
        return fail(errno);
    if ((err = fd.Close()) != 0) {
        ::unlink(temp.c_str());
        error = SystemError(path, kCannotSave, err);
        return false;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        error = SystemError(path, kCannotSave, err);
        return false;
    }
    // Makes the rename itself durable; the file is in place whether or not this works.
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
    return true;
}
