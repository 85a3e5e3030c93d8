// Replacing files whole: links, what may be replaced, modes, names and left-over temporaries.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

    // Beside it, what cleanup must keep: files of the user's that only look alike (also the
    // form of earlier versions' temporaries), and files of the exact form that are not certainly
    // this program's left-overs: held by a save in progress, with a second link, of another
    // user, a link, a folder.
    // The names of the exact form, each told apart by a different last digit.
    const auto exact = [](char c) {
        return ".tavucal-0123456789abcde" + std::string(1, c) + ".tmp";
    };
    std::set<std::string> keptOnDisk;
    for (const std::string& name :
         {std::string(".tavucal-backup"), std::string(".tavucal-notes1"),
          std::string("cal.cln.tmp-2024-1"), std::string(".tavucal-0123456789ABCDEF.tmp")}) {
        Put(Path(name), "mine");
        keptOnDisk.insert(name);
    }
    Put(Path(exact('1')), "busy");
    const int held = ::open(Path(exact('1')).c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    Put(Path(exact('2')), "linked");
    ASSERT_EQ(::link(Path(exact('2')).c_str(), Path("second name").c_str()), 0);
    Put(Path(exact('3')), "theirs");
    ASSERT_EQ(::chown(Path(exact('3')).c_str(), 12345, 12345), 0);
    ASSERT_EQ(::symlink("cal.cln", Path(exact('4')).c_str()), 0);
    ASSERT_EQ(::mkdir(Path(exact('5')).c_str(), 0700), 0);
    for (char c : {'1', '2', '3', '4', '5'})
        keptOnDisk.insert(exact(c));
    keptOnDisk.insert("second name");
    keptOnDisk.insert("cal.cln");

    std::string error;
    ASSERT_TRUE(Write(Path("cal.cln"), "new", error)) << error;
    EXPECT_EQ(Contents(Path("cal.cln")), "new");
    EXPECT_EQ(Names(), keptOnDisk);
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

// In a sticky folder that everyone may write to, a link planted by another user must not choose
// the file a save (by root, here) replaces; the user's own links and the folder owner's are
// followed as the kernel's protected_symlinks rule follows them.
TEST_F(AtomicFileTest, AnotherUsersLinkInASharedStickyFolderIsNotFollowed) {
    ASSERT_EQ(::mkdir(Path("elsewhere").c_str(), 0755), 0);
    Put(Path("elsewhere/victim"), "precious");
    struct Case {
        const char* name;
        mode_t folderMode;
        uid_t folderOwner, linkOwner;
        bool followed;
    };
    const Case cases[] = {
        {"another user's link, sticky shared", 01777, 0, 12345, false},
        {"the user's own link, sticky shared", 01777, 0, 0, true},
        {"the folder owner's link, sticky shared", 01777, 12345, 12345, true},
        {"another user's link, shared but not sticky", 0777, 0, 12345, true},
        {"another user's link, sticky but not shared", 01755, 0, 12345, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string shared = Path("shared" + std::to_string(n++));
        ASSERT_EQ(::mkdir(shared.c_str(), 0755), 0);
        ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, 0), 0);
        ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
        const std::string link = shared + "/cal.cln";
        ASSERT_EQ(::symlink(Path("elsewhere/victim").c_str(), link.c_str()), 0);
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
        std::string error;
        const bool written = Write(link, c.name, error);
        EXPECT_EQ(written, c.followed) << error;
        if (c.followed) {
            EXPECT_EQ(Contents(Path("elsewhere/victim")), c.name);
        } else {
            EXPECT_EQ(error, link + ": 保存できません（他のユーザーが共有フォルダーに置いた"
                                    "シンボリックリンクです）");
            EXPECT_EQ(Contents(Path("elsewhere/victim")), "precious");
        }
    }
}

