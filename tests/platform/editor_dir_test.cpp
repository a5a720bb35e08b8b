/*
 * Checks how the editor picks its data folder, its program-files folder and its user guide. The
 * Choose functions take the environment and folder facts as arguments, so they are tested as pure
 * rules. EditorDirectory and the related lookups read the real environment and files on each call.
 * A non-empty VESK_HOME wins; next comes the packer's data folder, when it holds a pack; last
 * comes the program's own folder or the installed layout.
 */
#include "platform/editor_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/test_support.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

TEST(EditorDirectory, ChoiceFollowsVeskHomeThenThePackersPackThenTheProgram) {
  struct Case {
    const char* home;
    bool hasPack;
    const char* dir;
    EditorDirectoryOrigin origin;
  };
  // An empty VESK_HOME counts as unset. A folder given without a trailing slash gets one.
  const Case cases[] = {
      {"/opt/vesk", true, "/opt/vesk/", EditorDirectoryOrigin::kVeskHome},
      {"/opt/vesk/", false, "/opt/vesk/", EditorDirectoryOrigin::kVeskHome},
      {"", true, "/data/vesk/", EditorDirectoryOrigin::kPackerData},
      {nullptr, true, "/data/vesk/", EditorDirectoryOrigin::kPackerData},
      {nullptr, false, "/prog/bin/", EditorDirectoryOrigin::kProgram},
      {"", false, "/prog/bin/", EditorDirectoryOrigin::kProgram},
  };
  for (const Case& c : cases) {
    // The packer folder is passed without a slash and comes back with one.
    const EditorDirectoryChoice choice =
        ChooseEditorDirectory(c.home, "/data/vesk", c.hasPack, "/prog/bin/");
    EXPECT_EQ(choice.dir, c.dir) << (c.home ? c.home : "(unset)") << " " << c.hasPack;
    EXPECT_EQ(choice.origin, c.origin);
  }
}

TEST(EditorDirectory, BesideProgramFoldsTheRelativeFolder) {
  // The ".." climbs out of bin, so "/usr/bin/" joined with "../lib/x86_64-linux-gnu/vesk" folds to
  // "/usr/lib/x86_64-linux-gnu/vesk/". The program folder may lack its slash, as the next line
  // shows.
  EXPECT_EQ(BesideProgram("/usr/bin/", "../lib/x86_64-linux-gnu/vesk"),
            "/usr/lib/x86_64-linux-gnu/vesk/");
  EXPECT_EQ(BesideProgram("/opt/v/bin", "../share/vesk"), "/opt/v/share/vesk/");
  EXPECT_EQ(BesideProgram("/opt/v/bin/", "../share/doc/vesk/"), "/opt/v/share/doc/vesk/");
}

