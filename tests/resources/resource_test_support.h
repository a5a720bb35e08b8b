// Helpers for the resource loader tests: a private editor directory and
// temporary directory per test, small data packs, and recording seams.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/test_support.h"
#include "view/minimap_image.h"
#include "platform/cd_drives.h"
#include "platform/message_seam.h"
#include "platform/progress_seam.h"
#include "platform/vesk_constants.h"
#include "resources/graphics_library.h"
#include "document/game_data.h"

namespace vesk::testing {

namespace fs = std::filesystem;

inline void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void PutLe32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void PutLe16(std::string& s, std::uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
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

class RecordingProgress : public ProgressSeam {
 public:
  void InitDlg(const std::string& text, int steps) override {
    events.push_back("Init " + text + " " + std::to_string(steps));
  }
  void UpdateWait() override { events.push_back("Update"); }
  void CloseWaitDlg() override { events.push_back("Close"); }
  int Count(const std::string& e) const {
    int n = 0;
    for (const auto& x : events) n += x == e;
    return n;
  }
  std::vector<std::string> events;
};

class RecordingMessages : public MessageSeam {
 public:
  MsgAnswer Show(const std::string& text, const std::string& title, MsgButtons) override {
    shown.emplace_back(text, title);
    return MsgAnswer::Ok;
  }
  void EndProgram(int) override { ++ended; }
  std::vector<std::pair<std::string, std::string>> shown;
  int ended = 0;
};

// Every test gets its own editor directory (VESK_HOME), temporary directory
// (TMPDIR) and game directory, fresh document and resource state, recording
// seams and no CD drive.
class ResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vesk-res-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    editorDir_ = root_ / "editor";
    tempDir_ = root_ / "tmp";
    gameDir_ = root_ / "game";
    fs::create_directories(editorDir_);
    fs::create_directories(tempDir_);
    fs::create_directories(gameDir_);
    savedHome_ = Env("VESK_HOME");
    savedTmp_ = Env("TMPDIR");
    setenv("VESK_HOME", (editorDir_.string() + "/").c_str(), 1);
    setenv("TMPDIR", tempDir_.c_str(), 1);
    SetProgressSeam(&progress_);
    SetMessageSeam(&messages_);
    SetCdRomRootsForTesting(std::vector<std::string>{});
  }
  void TearDown() override {
    SetProgressSeam(nullptr);
    SetMessageSeam(nullptr);
    SetCdRomRootsForTesting(std::nullopt);
    SetFrameDecoderForTesting(nullptr);
    Restore("VESK_HOME", savedHome_);
    Restore("TMPDIR", savedTmp_);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  void WritePack(const std::vector<std::pair<std::string, std::string>>& members) {
    WriteFile(editorDir_ / kDataPackName, MakePack(members));
  }
  std::string EditorPath(const std::string& name) const { return (editorDir_ / name).string(); }
  // Files left in the temporary directory.
  std::vector<std::string> TempFiles() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(tempDir_)) names.push_back(e.path().filename());
    return names;
  }

  fs::path root_, editorDir_, tempDir_, gameDir_;
  World world;
  GameData& game = world.game;
  Session& session = world.session;
  Document& doc = world.doc;
  CatalogueTable& catalogue = world.game.catalogue;
  MinimapImage minimap;
  MinimapPainter painter{doc, game, minimap};
  RecordingProgress progress_;
  RecordingMessages messages_;

 private:
  static std::pair<bool, std::string> Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::make_pair(true, std::string(v)) : std::make_pair(false, std::string());
  }
  static void Restore(const char* name, const std::pair<bool, std::string>& saved) {
    if (saved.first)
      setenv(name, saved.second.c_str(), 1);
    else
      unsetenv(name);
  }
  std::pair<bool, std::string> savedHome_, savedTmp_;
};

}  // namespace vesk::testing
