// What many test files share: scratch folders and files, line-ending
// helpers, the real game files of the shared folder, a message recorder and
// a world of the editor's three owners.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "document/game_data.h"
#include "document/session.h"
#include "platform/dialog_seam.h"
#include "platform/message_seam.h"
#include "platform/progress_seam.h"
#include "platform/settings_store.h"

namespace vesk::testing {

// A fresh folder under the system's temporary folder, removed with
// everything in it at the end of the scope.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "vesk-test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A test whose files live in a fresh temporary folder: dir_ as a path, d_ as
// text ending in "/".
class ScratchFolderTest : public ::testing::Test {
 protected:
  explicit ScratchFolderTest(const std::string& prefix) : scratch_(prefix) {}

  TempDir scratch_;
  const std::filesystem::path dir_ = scratch_.path();
  const std::string d_ = dir_.string() + "/";
};

// A file with the given bytes in a fresh temporary folder, removed at the
// end of the scope.
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& bytes, const std::string& name = "scenario.ini");
  const std::string& path() const { return path_; }

 private:
  TempDir dir_;
  std::string path_;
};

void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);
std::string ReadFileBytes(const std::filesystem::path& path);

// Every LF of a text preceded by a CR.
std::string Crlf(std::string_view text);

// The folder of real game files: $VESK_REALDATA when set, else the shared
// folder beside the checkout; empty when neither exists. A test that needs it
// starts with VESK_REQUIRE_REALDATA().
std::filesystem::path RealDataDir();
#define VESK_REQUIRE_REALDATA()                                                \
  do {                                                                         \
    if (::vesk::testing::RealDataDir().empty())                                \
      GTEST_SKIP() << "no real game files: ../shared/realdata is missing and " \
                      "VESK_REALDATA is not set";                              \
  } while (0)

// The files in RealDataDir()/folder, sorted by name. Records a failure of
// the running test (and goes on) when the folder is missing or holds no
// file: a loop over real files must never pass by trying none.
std::vector<std::filesystem::path> RealDataFiles(const std::string& folder);

struct RecordedMessage {
  std::string text, title;
  MsgButtons buttons;
};

// Records message boxes and program ends; a test puts it in a session's
// ui.messages.
class MessageRecorder : public MessageSeam {
 public:
  MsgAnswer Show(const std::string& text, const std::string& title, MsgButtons buttons) override {
    messages.push_back({text, title, buttons});
    return MsgAnswer::Ok;
  }
  void EndProgram(int status) override { endStatus = status; }
  std::vector<RecordedMessage> messages;
  int endStatus = -1;
};

// Records the progress window's calls as "Init <text> <steps>", "Update"
// and "Close"; a test puts it in a session's ui.progress.
class RecordingProgress : public ProgressSeam {
 public:
  void InitDlg(const std::string& text, int steps) override {
    events.push_back("Init " + text + " " + std::to_string(steps));
  }
  void UpdateWait() override { events.push_back("Update"); }
  void CloseWaitDlg() override { events.push_back("Close"); }
  int Count(const std::string& event) const;
  // The events with each run of Updates folded into "Update xN".
  std::vector<std::string> Folded() const;
  std::vector<std::string> events;
};

// Answers file dialogs from a script and records every request: the next of
// answers, and answer once they are used up (nullopt: the user cancelled). A
// test puts it in a session's ui.dialogs.
class ScriptedDialogs : public DialogSeam {
 public:
  std::optional<std::string> AskFileName(const FileDialogRequest& request) override {
    requests.push_back(request);
    if (answers.empty()) return answer;
    std::optional<std::string> next = std::move(answers.front());
    answers.pop_front();
    return next;
  }
  std::deque<std::optional<std::string>> answers;
  std::optional<std::string> answer;
  std::vector<FileDialogRequest> requests;
};

// Sets an environment variable (nullptr: removes it) and puts back what was
// there at the end of the scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// A settings store of the test's own: the file
// <root>/config/vesk/settings.conf in a fresh temporary folder, whose folders
// below root do not exist yet.
class ScratchSettingsStore {
 public:
  explicit ScratchSettingsStore(const std::string& prefix = "vesk-store");
  ScratchSettingsStore(const ScratchSettingsStore&) = delete;
  ScratchSettingsStore& operator=(const ScratchSettingsStore&) = delete;

  const TempDir root;
  const std::string dir;   // root/config/vesk
  const std::string file;  // dir/settings.conf
  SettingsStore store{file};
};

// Shorthands for setting up a document through its edits: each changes a
// copy of a part and hands it to the document's edit.
template <typename Change>
void EditSettings(Document& doc, Change change) {
  ScenarioSettingsRecord record = doc.ScenarioSettings();
  change(record);
  doc.SetScenarioSettings(std::move(record));
}
template <typename Change>
void EditHeader(Document& doc, Change change) {
  MapHeaderRecord header = doc.MapHeader();
  change(header);
  doc.SetMapHeader(header);
}
inline void SetBounds(Document& doc, int left, int top, int right, int bottom) {
  EditHeader(doc, [&](MapHeaderRecord& h) {
    h.mapLeft = static_cast<std::int16_t>(left);
    h.mapTop = static_cast<std::int16_t>(top);
    h.mapRight = static_cast<std::int16_t>(right);
    h.mapBottom = static_cast<std::int16_t>(bottom);
  });
}
inline void SetTheater(Document& doc, const std::string& theater) {
  EditHeader(doc, [&](MapHeaderRecord& h) { h.currentTheater = theater; });
}
// The layers of every cell of the map set to value's.
inline void FillCells(Document& doc, const MapCell& value, unsigned layers) {
  const std::vector<MapCell> cells(kCellCount, value);
  doc.SetCells(kWholeMap, cells, layers);
}
inline void SetOverlay(Document& doc, int x, int y, int overlay) {
  doc.SetCell(x, y, MapCell{0, 0, static_cast<std::uint8_t>(overlay), 0}, kOverlayLayer);
}
inline void SetLandType(Document& doc, int x, int y, int landType) {
  doc.SetCell(x, y, MapCell{0, 0, 0, static_cast<std::uint8_t>(landType)}, kLandTypeLayer);
}
inline void SetTile(Document& doc, int x, int y, int templ, int icon) {
  doc.SetCell(x, y, MapCell{static_cast<std::uint16_t>(templ), static_cast<std::uint8_t>(icon)},
              kTerrainLayer);
}

// The editor's three owners for a test: the game's data (on the heap, it is
// large), the session and a document following the game's catalogue.
struct World {
  World() : gamePtr(std::make_unique<GameData>()), game(*gamePtr), doc(&game.catalogue) {}

  // Everything back to a fresh start; the document keeps its listeners and
  // the session what the test connected it to (settings store, CD roots).
  void Reset() {
    auto fresh = std::make_unique<GameData>();
    game = *fresh;
    session.EditorConfig = EditorConfigRecord{};
    session.dialogPaths = {};
    Document empty(&game.catalogue);
    doc.ReplaceContent(empty);
  }

 private:
  std::unique_ptr<GameData> gamePtr;

 public:
  GameData& game;
  Session session;
  Document doc;
};

}  // namespace vesk::testing
