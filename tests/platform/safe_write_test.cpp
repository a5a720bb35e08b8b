/*
 * Checks the guarded writer. CheckWriteTarget judges a path before a save, WriteFileSafely writes
 * new bytes, and CopyFileSafely copies a file onto the target; they refuse the same targets with
 * the same reason text. SafeWriteOptions says whether a symbolic link at the target is written
 * through or refused, and can fix the mode of the result. Tests count the folder's entries at the
 * end to show that no temporary file remains. Cases that need another user run only as root and
 * switch to "nobody" in a child process.
 */
#include "platform/safe_write.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/read_file.h"
#include "tests/support/test_support.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

// Two option sets are used throughout: one follows links at the target, the other refuses any
// link.
const SafeWriteOptions kThrough(LinkAtTarget::kWriteThrough);
const SafeWriteOptions kNoLinks(LinkAtTarget::kRefuse);

class SafeWriteTest : public testing::ScratchFolderTest {
 protected:
  SafeWriteTest() : ScratchFolderTest("vesk-write") {}
};

// A failed read leaves out empty, so a missing file reads as "".
std::string ReadAll(const fs::path& p) {
  std::string out;
  ReadWholeFile(p.string(), out);
  return out;
}

// lstat reports a link itself, not its target. 0 stands for a path that cannot be read.
unsigned ModeOf(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 ? st.st_mode : 0;
}

// What stands at a target that the writer must refuse and leave alone.
TEST_F(SafeWriteTest, RefusesTargetsThatAreNotRegularFilesAndLeavesThemAlone) {
  ASSERT_EQ(::mkfifo((d_ + "fifo").c_str(), 0644), 0);
  fs::create_directory(dir_ / "folder");
  // Binding a Unix socket leaves a socket file at sockPath, one more kind of non-regular target.
  int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string sockPath = d_ + "sock";
  // The path must fit in sun_path together with its terminating NUL.
  ASSERT_LT(sockPath.size(), sizeof addr.sun_path);
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", sockPath.c_str());
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  testing::WriteFileBytes(dir_ / "victim", "keep");
  // to-null leads to a device, and planted leads to a regular file that must stay unchanged.
  // loop-a and loop-b point at each other, so resolving them never ends.
  fs::create_symlink("/dev/null", dir_ / "to-null");
  fs::create_symlink(dir_ / "victim", dir_ / "planted");
  fs::create_symlink("loop-b", dir_ / "loop-a");
  fs::create_symlink("loop-a", dir_ / "loop-b");

  struct Case {
    std::string path;
    SafeWriteOptions options;
    const char* reason;
  };
  // A followed link is judged by what it leads to, so to-null gives the device reason. planted is
  // refused only because kNoLinks forbids links. The loop gives the system's message for too many
  // levels of links.
  const Case cases[] = {
      {d_ + "fifo", kThrough, "Not a regular file (a FIFO)"},
      {"/dev/null", kThrough, "Not a regular file (a device)"},
      {d_ + "to-null", kThrough, "Not a regular file (a device)"},
      {d_ + "folder", kThrough, "Is a directory"},
      {d_ + "folder/", kThrough, "Is a directory"},
      {d_ + "sock", kThrough, "Not a regular file (a socket)"},
      {d_ + "planted", kNoLinks, "Is a symbolic link"},
      {d_ + "loop-a", kThrough, "Too many levels of symbolic links"},
      {"", kThrough, "No such file or directory"},
  };
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_FALSE(CheckWriteTarget(c.path, c.options, &reason)) << c.path;
    EXPECT_EQ(reason, c.reason) << c.path;
    // The reason is cleared so the second call's reason is checked on its own.
    reason.clear();
    EXPECT_FALSE(WriteFileSafely(c.path, "new", c.options, &reason)) << c.path;
    EXPECT_EQ(reason, c.reason) << c.path;
  }
  // The reason pointer may be left out.
  EXPECT_FALSE(WriteFileSafely(d_ + "planted", "new", kNoLinks));
  testing::WriteFileBytes(dir_ / "src", "bytes");
  // A copy is refused at the same targets, and a FIFO source is refused rather than read.
  EXPECT_FALSE(CopyFileSafely(d_ + "src", d_ + "planted", kNoLinks));
  EXPECT_FALSE(CopyFileSafely(d_ + "fifo", d_ + "copy", kNoLinks))
      << "a FIFO source is not waited on";
  ::close(sock);

  // After all the refusals each object keeps its kind, and victim keeps its bytes.
  EXPECT_TRUE(S_ISFIFO(ModeOf(dir_ / "fifo")));
  EXPECT_TRUE(S_ISDIR(ModeOf(dir_ / "folder")));
  EXPECT_TRUE(fs::is_empty(dir_ / "folder"));
  EXPECT_TRUE(S_ISSOCK(ModeOf(dir_ / "sock")));
  EXPECT_TRUE(S_ISLNK(ModeOf(dir_ / "planted")));
  EXPECT_EQ(ReadAll(dir_ / "victim"), "keep");
  EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null")));
  // Nothing but what the test made: no temporary files left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 9);
}

