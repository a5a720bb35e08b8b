/*
 * Checks the INI reader and writer. IniText holds a whole text for Get and Set, IniLinesView
 * answers lookups over lines already split, and ReadProfileString and WriteProfileString do one
 * lookup or one change on a file. Lookups match section and key regardless of case, and use only
 * the first section of a name and the first entry of a key. Set writes its own lines with CRLF
 * ends and keeps every other byte. The file functions must give the same bytes as the in-memory
 * Set, and leave the file as it was on any failure.
 */
#include "platform/ini_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/text_lines.h"
#include "tests/support/test_support.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

using testing::ReadFileBytes;
using testing::WriteFileBytes;

// Each line feeds one lookup rule below: a key before any header, padded and empty values, a
// duplicate key, a line without "=", a header with text after "]", an unclosed "[Broken", and a
// second [Basic].
const char kSample[] =
    "; rules text before any section\r\n"
    "Name=outside\r\n"
    "[Basic]\r\n"
    "Name =  Mission One  \r\n"
    "Intro=\r\n"
    "NAME=second\r\n"
    "Plain line without equals\r\n"
    "\r\n"
    "[map] trailing text\r\n"
    "Theater=SNOW\r\n"
    "[Broken\r\n"
    "Width=64\r\n"
    "[Basic]\r\n"
    "Player=USSR\r\n";

struct LookupCase {
  const char* section;
  const char* key;
  const char* expected;
};

// IniLinesView answers every lookup as IniText does.
TEST(IniTextTest, LookupRules) {
  const IniText ini(kSample);
  const std::vector<std::string_view> lines = SplitLines(kSample);
  const IniLinesView view(lines);
  const LookupCase cases[] = {
      {"Basic", "Name", "Mission One"},  // trimmed, first of duplicate keys
      {"BASIC", "name", "Mission One"},  // case-insensitive
      {"Basic", "Intro", ""},            // present but empty
      {"Basic", "Player", "<def>"},      // second [Basic] section is ignored
      {"Map", "Theater", "SNOW"},        // text after "]" ignored
      {"Map", "Width", "64"},            // "[Broken" is not a header
      {"Basic", "Plain line without equals", "<def>"},
      {"Missing", "Name", "<def>"},
      {"Basic", "Missing", "<def>"},
      {"", "Name", "<def>"},  // lines before the first header
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ini.Get(c.section, c.key, "<def>", 128), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(view.Get(c.section, c.key, "<def>", 128), c.expected) << c.section << "/" << c.key;
    // The two must also agree when the result is cut to a four-byte buffer.
    EXPECT_EQ(view.Get(c.section, c.key, "<def>", 4), ini.Get(c.section, c.key, "<def>", 4));
  }
}

TEST(IniTextTest, LfAndCrLfReadAlike) {
  const IniText crlf("[A]\r\nk = v \r\n");
  const IniText lf("[A]\nk = v \n");
  const IniText noEnd("[A]\nk = v ");
  // The CR and the blanks are trimmed alike, and a last line without a line end is read too.
  for (const IniText* ini : {&crlf, &lf, &noEnd}) EXPECT_EQ(ini->Get("A", "k", "", 128), "v");
}

TEST(IniTextTest, BufferSizeCutsValueAndDefault) {
  const IniText ini("[A]\r\nk=abcdef\r\n");
  // A buffer of n bytes keeps at most n - 1 characters: 4 gives "abc", 7 fits all six, and 0 gives
  // nothing.
  EXPECT_EQ(ini.Get("A", "k", "", 4), "abc");
  EXPECT_EQ(ini.Get("A", "k", "", 0), "");
  EXPECT_EQ(ini.Get("A", "k", "", 7), "abcdef");
  // The default loses its trailing blanks but keeps its leading ones, and it is cut by the same
  // buffer rule.
  EXPECT_EQ(ini.Get("A", "x", "default  ", 128), "default");  // trailing blanks cut
  EXPECT_EQ(ini.Get("A", "x", "default", 4), "def");
  EXPECT_EQ(ini.Get("A", "x", "  lead", 128), "  lead");
}

struct SetCase {
  const char* name;
  const char* before;
  const char* section;
  const char* key;
  const char* value;
  const char* after;
};

