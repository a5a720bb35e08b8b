// A fixture over the demo game of the build: its data loaded as the tools
// load it, the editor's directory pointed at the build's bin folder while the
// test runs, and a scratch folder for copies the decoder may write beside.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/vesk_constants.h"
#include "shell/commands.h"
#include "tests/support/test_support.h"

namespace vesk::testing {

class DemoGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path bin = VESK_BIN_DIR;
    if (!std::filesystem::exists(bin / kDataPackName) ||
        !std::filesystem::exists(bin / kDecoderProgram))
      GTEST_FAIL() << "demo game or decoder not built in " << bin;
    ASSERT_TRUE(LoadToolGameData(world.game, world.session, "").ok);
  }

  // A copy of path in the scratch folder, under its own name.
  std::string Copy(const std::filesystem::path& path) {
    const std::filesystem::path copy = dir_.path() / path.filename();
    std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
    return copy.string();
  }

  ScopedEnv home_{"VESK_HOME", VESK_BIN_DIR "/"};
  TempDir dir_;
  World world;
};

}  // namespace vesk::testing