TEST_F(AtomicFileTest, ASaveKeepsOwnerAndGroupAndDropsSetIdBits) {
    // Root gives the new file the old one's owner and group.
    Put(Path("shared.cln"), "old");
    ASSERT_EQ(::chown(Path("shared.cln").c_str(), 12345, 12346), 0);
    ASSERT_EQ(::chmod(Path("shared.cln").c_str(), 06660), 0);
    std::string error;
    ASSERT_TRUE(Write(Path("shared.cln"), "new", error)) << error;
    struct stat st;
    ASSERT_EQ(::stat(Path("shared.cln").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 12345u);
    EXPECT_EQ(st.st_gid, 12346u);
    EXPECT_EQ(st.st_mode & 07777, 0660u);

    // Another user, in the file's group but not its owner, keeps at least the group.
    Put(Path("group.cln"), "old");
    ASSERT_EQ(::chown(Path("group.cln").c_str(), 12347, 12346), 0);
    ASSERT_EQ(::chmod(Path("group.cln").c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const gid_t groups[] = {12346};
        if (::setgroups(1, groups) != 0 || ::setgid(12345) != 0 || ::setuid(12345) != 0)
            ::_exit(2);
        std::string childError;
        ::_exit(Write(Path("group.cln"), "new", childError) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ASSERT_EQ(::stat(Path("group.cln").c_str(), &st), 0);
    EXPECT_EQ(Contents(Path("group.cln")), "new");
    EXPECT_EQ(st.st_uid, 12345u); // only root gives a file away
    EXPECT_EQ(st.st_gid, 12346u);
    EXPECT_EQ(st.st_mode & 07777, 0666u);
}

// Faults the machine cannot be made to show at will, through the writer's seam: each call is
// named as the writer makes it, and the fault answers for the system.
class AtomicFileFaultTest : public AtomicFileTest {
protected:
    // `call` fails with `err` the `nth` time it is made (from 1); every call is counted.
    void FailAt(const std::string& call, int nth, int err) {
        SetAtomicFileFaultForTesting([=, this](const char* name) {
            if (call != name)
                return 0;
            return ++calls_ == nth ? err : 0;
        });
    }
    void TearDown() override {
        SetAtomicFileFaultForTesting({});
        AtomicFileTest::TearDown();
    }
    int calls_ = 0;
};

TEST_F(AtomicFileFaultTest, InterruptedCallsAreRetriedAndRealFailuresLeaveTheTargetAlone) {
    for (const char* call : {"open", "write", "fchmod", "fsync", "rename"}) {
        SCOPED_TRACE(call);
        Put(Path("a.cln"), "old");
        calls_ = 0;
        FailAt(call, 1, EINTR);
        std::string error;
        EXPECT_TRUE(Write(Path("a.cln"), "new", error)) << error;
        EXPECT_EQ(Contents(Path("a.cln")), "new");

        calls_ = 0;
        FailAt(call, 1, ENOSPC);
        EXPECT_FALSE(Write(Path("a.cln"), "newer", error));
        EXPECT_EQ(error, Path("a.cln") + ": 保存できません（ディスクに空きがありません）");
        EXPECT_EQ(Contents(Path("a.cln")), "new");
        EXPECT_EQ(Names(), (std::set<std::string>{"a.cln"}));
    }
}

// Many files into one folder: each is on the disk before its rename, and the folder is synced
// once for them all by the writer.
TEST_F(AtomicFileFaultTest, ADeferredFolderSyncLeavesOneSyncAFile) {
    FailAt("fsync", 0, 0); // counts them
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf"}) {
        AtomicFile file("書き出せません");
        file.DeferFolderSync();
        std::string error;
        ASSERT_TRUE(file.Open(Path(name), error)) << error;
        file.Write("new", 3);
        ASSERT_TRUE(file.Commit(error)) << error;
        EXPECT_EQ(AtomicFileFolder(file.Target()), AtomicFileFolder(Path("x")));
    }
    EXPECT_EQ(calls_, 3);
    SyncAtomicFileFolder(AtomicFileFolder(Path("a.pdf")));
    EXPECT_EQ(calls_, 4);
    EXPECT_EQ(Names(), (std::set<std::string>{"a.pdf", "b.pdf", "c.pdf"}));
    // Without, a file and its folder each.
    std::string error;
    EXPECT_TRUE(Write(Path("d.pdf"), "new", error)) << error;
    EXPECT_EQ(calls_, 6);
}

TEST_F(AtomicFileFaultTest, ASetOfFilesIsReplacedWholeOrNotAtAll) {
    const std::vector<std::string> names = {"t-01.png", "t-02.png", "t-03.png", "t-04.png"};
    for (size_t i = 0; i + 1 < names.size(); ++i)
        Put(Path(names[i]), "old"); // the last is new
    const auto writeAll = [&](std::string& error) {
        std::vector<std::unique_ptr<AtomicFile>> files;
        std::vector<AtomicFile*> set;
        for (const std::string& name : names) {
            files.push_back(std::make_unique<AtomicFile>("書き出せません"));
            if (!files.back()->Open(Path(name), error))
                return false;
            files.back()->Write("new", 3);
            set.push_back(files.back().get());
        }
        return CommitAtomicFiles(set, error);
    };
    const std::set<std::string> oldSet(names.begin(), names.end() - 1);
    // A sync that fails for the third file, a rename that fails for the third and for the last.
    const std::pair<const char*, int> faults[] = {{"fsync", 3}, {"rename", 3}, {"rename", 4}};
    for (const auto& [call, nth] : faults) {
        SCOPED_TRACE(std::string(call) + " " + std::to_string(nth));
        calls_ = 0;
        FailAt(call, nth, EIO);
        std::string error;
        EXPECT_FALSE(writeAll(error));
        EXPECT_EQ(error, Path(names[static_cast<size_t>(nth) - 1]) +
                             ": 書き出せません（入出力エラーが起きました）");
        EXPECT_EQ(Names(), oldSet);
        for (const std::string& name : oldSet)
            EXPECT_EQ(Contents(Path(name)), "old") << name;
    }
    SetAtomicFileFaultForTesting({});
    std::string error;
    ASSERT_TRUE(writeAll(error)) << error;
    EXPECT_EQ(Names(), std::set<std::string>(names.begin(), names.end()));
    for (const std::string& name : names)
        EXPECT_EQ(Contents(Path(name)), "new") << name;
}

TEST(AtomicFileNames, OnlyThisProgramsExactFormCounts) {
    EXPECT_TRUE(IsAtomicFileTemporaryName(".tavucal-0123456789abcdef.tmp"));
    for (const char* name : {".tavucal-abc123", ".tavucal-backup", ".tavucal-0123456789ABCDEF.tmp",
                             ".tavucal-0123456789abcde.tmp", ".tavucal-0123456789abcdef0.tmp",
                             ".tavucal-0123456789abcdef.tm", "tavucal-0123456789abcdef.tmp",
                             ".tavucal-0123456789abcdeg.tmp", ""})
        EXPECT_FALSE(IsAtomicFileTemporaryName(name)) << name;
}

} // namespace