TEST(IniTextTest, SetPlacesLines) {
  // A replaced line is rewritten whole as key=value with CRLF, in the caller's spelling of the key
  // ("K=new"). A new key goes after the section's last entry, before trailing blank or comment
  // lines. A missing section is added at the end, with a CRLF first to close an unended last line.
  const SetCase cases[] = {
      {"replace keeps other bytes", "[A]\nx=1\nk = old \n\n[B]\n", "a", "K", "new",
       "[A]\nx=1\nK=new\r\n\n[B]\n"},
      {"after last entry, before blank", "[A]\nx=1\n; note\ny=2\n\n[B]\nz=3\n", "A", "k", "v",
       "[A]\nx=1\n; note\ny=2\nk=v\r\n\n[B]\nz=3\n"},
      {"trailing comment stays after new line", "[A]\nx=1\n; c\n[B]\n", "A", "k", "v",
       "[A]\nx=1\nk=v\r\n; c\n[B]\n"},
      {"empty section: under header", "[A]\n\n\n[B]\n", "A", "k", "v", "[A]\nk=v\r\n\n\n[B]\n"},
      {"first of duplicate sections", "[A]\nx=1\n[A]\ny=2\n", "A", "y", "9",
       "[A]\nx=1\ny=9\r\n[A]\ny=2\n"},
      {"missing section appended", "[A]\r\nx=1\r\n", "New", "k", "v",
       "[A]\r\nx=1\r\n[New]\r\nk=v\r\n"},
      {"missing section, last line unended", "[A]\nx=1", "New", "k", "v",
       "[A]\nx=1\r\n[New]\r\nk=v\r\n"},
      {"last entry unended", "[A]\nx=1", "A", "k", "v", "[A]\nx=1\r\nk=v\r\n"},
      {"empty text", "", "S", "k", "", "[S]\r\nk=\r\n"},
      {"header with trailing text", "[A] ; c\nx=1\n", "A", "x", "2", "[A] ; c\nx=2\r\n"},
  };
  for (const auto& c : cases) {
    IniText ini(c.before);
    ASSERT_TRUE(ini.Set(c.section, c.key, c.value)) << c.name;
    EXPECT_EQ(ini.Text(), c.after) << c.name;
  }
}

TEST(IniTextTest, SuccessiveSetsOnOneText) {
  IniText ini("[A]\nDup=1\n; c\ndup=2\n\n[B]\nx=1\n[a]\nk=9\n");
  // Only the first [A] counts, so the k under the later [a] is not found and a new k goes into the
  // first [A].
  ASSERT_TRUE(ini.Set("a", "k", "1"));    // not in the first [A]: added
  ASSERT_TRUE(ini.Set("A", "DUP", "3"));  // the first of two entries replaced
  ASSERT_TRUE(ini.Set("A", "k", "2"));    // now found: replaced
  // The key is stored with its blanks, as " m =4". Get still finds it below as "M", because keys
  // are compared trimmed and regardless of case.
  ASSERT_TRUE(ini.Set("A", " m ", "4"));  // another new key, after the last one
  ASSERT_TRUE(ini.Set("C", "n", "5"));
  // "c" matches the [C] just added, so n is replaced instead of opening a second section.
  ASSERT_TRUE(ini.Set("c", "n", "6"));
  ASSERT_TRUE(ini.Set("C", "o", "7"));
  EXPECT_EQ(ini.Text(),
            "[A]\nDUP=3\r\n; c\ndup=2\nk=2\r\n m =4\r\n\n[B]\nx=1\n[a]\nk=9\n"
            "[C]\r\nn=6\r\no=7\r\n");
  EXPECT_EQ(ini.Get("a", "M", "", 128), "4");
  // The final text has 14 lines: 11 from the earlier sections, plus [C], n and o.
  EXPECT_EQ(ini.LineCount(), 14u);
}

TEST(IniTextTest, SetRefusesLineBreaksAndSeparators) {
  const char* before = "[A]\nx=1\n";
  struct {
    const char* section;
    const char* key;
    const char* value;
  } bad[] = {{"A", "k", "v\r\n[Evil]"}, {"A", "k=1", "v"}, {"A]x", "k", "v"},
             {"A\n", "k", "v"},         {"A", "k\n", "v"}, {"A", " [k", "]"}};
  // Each bad input would break the line structure. A line break could start a new section, "=" or
  // "]" would move where a key or header ends, and a key starting with "[" would read as a header.
  for (const auto& b : bad) {
    IniText ini(before);
    EXPECT_FALSE(ini.Set(b.section, b.key, b.value)) << b.section << b.key << b.value;
    // A refused Set changes nothing.
    EXPECT_EQ(ini.Text(), before);
  }
}