// sub/rel's target is resolved from sub and reaches real.ini. chain points at sub/rel by full
// path, so the write crosses two links.
TEST_F(SafeWriteTest, WritesThroughLinksAndKeepsTheReplacedFilesMode) {
  testing::WriteFileBytes(dir_ / "real.ini", "old");
  ::chmod((d_ + "real.ini").c_str(), 0604);
  fs::create_directory(dir_ / "sub");
  fs::create_symlink("../real.ini", dir_ / "sub" / "rel");  // relative to its folder
  fs::create_symlink(dir_ / "sub" / "rel", dir_ / "chain");
  std::string resolved;
  // resolved receives the final file's path. Both sides are made canonical because the spellings
  // may differ.
  ASSERT_TRUE(CheckWriteTarget(d_ + "chain", kThrough, nullptr, &resolved));
  EXPECT_EQ(fs::canonical(resolved), fs::canonical(dir_ / "real.ini"));
  ASSERT_TRUE(WriteFileSafely(d_ + "chain", "through two links", kThrough));
  // The links themselves stay; only the file at the end changes, and its 0604 mode is carried
  // over.
  EXPECT_TRUE(fs::is_symlink(dir_ / "chain"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "sub" / "rel"));
  EXPECT_EQ(ReadAll(dir_ / "real.ini"), "through two links");
  EXPECT_EQ(ModeOf(dir_ / "real.ini") & 07777, 0604u);

  // A dangling link: the file is made where it points.
  fs::create_symlink("made.ini", dir_ / "dangling");
  // A dangling link's target name is resolved from the link's folder, so made.ini appears beside
  // it.
  ASSERT_TRUE(WriteFileSafely(d_ + "dangling", "new", kThrough));
  EXPECT_TRUE(fs::is_symlink(dir_ / "dangling"));
  EXPECT_EQ(ReadAll(dir_ / "made.ini"), "new");

  SafeWriteOptions exact(LinkAtTarget::kWriteThrough);
  // A mode set in the options overrides the one carried over from the replaced file.
  exact.mode = 0600;
  ASSERT_TRUE(WriteFileSafely(d_ + "real.ini", "x", exact));
  EXPECT_EQ(ModeOf(dir_ / "real.ini") & 07777, 0600u);

  // A name at the system's length limit still gets its temporary file.
  const std::string longName(255, 'n');
  ASSERT_TRUE(WriteFileSafely(d_ + longName, "long", kThrough));
  EXPECT_EQ(ReadAll(dir_ / longName), "long");
  // Six entries remain: real.ini, sub, chain, dangling, made.ini and the long name.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 6);
}

