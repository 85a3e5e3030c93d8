// Opening and saving calendar files in a temporary folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "document/calendar_file.h"
#include "document/calendar_fixture.h"
#include "document/calendar_storage.h"
#include "document/temp_folder.h"
#include "support/doc_content.h"

namespace {

// Permission checks hold for root too while this lives: the thread's effective set loses the
// capabilities that override file modes, and gets them back at the end.
class FileModesApply {
public:
    FileModesApply() {
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        const unsigned mask = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        reduced[0].effective &= ~mask;
        dropped_ = ::syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~FileModesApply() {
        if (dropped_)
            ::syscall(SYS_capset, &header_, saved_);
    }
    FileModesApply(const FileModesApply&) = delete;
    FileModesApply& operator=(const FileModesApply&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

class CalendarStorage : public TempFolderTest {
protected:
    static void Put(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
};

// A document with unsaved work that a failed open or save must not disturb.
void MakeUnsavedWork(CTavuCalendarDoc& doc, const std::string& path) {
    ChangeSettings(doc, [&](CalendarSettings& s) { s.rows = 6; });
    doc.SetSpecialDay(SpecialList::kEvents, CSpecialDay(2020, 4, 1, "未保存"));
    doc.SetPathName(path);
    doc.SetModifiedFlag(true);
}

} // namespace

TEST_F(CalendarStorage, SaveThenLoadRestoresTheCalendarAndAppliesTheOrientation) {
    FixedPrinter printer;
    CTavuCalendarDoc doc(&printer);
    ChangeSettings(doc, [](CalendarSettings& s) { s = fixture::Unusual(); }); // landscape
    doc.SetSpecialDay(SpecialList::kEvents, CSpecialDay(2020, 5, 5, "こどもの日"));
    doc.SetModifiedFlag(true);
    std::string error;
    ASSERT_TRUE(SaveCalendarToPath(doc, Path("a.cln"), error)) << error;
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), Path("a.cln"));
    EXPECT_EQ(FileCount(), 1u); // no temporary file left behind

    FixedPrinter printer2;
    CTavuCalendarDoc other(&printer2);
    other.SetModifiedFlag(true);
    ASSERT_TRUE(LoadCalendarFromPath(other, Path("a.cln"), error)) << error;
    EXPECT_EQ(other.Settings().rows, doc.Settings().rows);
    EXPECT_EQ(other.Settings().yearFont, doc.Settings().yearFont);
    EXPECT_EQ(other.Events(), doc.Events());
    EXPECT_EQ(printer2.GetPrinterOrientation(), kOrientLandscape);
    EXPECT_EQ(other.Settings().portrait, 0);
    EXPECT_GT(other.Metrics().paperWidthMm, other.Metrics().paperHeightMm);
    EXPECT_EQ(other.GetPathName(), Path("a.cln"));
    EXPECT_FALSE(other.IsModified());
}

TEST_F(CalendarStorage, FailedLoadLeavesTheDocumentAndNamesTheFile) {
    std::vector<uint8_t> good = WriteCalendarFile({DefaultSettings(), {}, {}});
    Put(Path("short.cln"), std::vector<uint8_t>(good.begin(), good.begin() + 300));
    Put(Path("huge.cln"), {});
    ASSERT_EQ(::truncate(Path("huge.cln").c_str(), (64 << 20) + 1), 0);
    ASSERT_EQ(::mkdir(Path("folder.cln").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo(Path("pipe.cln").c_str(), 0644), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", Path("socket.cln").c_str());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::symlink("/dev/null", Path("null.cln").c_str()), 0);
    // Opening a pipe nobody writes to would wait for ever: should that happen, a writer comes
    // after a while so that the test fails instead of hanging.
    std::atomic<bool> done{false}, hung{false};
    std::thread unblock([&] {
        for (int i = 0; i < 100 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!done) {
            hung = true;
            ::close(::open(Path("pipe.cln").c_str(), O_WRONLY | O_NONBLOCK));
        }
    });
    struct Case {
        std::string name, message;
    } cases[] = {
        {"short.cln", "カレンダーとして読み込めません: ファイルが 304 バイト中 300 バイトで終わって"
                      "います（文字要素のフラグの途中）"},
        {"missing.cln", "開けません（ファイルまたはフォルダーがありません）"},
        {"huge.cln", "67108865 バイトあり、カレンダーファイルにしては大きすぎます"},
        {"folder.cln", "カレンダーファイルではありません（通常のファイルではありません）"},
        {"pipe.cln", "カレンダーファイルではありません（通常のファイルではありません）"},
        {"socket.cln", "カレンダーファイルではありません（通常のファイルではありません）"},
        {"null.cln", "カレンダーファイルではありません（通常のファイルではありません）"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CTavuCalendarDoc doc;
        MakeUnsavedWork(doc, "/old/path.cln");
        const CalendarContent before = doc.Content();
        std::string error;
        EXPECT_FALSE(LoadCalendarFromPath(doc, Path(k.name), error));
        EXPECT_EQ(error, Path(k.name) + ": " + k.message);
        EXPECT_EQ(doc.Content(), before);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.GetPathName(), "/old/path.cln");
    }
    done = true;
    unblock.join();
    EXPECT_FALSE(hung) << "opening the pipe waited for a writer";
    ::close(sock);
}

TEST_F(CalendarStorage, SaveReplacesTheFileKeepingItsPermissionsAndLinks) {
    Put(Path("real.cln"), {1, 2, 3});
    ASSERT_EQ(::chmod(Path("real.cln").c_str(), 0640), 0);
    ASSERT_EQ(::symlink("real.cln", Path("link.cln").c_str()), 0);
    CTavuCalendarDoc doc;
    ChangeSettings(doc, [&](CalendarSettings& s) { s.columns = 7; });
    std::string error;
    ASSERT_TRUE(SaveCalendarToPath(doc, Path("link.cln"), error)) << error;
    struct stat st;
    ASSERT_EQ(::lstat(Path("link.cln").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat(Path("real.cln").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    std::vector<uint8_t> expected = WriteCalendarFile(doc.Content());
    EXPECT_EQ(Contents(Path("real.cln")), std::string(expected.begin(), expected.end()));
    EXPECT_EQ(FileCount(), 2u);
}

TEST_F(CalendarStorage, FailedSaveKeepsTheOldFileAndTheDocumentModified) {
    CTavuCalendarDoc doc;
    MakeUnsavedWork(doc, Path("a.cln"));
    std::string error;
    EXPECT_FALSE(SaveCalendarToPath(doc, Path("gone/a.cln"), error));
    EXPECT_EQ(error,
              Path("gone/a.cln") + ": 保存できません（ファイルまたはフォルダーがありません）");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), Path("a.cln"));

    FileModesApply modes;
    Put(Path("a.cln"), {9, 8, 7});
    ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
    EXPECT_FALSE(SaveCalendarToPath(doc, Path("a.cln"), error));
    EXPECT_EQ(error, Path("a.cln") + ": 保存できません（アクセスが許可されていません）");
    EXPECT_EQ(Contents(Path("a.cln")), std::string("\x09\x08\x07"));
    EXPECT_TRUE(doc.IsModified());
    ::chmod(dir_.c_str(), 0755);
    EXPECT_EQ(FileCount(), 1u);

    // A read-only file in a writable folder is not replaced either.
    ASSERT_EQ(::chmod(Path("a.cln").c_str(), 0444), 0);
    EXPECT_FALSE(SaveCalendarToPath(doc, Path("a.cln"), error));
    EXPECT_EQ(error, Path("a.cln") + ": 保存できません（アクセスが許可されていません）");
    EXPECT_EQ(Contents(Path("a.cln")), std::string("\x09\x08\x07"));
    EXPECT_EQ(FileCount(), 1u);
}

TEST_F(CalendarStorage, TitlesAndFaceNamesKeepCharactersCodePage932WouldChange) {
    FixedPrinter printer;
    CTavuCalendarDoc doc(&printer);
    const char* titles[] = {"¥1000", "‾", "波〜線", "−5", "‖", "¢", "£", "¬", "\\~～"};
    for (int i = 0; i < 9; ++i)
        doc.SetSpecialDay(SpecialList::kEvents, CSpecialDay(2027, 1, i + 1, titles[i]));
    // Faces that code page 932 changes or lacks, beside one it holds exactly.
    const char* faces[] = {"Font¥", "波〜線 Sans", "−Minus", "‖ Bars", "Snow ☃", "ＭＳ 明朝"};
    ChangeSettings(doc, [&faces](CalendarSettings& s) {
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ((s.*kSettingsFonts[i]).SetFaceName(faces[i]), i == 5) << faces[i];
    });
    std::string error;
    ASSERT_TRUE(SaveCalendarToPath(doc, Path("a.cln"), error)) << error;
    FixedPrinter printer2;
    CTavuCalendarDoc other(&printer2);
    ASSERT_TRUE(LoadCalendarFromPath(other, Path("a.cln"), error)) << error;
    for (int i = 0; i < 9; ++i) {
        const CSpecialDay* d = other.Events().Find(MakeDateKey(1, i + 1));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->title, titles[i]);
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ((other.Settings().*kSettingsFonts[i]).FaceName(), faces[i]);
    EXPECT_EQ(Contents(Path("a.cln"))[4], 9); // the full names need the extension block
}