TEST(IniTextTest, ManySetsEqualRepeatedFileWrites) {
  testing::TempDir dir{"vesk-ini"};
  const std::string path = (dir / "a.ini");
  const std::string start = "; head\n[STRUCTURES]\n\n[UNITS]\n\n[TERRAIN]\n";
  WriteFileBytes(path, start);
  IniText mem(start);
  const char* sections[] = {"UNITS", "STRUCTURES", "TERRAIN", "INFANTRY", "units"};
  // The 40 rounds cycle five sections and 13 keys. The sections include a lowercase alias and the
  // missing INFANTRY. So round 39 sets key 0 of "units", replacing what round 0 put in UNITS.
  for (int i = 0; i < 40; ++i) {
    std::string sec = sections[i % 5];
    std::string key = std::to_string(i % 13);
    std::string value = "v" + std::to_string(i);
    ASSERT_TRUE(mem.Set(sec, key, value));
    ASSERT_TRUE(WriteProfileString(path, sec, key, value));
  }
  EXPECT_EQ(ReadFileBytes(path), mem.Text());
}

TEST(ProfileFileTest, ReadAndWriteOnDisk) {
  testing::TempDir dir{"vesk-ini"};
  const std::string path = (dir / "s.ini");
  // A missing file yields the default.
  EXPECT_EQ(ReadProfileString(path, "A", "k", "none", 128), "none");  // missing file

  ASSERT_TRUE(WriteProfileString(path, "A", "k", "1"));  // creates the file
  // Creating the file writes the section and key as new lines with CRLF ends.
  EXPECT_EQ(ReadFileBytes(path), "[A]\r\nk=1\r\n");
  // The lowercase section finds [A], and the entry is rewritten with the new spelling K.
  ASSERT_TRUE(WriteProfileString(path, "a", "K", "2"));
  EXPECT_EQ(ReadProfileString(path, "A", "k", "none", 128), "2");

  auto loaded = IniText::Load(path);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->Text(), "[A]\r\nK=2\r\n");
  EXPECT_FALSE(IniText::Load((dir / "missing.ini")).has_value());
}

TEST(ProfileFileTest, WriteFailuresLeaveFilesAlone) {
  testing::TempDir dir{"vesk-ini"};
  // A directory in place of the file, and a file in a missing directory.
  fs::create_directory((dir / "sub"));
  // A folder at the path is refused, and so is a path whose folder is missing; no folder is made
  // for it.
  EXPECT_FALSE(WriteProfileString((dir / "sub"), "A", "k", "v"));
  EXPECT_FALSE(WriteProfileString((dir / "nodir/x.ini"), "A", "k", "v"));
  EXPECT_FALSE(fs::exists((dir / "nodir")));

  const std::string path = (dir / "keep.ini");
  WriteFileBytes(path, "[A]\nk=1\n");
  // An invalid value is refused, and the file keeps its bytes.
  EXPECT_FALSE(WriteProfileString(path, "A", "k", "x\ny"));
  EXPECT_EQ(ReadFileBytes(path), "[A]\nk=1\n");

  if (geteuid() != 0) {  // root writes anywhere
    // While the folder is read-only no new file can be made in it. The mode is restored
    // afterwards.
    chmod((dir / "sub").c_str(), 0555);
    EXPECT_FALSE(WriteProfileString((dir / "sub/new.ini"), "A", "k", "v"));
    chmod((dir / "sub").c_str(), 0755);
  }
  // No temporary file is left behind.
  int count = 0;
  // Only "sub" and "keep.ini" may remain.
  for (const auto& e : fs::directory_iterator((dir / ""))) {
    (void)e;
    ++count;
  }
  EXPECT_EQ(count, 2);
}

// A FIFO at the path is refused at once, never read from: the reader does
// not wait for a writer. Should it wait, the thread below lets it go after a
// second, so the test fails instead of hanging.
TEST(ProfileFileTest, AFifoIsRefusedWithoutWaiting) {
  testing::TempDir dir{"vesk-ini"};
  const std::string fifo = dir / "fifo.ini";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // With O_NONBLOCK this open fails at once when no reader waits. So the thread only ever
    // releases a reader that is stuck.
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(IniText::Load(fifo).has_value());
  EXPECT_FALSE(WriteProfileString(fifo, "A", "k", "v"));
  // Both calls must return well before the thread acts, one second in.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  release.join();
  // The refused write leaves the FIFO in place.
  EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST(ProfileFileTest, SaveKeepsFileMode) {
  testing::TempDir dir{"vesk-ini"};
  const std::string path = (dir / "m.ini");
  WriteFileBytes(path, "[A]\n");
  chmod(path.c_str(), 0600);
  ASSERT_TRUE(WriteProfileString(path, "A", "k", "v"));
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // Rewriting the file keeps its 0600 mode.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace vesk
