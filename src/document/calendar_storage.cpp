// Calendar files on disk: whole-file reads, and saves that never leave a half-written file.
#include "document/calendar_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "document/atomic_file.h"
#include "document/calendar_file.h"
#include "document/core_text.h"
#include "document/system_error.h"

namespace {

std::string Describe(const std::string& path, const std::string& what) {
    return path + ": " + what;
}

// "開けません（アクセスが許可されていません）"
std::string SystemError(const std::string& path, const char* action, int err) {
    return Describe(path, FormatCoreText(CoreText("Storage", "%1（%2）"),
                                         {CoreText("Storage", action), SystemErrorText(err)}));
}

constexpr const char* kCannotOpen = CORE_TEXT_NOOP("Storage", "開けません");
constexpr const char* kCannotRead = CORE_TEXT_NOOP("Storage", "読み込めません");
constexpr const char* kCannotSave = CORE_TEXT_NOOP("Storage", "保存できません");
constexpr const char* kNotRegularFile =
    CORE_TEXT_NOOP("Storage", "カレンダーファイルではありません（通常のファイルではありません）");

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

private:
    int fd_;
};

} // namespace

std::string FolderOfPath(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path absolute =
        std::filesystem::absolute(std::filesystem::path(path), ec);
    return (ec ? std::filesystem::path(path) : absolute).parent_path().string();
}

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
        error = Describe(path, CoreText("Storage", kNotRegularFile));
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
        error = Describe(path, CoreText("Storage", kNotRegularFile));
        return false;
    }
    if (static_cast<uint64_t>(st.st_size) > kMaxCalendarFileSize) {
        error = Describe(
            path, FormatCoreText(
                      CoreText("Storage", "%1 バイトあり、カレンダーファイルにしては大きすぎます"),
                      {std::to_string(st.st_size)}));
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
        error = Describe(path, CoreText("Storage", "カレンダーとして読み込めません: ") + what);
        return false;
    }
    ResolvePictures(inout.settings.pictures, FolderOfPath(path));
    return true;
}

bool LoadCalendarFromPath(CTavuCalendarDoc& doc, const std::string& path, std::string& error) {
    CalendarContent content = doc.Content();
    if (!ReadCalendarFromPath(path, content, error))
        return false;
    LoadReadCalendar(doc, std::move(content), path);
    return true;
}

void LoadReadCalendar(CTavuCalendarDoc& doc, CalendarContent content, const std::string& path) {
    doc.LoadContent(std::move(content));
    doc.SetPathName(path);
    doc.SetModifiedFlag(false);
}

bool NewCalendarFromTemplate(CTavuCalendarDoc& doc, std::span<const uint8_t> bytes,
                             std::string& error) {
    // What a template leaves out is what a new calendar has.
    CalendarContent content{DefaultSettings(), {}, {}};
    if (!ReadCalendarFile(bytes, content, error))
        return false;
    doc.onNewDocument(); // without a printer the page keeps the last metrics, as New does
    content.settings.startDate = doc.Settings().startDate;
    doc.LoadContent(std::move(content));
    doc.SetPathName({});
    doc.SetModifiedFlag(false);
    return true;
}

bool SaveCalendarToPath(CTavuCalendarDoc& doc, const std::string& path, std::string& error) {
    CalendarContent content = doc.Content();
    // The pictures' relative paths are those from where the file goes now.
    RelativizePictures(content.settings.pictures, FolderOfPath(path));
    if (content.settings.pictures.embed && !EmbedPictures(content.settings.pictures, error)) {
        error =
            Describe(path, CoreText("Storage", "画像を埋め込めないため保存できません: ") + error);
        return false;
    }
    const std::vector<uint8_t> bytes = WriteCalendarFile(content);
    // Embedded pictures can make a file larger than any calendar is read back at: saving it
    // would leave a file that no longer opens.
    if (bytes.size() > kMaxCalendarFileSize) {
        error = Describe(
            path, FormatCoreText(CoreText("Storage", "%1 MB になり、開き直せない大きさのため保存"
                                                     "できません。画像の埋め込みをやめてください"),
                                 {std::to_string(bytes.size() >> 20)}));
        return false;
    }
    if (!SaveBytesToPath(path, bytes, error))
        return false;
    doc.SetPathName(path);
    doc.SetModifiedFlag(false);
    return true;
}

bool SaveBytesToPath(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
    return WriteFileAtomically(path, bytes, error, kCannotSave);
    return true;
}