// Read-only as an editor judges it: a mode without write bits stops even root.
TEST_F(SafeWriteTest, RefusesAFileTheUserMayNotWrite) {
  testing::WriteFileBytes(dir_ / "ro.ini", "keep");
  ::chmod((d_ + "ro.ini").c_str(), 0444);
  std::string reason;
  EXPECT_FALSE(WriteFileSafely(d_ + "ro.ini", "new", kThrough, &reason));
  EXPECT_EQ(reason, "Permission denied (the file is read-only)");
  EXPECT_EQ(ReadAll(dir_ / "ro.ini"), "keep");
  EXPECT_EQ(ModeOf(dir_ / "ro.ini") & 07777, 0444u);
  // The refused save leaves no temporary file; ro.ini is the only entry.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// Files of another user: runs only where the tests may hand a file to
// "nobody" (as root, which CI uses).
class OtherUserTest : public SafeWriteTest {
 protected:
  // The base SetUp runs first and makes the scratch folder. A GTEST_SKIP here keeps the test body
  // from running.
  void SetUp() override {
    SafeWriteTest::SetUp();
    const passwd* pw = ::getpwnam("nobody");
    if (!pw) GTEST_SKIP() << "no user \"nobody\" on this machine";
    if (::geteuid() != 0) GTEST_SKIP() << "handing files to another user needs root";
    uid_ = pw->pw_uid;
    gid_ = pw->pw_gid;
  }
  // Hands p to nobody with the given mode. A failing ASSERT ends only this helper.
  void Give(const fs::path& p, unsigned mode) {
    ASSERT_EQ(::chown(p.c_str(), uid_, gid_), 0);
    ASSERT_EQ(::chmod(p.c_str(), mode), 0);
  }
  // Runs f in a child process whose effective user is nobody; f's result.
  bool AsNobody(const std::function<bool()>& f) {
    // The group is changed before the user, because once the effective user is no longer root the
    // group could not be changed.
    pid_t pid = ::fork();
    if (pid == 0) {
      // _exit ends the child without running the parent's exit handlers or test teardown. Status 2
      // marks a failed switch.
      if (::setegid(gid_) != 0 || ::seteuid(uid_) != 0) ::_exit(2);
      ::_exit(f() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Only a normal exit with status 0 counts as true; a crash or a failed switch counts as false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  // These are filled in SetUp before any test body uses them.
  uid_t uid_ = 0;
  gid_t gid_ = 0;
};

TEST_F(OtherUserTest, AnotherUsersFileIsReplacedOnlyWhenTheUserMayWriteIt) {
  testing::WriteFileBytes(dir_ / "theirs-ro.ini", "keep");
  // nobody's read-only file, nobody's 0640 file and root's 0644 file cover the three cases below.
  Give(dir_ / "theirs-ro.ini", 0444);
  testing::WriteFileBytes(dir_ / "theirs.ini", "theirs");
  Give(dir_ / "theirs.ini", 0640);
  testing::WriteFileBytes(dir_ / "mine.ini", "mine");
  ::chmod((d_ + "mine.ini").c_str(), 0644);
  ::chmod(dir_.c_str(), 0777);

  // The folder is writable by all, so each save below is decided by the file's own owner and mode.
  std::string reason;
  EXPECT_FALSE(WriteFileSafely(d_ + "theirs-ro.ini", "new", kThrough, &reason));
  EXPECT_EQ(reason, "Permission denied (the file is read-only)");
  EXPECT_EQ(ReadAll(dir_ / "theirs-ro.ini"), "keep");

  // Root may write the other user's 0640 file; it keeps owner and mode.
  ASSERT_TRUE(WriteFileSafely(d_ + "theirs.ini", "by root", kThrough));
  struct stat st {};
  ASSERT_EQ(::stat((d_ + "theirs.ini").c_str(), &st), 0);
  // Owner, group and mode all survive the replacement.
  EXPECT_EQ(st.st_uid, uid_);
  EXPECT_EQ(st.st_gid, gid_);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // As nobody: root's 0644 file is read-only, nobody's own file is not.
  EXPECT_FALSE(AsNobody([&] { return WriteFileSafely(d_ + "mine.ini", "by nobody", kThrough); }));
  // Nobody may not write root's 0644 file, so it keeps its bytes.
  EXPECT_EQ(ReadAll(dir_ / "mine.ini"), "mine");
  // The check alone gives the same read-only reason as the write did.
  EXPECT_TRUE(AsNobody([&] {
    std::string why;
    return !CheckWriteTarget(d_ + "mine.ini", kThrough, &why) &&
           why == "Permission denied (the file is read-only)";
  }));
  // nobody owns theirs.ini with mode 0640, so the save is allowed.
  EXPECT_TRUE(AsNobody([&] { return WriteFileSafely(d_ + "theirs.ini", "by nobody", kThrough); }));
  EXPECT_EQ(ReadAll(dir_ / "theirs.ini"), "by nobody");
  // Only the three files remain.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 3);
}

TEST_F(SafeWriteTest, AtomicWritesLeaveOnlyTheTarget) {
  // A plain new file is written even under kNoLinks.
  ASSERT_TRUE(WriteFileSafely(d_ + "out.mix", "new", kNoLinks));
  testing::WriteFileBytes(dir_ / "src", "copied");
  ASSERT_TRUE(CopyFileSafely(d_ + "src", d_ + "out.mix", kNoLinks));
  std::string out;
  ASSERT_TRUE(ReadWholeFile(d_ + "out.mix", out));
  EXPECT_EQ(out, "copied");
  EXPECT_FALSE(CopyFileSafely(d_ + "missing", d_ + "other", kNoLinks));
  EXPECT_FALSE(WriteFileSafely(d_ + "no/such/dir/x", "x", kNoLinks));
  // Only out.mix and src remain; the failed copy and the write into a missing folder leave nothing
  // behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// A link in a shared sticky folder (such as /tmp) is followed only when the
// user or root made it; another user's link there never redirects a save.
TEST_F(SafeWriteTest, AnotherUsersLinkInAStickyFolderIsNotFollowed) {
  // Changing a link's own owner needs root.
  if (::geteuid() != 0) GTEST_SKIP() << "making a link another user owns needs root";
  // The link owner only needs to differ from root.
  const uid_t other = 65534;
  testing::WriteFileBytes(dir_ / "victim", "keep");
  fs::create_directory(dir_ / "shared");
  fs::create_directory(dir_ / "plain");
  // 01777 is world-writable with the sticky bit, the shape of /tmp. The plain folder has no sticky
  // bit.
  ASSERT_EQ(::chmod((d_ + "shared").c_str(), 01777), 0);
  fs::create_symlink(dir_ / "victim", dir_ / "shared" / "planted");
  fs::create_symlink(dir_ / "victim", dir_ / "shared" / "mine");
  fs::create_symlink(dir_ / "victim", dir_ / "plain" / "theirs");
  // lchown gives the link itself, not victim, to the other user.
  ASSERT_EQ(::lchown((d_ + "shared/planted").c_str(), other, other), 0);
  ASSERT_EQ(::lchown((d_ + "plain/theirs").c_str(), other, other), 0);

  std::string reason;
  EXPECT_FALSE(CheckWriteTarget(d_ + "shared/planted", kThrough, &reason));
  EXPECT_FALSE(WriteFileSafely(d_ + "shared/planted", "through", kThrough, &reason));
  // The reason names the link that was refused.
  EXPECT_EQ(reason, "Refused to follow the symbolic link " + d_ +
                        "shared/planted: another user made it in a shared folder");
  EXPECT_EQ(ReadAll(dir_ / "victim"), "keep");
  EXPECT_TRUE(fs::is_symlink(dir_ / "shared" / "planted"));
  // Also as the second link of a chain.
  fs::create_symlink(dir_ / "shared" / "planted", dir_ / "chain");
  // The check applies to every link along the way, not only the first.
  EXPECT_FALSE(WriteFileSafely(d_ + "chain", "through", kThrough));
  EXPECT_EQ(ReadAll(dir_ / "victim"), "keep");

  // The user's own link there, and another user's link in a folder that is
  // not sticky, are followed.
  ASSERT_TRUE(WriteFileSafely(d_ + "shared/mine", "mine", kThrough));
  EXPECT_EQ(ReadAll(dir_ / "victim"), "mine");
  // Another user's link in a folder without the sticky bit is followed.
  ASSERT_TRUE(WriteFileSafely(d_ + "plain/theirs", "theirs", kThrough));
  EXPECT_EQ(ReadAll(dir_ / "victim"), "theirs");
}

}  // namespace
}  // namespace vesk
