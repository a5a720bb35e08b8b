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
  const Case cases[] = {
      {"/opt/vesk", true, "/opt/vesk/", EditorDirectoryOrigin::kVeskHome},
      {"/opt/vesk/", false, "/opt/vesk/", EditorDirectoryOrigin::kVeskHome},
      {"", true, "/data/vesk/", EditorDirectoryOrigin::kPackerData},
      {nullptr, true, "/data/vesk/", EditorDirectoryOrigin::kPackerData},
      {nullptr, false, "/prog/bin/", EditorDirectoryOrigin::kProgram},
      {"", false, "/prog/bin/", EditorDirectoryOrigin::kProgram},
  };
  for (const Case& c : cases) {
    const EditorDirectoryChoice choice =
        ChooseEditorDirectory(c.home, "/data/vesk", c.hasPack, "/prog/bin/");
    EXPECT_EQ(choice.dir, c.dir) << (c.home ? c.home : "(unset)") << " " << c.hasPack;
    EXPECT_EQ(choice.origin, c.origin);
  }
}

TEST(EditorDirectory, PackerFolderWithAPackIsUsedWhenVeskHomeIsUnset) {
  const testing::TempDir scratch("vesk-editor-dir");
  const fs::path data = scratch.path();
  fs::create_directories(data / "vesk");
  const testing::ScopedEnv xdg("XDG_DATA_HOME", data.c_str());
  const testing::ScopedEnv home("VESK_HOME", nullptr);

  EXPECT_EQ(PackerDataDirectory(), data.string() + "/vesk/");
  EXPECT_EQ(EditorDirectory(), ProgramDirectory()) << "no pack yet";
  std::ofstream(data / "vesk" / "VESK.GPF") << "GPF";
  EXPECT_EQ(EditorDirectory(), data.string() + "/vesk/");
  EXPECT_EQ(CurrentEditorDirectory().origin, EditorDirectoryOrigin::kPackerData);
  EXPECT_EQ(DataPackLogLine(CurrentEditorDirectory()),
            "Data pack: " + data.string() + "/vesk/VESK.GPF (made by vesk-packer)");
  // The program's files stay with the program, not with the pack.
  EXPECT_EQ(ProgramFilesDirectory(), ProgramDirectory());
  EXPECT_EQ(GraphicsLibraryPath(), ProgramDirectory() + "libvesk.so");
  EXPECT_EQ(DecoderProgramPath(), ProgramDirectory() + "zorbex");
  setenv("VESK_HOME", "/somewhere", 1);
  EXPECT_EQ(EditorDirectory(), "/somewhere/");
  EXPECT_EQ(ProgramFilesDirectory(), "/somewhere/");
  EXPECT_EQ(GraphicsLibraryPath(), "/somewhere/libvesk.so");
  EXPECT_EQ(DecoderProgramPath(), "/somewhere/zorbex");
}

}  // namespace
}  // namespace vesk
