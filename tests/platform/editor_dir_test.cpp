#include "platform/editor_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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
  const char* savedHome = std::getenv("VESK_HOME");
  const std::string keepHome = savedHome ? savedHome : "";
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const std::string keepXdg = savedXdg ? savedXdg : "";
  const fs::path data =
      fs::temp_directory_path() / ("vesk_editor_dir_" + std::to_string(::getpid()));
  fs::create_directories(data / "vesk");
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  unsetenv("VESK_HOME");

  EXPECT_EQ(PackerDataDirectory(), data.string() + "/vesk/");
  EXPECT_EQ(EditorDirectory(), ProgramDirectory()) << "no pack yet";
  std::ofstream(data / "vesk" / "VESK.GPF") << "GPF";
  EXPECT_EQ(EditorDirectory(), data.string() + "/vesk/");
  EXPECT_EQ(CurrentEditorDirectory().origin, EditorDirectoryOrigin::kPackerData);
  EXPECT_EQ(DataPackLogLine(CurrentEditorDirectory()),
            "Data pack: " + data.string() + "/vesk/VESK.GPF (made by vesk-packer)");
  EXPECT_EQ(ProgramFilesDirectory(), ProgramDirectory());
  setenv("VESK_HOME", "/somewhere", 1);
  EXPECT_EQ(EditorDirectory(), "/somewhere/");
  EXPECT_EQ(ProgramFilesDirectory(), "/somewhere/");

  fs::remove_all(data);
  if (savedXdg)
    setenv("XDG_DATA_HOME", keepXdg.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  if (savedHome)
    setenv("VESK_HOME", keepHome.c_str(), 1);
  else
    unsetenv("VESK_HOME");
}

}  // namespace
}  // namespace vesk
