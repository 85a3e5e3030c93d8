// Replacing files whole: links, what may be replaced, modes, names and left-over temporaries.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "document/atomic_file.h"
#include "document/calendar_file.h"
#include "document/calendar_storage.h"
#include "document/temp_folder.h"

namespace {

class AtomicFileTest : public TempFolderTest {
protected:
    static void Put(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static unsigned ModeOf(const std::string& path) {
        struct stat st;
        return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
    static bool Write(const std::string& path, const std::string& text, std::string& error) {
        return WriteFileAtomically(
            path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, error);
    }
};

TEST_F(AtomicFileTest, LinksAreFollowedAndStayLinksAlsoWhenTheirTargetIsMissing) {
    ASSERT_EQ(::mkdir(Path("sub").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("sub/new.cln", Path("dangling.cln").c_str()), 0);
    // A chain, its last link absolute.
    ASSERT_EQ(::symlink("hop.cln", Path("chain.cln").c_str()), 0);
    ASSERT_EQ(::symlink(Path("sub/far.cln").c_str(), Path("hop.cln").c_str()), 0);
    std::string error;
    for (const char* name : {"dangling.cln", "chain.cln"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Write(Path(name), name, error)) << error;
        struct stat st;
        ASSERT_EQ(::lstat(Path(name).c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        EXPECT_EQ(Contents(Path(name)), name);
    }
    EXPECT_EQ(Contents(Path("sub/new.cln")), "dangling.cln");
    EXPECT_EQ(Contents(Path("sub/far.cln")), "chain.cln");

    // A link that points at itself cannot be saved through.
    ASSERT_EQ(::symlink("loop.cln", Path("loop.cln").c_str()), 0);
    EXPECT_FALSE(Write(Path("loop.cln"), "x", error));
    EXPECT_EQ(error, Path("loop.cln") +
                         ": 保存できません（シンボリックリンクが多すぎるか、循環しています）");
}

TEST_F(AtomicFileTest, OnlyRegularFilesAreReplacedAndTheyKeepTheirMode) {
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0644), 0);
    ASSERT_EQ(::mkdir(Path("folder").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("/dev/null", Path("null").c_str()), 0);
    std::string error;
    for (const char* name : {"pipe", "folder", "null"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Write(Path(name), "x", error));
        EXPECT_EQ(error, Path(name) + ": 保存できません（通常のファイルではありません）");
    }
    struct stat st;
    ASSERT_EQ(::lstat(Path("pipe").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    Put(Path("private"), "old");
    ASSERT_EQ(::chmod(Path("private").c_str(), 0600), 0);
    Put(Path("shared"), "old");
    ASSERT_EQ(::chmod(Path("shared").c_str(), 0664), 0);
    for (const char* name : {"private", "shared"}) {
        SCOPED_TRACE(name);
        const unsigned before = ModeOf(Path(name));
        ASSERT_TRUE(Write(Path(name), "new", error)) << error;
        EXPECT_EQ(Contents(Path(name)), "new");
        EXPECT_EQ(ModeOf(Path(name)), before);
    }
    // A new file gets the mode the umask leaves, not mkstemp's 0600.
    const mode_t mask = ::umask(027);
    const bool written = Write(Path("new"), "x", error);
    ::umask(mask);
    ASSERT_TRUE(written) << error;
    EXPECT_EQ(ModeOf(Path("new")), 0640u);
    EXPECT_EQ(Names(),
              (std::set<std::string>{"folder", "new", "null", "pipe", "private", "shared"}));
}

TEST_F(AtomicFileTest, TheLongestFileNameCanBeSaved) {
    const std::string name = std::string(251, 'n') + ".cln"; // 255 bytes, the most a name has
    std::string error;
    ASSERT_TRUE(Write(Path(name), "first", error)) << error;
    ASSERT_TRUE(Write(Path(name), "second", error)) << error;
    EXPECT_EQ(Contents(Path(name)), "second");
    EXPECT_EQ(Names(), (std::set<std::string>{name}));
}

TEST_F(AtomicFileTest, AKilledSaveLeavesATemporaryThatTheNextSaveRemoves) {
    Put(Path("cal.cln"), "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        AtomicFile file;
        std::string error;
        if (file.Open(Path("cal.cln"), error) && file.Write("half", 4))
            ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::set<std::string> names = Names();
    ASSERT_EQ(names.size(), 2u);
    const std::string left = *std::next(names.begin(), names.begin()->starts_with(".") ? 0 : 1);
    EXPECT_TRUE(IsAtomicFileTemporaryName(left)) << left;
    EXPECT_EQ(Contents(Path("cal.cln")), "old");

    // Beside it: one that a save in progress holds, names that only look alike, and the
    // temporaries of earlier versions, one of a process that has gone and one of a live one.
    Put(Path(".tavucal-Held01"), "busy");
    const int held = ::open(Path(".tavucal-Held01").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    Put(Path(".tavucal-toolong"), "mine");
    Put(Path("tavucal-abcdef"), "mine");
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(gone, &status, 0), gone);
    const std::string oldGone = "cal.cln.tmp-" + std::to_string(gone) + "-0";
    const std::string oldLive = "cal.cln.tmp-" + std::to_string(::getppid()) + "-0";
    Put(Path(oldGone), "old program");
    Put(Path(oldLive), "old program");

    std::string error;
    ASSERT_TRUE(Write(Path("cal.cln"), "new", error)) << error;
    EXPECT_EQ(Contents(Path("cal.cln")), "new");
    EXPECT_EQ(Names(), (std::set<std::string>{".tavucal-Held01", ".tavucal-toolong", "cal.cln",
                                              oldLive, "tavucal-abcdef"}));
    ::close(held);
}

TEST_F(AtomicFileTest, CancelledOrFailedWritesLeaveTheTargetAsItWas) {
    Put(Path("a.cln"), "old");
    {
        AtomicFile file;
        std::string error;
        ASSERT_TRUE(file.Open(Path("a.cln"), error)) << error;
        file.Write("never", 5);
    } // dropped without a commit
    EXPECT_EQ(Contents(Path("a.cln")), "old");
    EXPECT_EQ(Names(), (std::set<std::string>{"a.cln"}));

    // A write that fails half-way (here: past the file size limit) is reported at the commit.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{2, 2};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        const bool refused = !Write(Path("a.cln"), "longer than two bytes", error) &&
                             error == Path("a.cln") + ": 保存できません（ファイルが大きすぎます）";
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Contents(Path("a.cln")), "old");
    EXPECT_EQ(Names(), (std::set<std::string>{"a.cln"}));

    AtomicFile file("書き出せません");
    std::string error;
    EXPECT_FALSE(file.Open(Path("gone/a.png"), error));
    EXPECT_EQ(error,
              Path("gone/a.png") + ": 書き出せません（ファイルまたはフォルダーがありません）");
}

TEST(AtomicFileNames, OnlyThisProgramsPatternCounts) {
    for (const char* name : {".tavucal-abc123", ".tavucal-ABCdef", ".tavucal-000000"})
        EXPECT_TRUE(IsAtomicFileTemporaryName(name)) << name;
    for (const char* name : {".tavucal-abc12", ".tavucal-abc1234", ".tavucal-abc-12",
                             "tavucal-abc123", ".tavucal-abc12.", ""})
        EXPECT_FALSE(IsAtomicFileTemporaryName(name)) << name;
}

} // namespace
