// Helpers for the resource loader tests: a private editor directory and
// temporary directory per test, small data packs, and recording seams.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/game_data.h"
#include "platform/cd_drives.h"
#include "platform/message_seam.h"
#include "platform/progress_seam.h"
#include "platform/vesk_constants.h"
#include "resources/graphics_library.h"
#include "tests/support/test_support.h"
#include "view/minimap_image.h"

namespace vesk::testing {

namespace fs = std::filesystem;

inline void PutLe32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void PutLe16(std::string& s, std::uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}

// An archive in the old layout holding body as its one member: the member's
// bytes start kArchiveHead bytes into the file.
inline constexpr std::uint32_t kArchiveHead = 6 + 12;
inline std::string ArchiveOf(const std::string& body) {
  std::string archive;
  PutLe16(archive, 1);
  PutLe32(archive, static_cast<std::uint32_t>(body.size()));
  PutLe32(archive, 0x12345678);  // id
  PutLe32(archive, 0);
  PutLe32(archive, static_cast<std::uint32_t>(body.size()));
  return archive + body;
}

// A data pack with the given members, names padded with blanks to 12.
inline std::string MakePack(const std::vector<std::pair<std::string, std::string>>& members) {
  std::string pack = "GPF";
  pack += '\x01';
  pack += std::string("VESK.GPF    ", 12);
  pack += static_cast<char>(members.size());
  std::uint32_t offset = static_cast<std::uint32_t>(17 + 20 * members.size());
  std::string body;
  for (const auto& [name, bytes] : members) {
    std::string padded = name;
    padded.resize(12, ' ');
    pack += padded;
    PutLe32(pack, offset + static_cast<std::uint32_t>(body.size()));
    PutLe32(pack, static_cast<std::uint32_t>(bytes.size()));
    for (char c : bytes)
      body += static_cast<char>(static_cast<std::uint8_t>(c) ^ kPackScrambleByte);
  }
  return pack + body;
}

// Every test gets its own editor directory (VESK_HOME), temporary directory
// (TMPDIR) and game directory, fresh document and resource state, recording
// seams and no CD drive.
class ResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    editorDir_ = root_ / "editor";
    tempDir_ = root_ / "tmp";
    gameDir_ = root_ / "game";
    fs::create_directories(editorDir_);
    fs::create_directories(tempDir_);
    fs::create_directories(gameDir_);
    home_.emplace("VESK_HOME", (editorDir_.string() + "/").c_str());
    tmp_.emplace("TMPDIR", tempDir_.c_str());
    session.ui.progress = &progress_;
    session.ui.messages = &messages_;
    session.cdRomRoots = std::vector<std::string>{};
  }
  void TearDown() override {
    home_.reset();
    tmp_.reset();
  }

  void WritePack(const std::vector<std::pair<std::string, std::string>>& members) {
    WriteFileBytes(editorDir_ / kDataPackName, MakePack(members));
  }
  std::string EditorPath(const std::string& name) const { return (editorDir_ / name).string(); }
  // Files left in the temporary directory.
  std::vector<std::string> TempFiles() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(tempDir_)) names.push_back(e.path().filename());
    return names;
  }

  TempDir scratch_{"vesk-res"};
  const fs::path root_ = scratch_.path();
  fs::path editorDir_, tempDir_, gameDir_;
  World world;
  GameData& game = world.game;
  Session& session = world.session;
  Document& doc = world.doc;
  CatalogueTable& catalogue = world.game.catalogue;
  MinimapImage minimap;
  MinimapPainter painter{doc, game, minimap};
  RecordingProgress progress_;
  MessageRecorder messages_;

 private:
  std::optional<ScopedEnv> home_, tmp_;
};

}  // namespace vesk::testing