// The one rule for the three kinds of file, in the build tree (everything
// beside the program), an installed tree (nothing beside the program), with
// VESK_HOME, and with a pack made by the packer.
TEST(EditorDirectory, BuildTreeInstalledTreeVeskHomeAndPackerFolder) {
  // Each relative folder of the installed layout, joined beside "/p/bin/", must stay under "/p/",
  // keep no "..", and name vesk.
  const InstalledLayout layout = InstalledPaths();
  const std::string programFiles = BesideProgram("/p/bin/", layout.programFiles);
  const std::string data = BesideProgram("/p/bin/", layout.data);
  const std::string guide = BesideProgram("/p/bin/", layout.guide) + "vesk-guide.html";
  for (const std::string& dir : {programFiles, data, guide}) {
    EXPECT_EQ(dir.rfind("/p/", 0), 0u) << dir;
    EXPECT_EQ(dir.find(".."), std::string::npos) << dir;
    EXPECT_NE(dir.find("vesk"), std::string::npos) << dir;
  }
  struct Case {
    const char* what;
    const char* home;
    bool packerHasPack;
    bool besideProgram;  // the program's folder holds the pack and the library
    std::string dir, files, guidePath;
    EditorDirectoryOrigin origin;
  };
  // When VESK_HOME is unset, besideProgram chooses between the program's own folder and the
  // installed layout. The packer's pack moves only the data folder, never the program files or the
  // guide.
  const Case cases[] = {
      {"build tree", nullptr, false, true, "/p/bin/", "/p/bin/", "/p/bin/vesk-guide.html",
       EditorDirectoryOrigin::kProgram},
      {"installed tree", nullptr, false, false, data, programFiles, guide,
       EditorDirectoryOrigin::kInstalled},
      {"installed, empty VESK_HOME", "", false, false, data, programFiles, guide,
       EditorDirectoryOrigin::kInstalled},
      {"installed, VESK_HOME", "/h", false, false, "/h/", "/h/", "/h/vesk-guide.html",
       EditorDirectoryOrigin::kVeskHome},
      {"build tree, VESK_HOME", "/h/", true, true, "/h/", "/h/", "/h/vesk-guide.html",
       EditorDirectoryOrigin::kVeskHome},
      {"installed, packer's pack", nullptr, true, false, "/d/vesk/", programFiles, guide,
       EditorDirectoryOrigin::kPackerData},
      {"build tree, packer's pack", nullptr, true, true, "/d/vesk/", "/p/bin/",
       "/p/bin/vesk-guide.html", EditorDirectoryOrigin::kPackerData},
  };
  for (const Case& c : cases) {
    const EditorDirectoryChoice choice =
        ChooseEditorDirectory(c.home, "/d/vesk", c.packerHasPack, "/p/bin/", c.besideProgram);
    EXPECT_EQ(choice.dir, c.dir) << c.what;
    EXPECT_EQ(choice.origin, c.origin) << c.what;
    // VESK_HOME moves the program files and the guide along with the data, as the VESK_HOME rows
    // show.
    EXPECT_EQ(ChooseProgramFilesDirectory(c.home, "/p/bin/", c.besideProgram), c.files) << c.what;
    EXPECT_EQ(ChooseUserGuidePath(c.home, "/p/bin/", c.besideProgram), c.guidePath) << c.what;
  }
}

TEST(EditorDirectory, PackerFolderWithAPackIsUsedWhenVeskHomeIsUnset) {
  const testing::TempDir scratch("vesk-editor-dir");
  const fs::path data = scratch.path();
  // The folder alone is not a pack; only a VESK.GPF file inside it makes it one.
  fs::create_directories(data / "vesk");
  // With XDG_DATA_HOME set, the packer folder is that folder plus "vesk/".
  const testing::ScopedEnv xdg("XDG_DATA_HOME", data.c_str());
  const testing::ScopedEnv home("VESK_HOME", nullptr);

  EXPECT_EQ(PackerDataDirectory(), data.string() + "/vesk/");
  // There is no VESK.GPF yet, so the choice falls through to the program's folder.
  EXPECT_EQ(EditorDirectory(), ProgramDirectory()) << "no pack yet";
  std::ofstream(data / "vesk" / "VESK.GPF") << "GPF";
  EXPECT_EQ(EditorDirectory(), data.string() + "/vesk/");
  EXPECT_EQ(CurrentEditorDirectory().origin, EditorDirectoryOrigin::kPackerData);
  // The log line names the pack file and where it came from.
  EXPECT_EQ(DataPackLogLine(CurrentEditorDirectory()),
            "Data pack: " + data.string() + "/vesk/VESK.GPF (made by vesk-packer)");
  // The program's files stay with the program, not with the pack.
  EXPECT_EQ(ProgramFilesDirectory(), ProgramDirectory());
  // The library and decoder paths are built on the program-files folder, so they follow VESK_HOME
  // but not the pack.
  EXPECT_EQ(GraphicsLibraryPath(), ProgramDirectory() + "libvesk.so");
  EXPECT_EQ(DecoderProgramPath(), ProgramDirectory() + "zorbex");
  // VESK_HOME is set after the earlier calls and takes effect at once, so these lookups keep no
  // result between calls.
  setenv("VESK_HOME", "/somewhere", 1);
  EXPECT_EQ(EditorDirectory(), "/somewhere/");
  EXPECT_EQ(ProgramFilesDirectory(), "/somewhere/");
  EXPECT_EQ(GraphicsLibraryPath(), "/somewhere/libvesk.so");
  EXPECT_EQ(DecoderProgramPath(), "/somewhere/zorbex");
}

}  // namespace
}  // namespace vesk
