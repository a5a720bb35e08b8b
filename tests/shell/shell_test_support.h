// Helpers for the shell's tests: recording seams, and a fixture that starts
// the editor's start-up on the demo game of the build with a private
// settings store and temporary directory.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/message_seam.h"
#include "platform/progress_seam.h"
#include "platform/settings_store.h"
#include "shell/display_check.h"
#include "tests/support/test_support.h"

namespace vesk::testing {

namespace fs = std::filesystem;

struct ShownMessage {
  std::string text, title;
  MsgButtons buttons;
};

// Answers from a script (then Ok/Yes), records every box and every end.
class ScriptedMessages : public MessageSeam {
 public:
  MsgAnswer Show(const std::string& text, const std::string& title, MsgButtons buttons) override {
    shown.push_back({text, title, buttons});
    if (!answers.empty()) {
      MsgAnswer a = answers.front();
      answers.pop_front();
      return a;
    }
    return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgAnswer::Yes
                                                                              : MsgAnswer::Ok;
  }
  void EndProgram(int) override { ++ended; }
  std::deque<MsgAnswer> answers;
  std::vector<ShownMessage> shown;
  int ended = 0;
};

// A display whose depth and modes come from the test.
class ScriptedDisplay : public DisplayModes {
 public:
  int bits = 16, width = 1024, height = 768;
  std::vector<DisplayMode> modes;
  int changeResult = DISP_CHANGE_SUCCESSFUL;
  std::vector<DisplayMode> changes;
  int depthQueries = 0;

  int BitsPerPixel() override {
    ++depthQueries;
    return bits;
  }
  int CurrentWidth() override { return width; }
  int CurrentHeight() override { return height; }
  bool EnumMode(int n, DisplayMode& mode) override {
    if (n < 0 || n >= static_cast<int>(modes.size())) return false;
    mode = modes[static_cast<std::size_t>(n)];
    return true;
  }
  int ChangeMode(const DisplayMode& mode) override {
    changes.push_back(mode);
    return changeResult;
  }
};

// The editor's directory is the build's bin folder with the demo game; the
// settings store and the temporary directory are private to the test; the
// editor's three owners are fresh.
class StartupFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(VESK_BIN_DIR) / "VESK.GPF"))
      GTEST_FAIL() << "the demo game is not built in " << VESK_BIN_DIR;
    scratch_.emplace("vesk-shell");
    root_ = scratch_->path();
    fs::create_directories(root_ / "tmp");
    env_.emplace_back("VESK_HOME", (std::string(VESK_BIN_DIR) + "/").c_str());
    env_.emplace_back("TMPDIR", (root_ / "tmp").c_str());
    env_.emplace_back("WINEPREFIX", (root_ / "wine").c_str());
    SetSettingsStorePath((root_ / "settings.conf").string());
    SetProgressSeam(&progress_);
    SetMessageSeam(&messages_);
  }
  void TearDown() override {
    SetProgressSeam(nullptr);
    SetMessageSeam(nullptr);
    SetSettingsStorePath("");
    env_.clear();
    scratch_.reset();
  }
  void UseEditorDirectory(const fs::path& dir) {
    setenv("VESK_HOME", (dir.string() + "/").c_str(), 1);
  }

  fs::path root_;
  World world_;
  RecordingProgress progress_;
  ScriptedMessages messages_;
  ScriptedDisplay display_;

 private:
  std::optional<TempDir> scratch_;
  std::deque<ScopedEnv> env_;
};

}  // namespace vesk::testing
