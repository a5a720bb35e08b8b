// The editor's commands, free of any window: Open, Save and Save As, and the
// game data the tools load (the editor's own start-up is RunStartup of
// shell/startup.h). The editor's menus and vesk-cli call the same functions; each
// takes the objects it works on and returns what happened, with the text the
// user reads when it failed. Only the caller shows it.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "document/document.h"
#include "document/game_data.h"
#include "document/load_status.h"
#include "document/object_sections.h"
#include "document/scenario_writer.h"
#include "document/session.h"
#include "platform/dialog_seam.h"

namespace vesk {

// The title of the messages of a file Open refuses.
inline constexpr char kOpenErrorTitle[] = "Open Error";

struct CommandResult {
  enum class Kind {
    kDone,     // the command did its work
    kNothing,  // it stopped without changing anything, as the editor does
               // silently (a cancelled dialog, a missing or empty file);
               // message says why, for tools that report it
    kFailed,   // it failed: message and title are the message box's
  };
  Kind kind = Kind::kNothing;
  std::string message;
  std::string title;

  bool Done() const { return kind == Kind::kDone; }
  static CommandResult Ok() { return CommandResult{Kind::kDone, {}, {}}; }
  static CommandResult Nothing(std::string why) {
    return CommandResult{Kind::kNothing, std::move(why), {}};
  }
  static CommandResult Failed(const LoadStatus& status) {
    return CommandResult{Kind::kFailed, status.message, status.title};
  }
};

// What tools need to read and write scenarios without a window: the movie
// and theme lists, disc layouts, catalogue, palette and object codes, with
// gameDir (when not empty) as the game directory. Theater tiles and pictures
// follow the opened file's theater.
LoadStatus LoadToolGameData(GameData& game, Session& session, const std::string& gameDir);

// A theater's palette, tiles, pictures and object codes (LoadPalette,
// LoadTheater, LoadPictures, LoadObjectCodes, in this order) loaded into
// `loaded`, a copy of game; game itself is not touched, so a failure at any
// step leaves it as it was. On failure `loaded` is null.
LoadStatus LoadTheaterCopy(const GameData& game, const Session& session, const std::string& theater,
                           std::unique_ptr<GameData>& loaded);
// Makes a copy of LoadTheaterCopy the game's content (the game keeps its
// listeners and the address of its catalogue) and tells paletteTableChanged.
void CommitTheaterCopy(GameData& game, GameData&& loaded);
// The one theater switch of Open, New and Undo: the game data holds the
// theater's palette, tiles, pictures and object codes afterwards, or, on
// failure, exactly what it held before.
LoadStatus SwitchTheater(GameData& game, const Session& session, const std::string& theater);

// Decodes the terrain of the file at path into doc's grids (LoadTerrain)
// from a private copy, so the decoder writes nothing beside the file.
LoadStatus LoadTerrainFromCopy(const std::string& path, const GameData& game, Document& doc,
                               const Ui& ui);

// Object lines read per object section, in the order Open reads them
// (kObjectSections).
struct SectionCount {
  int lines = 0;  // lines read: the objects, and the lines kept as read (cell 0 or off the grid)
  int known = 0;  // of those, the ones whose code has a catalogue picture
};
using SectionCounts = std::array<SectionCount, kObjectSections.size()>;

// Open of a chosen file, in the editor's order and with its progress stages:
// the file is checked, its header and pack texts are read, the theater's
// palette, tiles, pictures and object codes are loaded (LoadTheaterCopy), the
// terrain is decoded from a private copy of the file (so nothing is written
// beside it) with the land types of that theater's tiles, and the objects and
// the settings are read into a new document, which replaces doc's content
// (doc tells kReplaced) only when all of it succeeded. Otherwise doc and game
// are exactly as they were. A file without a [Map] section, with a map area outside the 128 x 128
// grid or with more objects than the object table holds is refused whole
// (kOpenErrorTitle). The cell triggers are the file's too. counts, when
// given, receives the objects read per section.
CommandResult OpenScenarioFile(const std::string& path, GameData& game, const Session& session,
                               Document& doc, SectionCounts* counts = nullptr);

// File > Open: the open dialog of the scenario slot, then OpenScenarioFile.
// A cancelled dialog does nothing; when the open does not succeed the slot
// keeps the path it had before.
CommandResult OpenScenario(WindowHandle owner, GameData& game, Session& session, Document& doc);

// The saves keep an opened file's text and change only what was edited
// (SaveMode::kKeepText); SaveMode::kNormalize writes the whole file anew.

// File > Save: writes the document to the remembered scenario path when a
// regular file of non-zero length exists there. Never creates a file: with no
// remembered path, or a missing or empty file, it does nothing.
CommandResult SaveScenario(const Document& doc, const GameData& game, const Session& session,
                           SaveMode mode = SaveMode::kKeepText);

// Writes the document to path (vesk-cli's writes, Save As after its dialog).
CommandResult SaveScenarioTo(const std::string& path, const Document& doc, const GameData& game,
                             SaveMode mode = SaveMode::kKeepText);

// File > Save As (and Save Normalized, with kNormalize): the save dialog of
// the scenario slot (which remembers the path for later Saves), then the
// write. A cancelled dialog writes nothing.
CommandResult SaveScenarioAs(WindowHandle owner, const Document& doc, const GameData& game,
                             Session& session, SaveMode mode = SaveMode::kKeepText);

}  // namespace vesk
