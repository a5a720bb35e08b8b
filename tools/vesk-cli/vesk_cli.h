// Command line of the scenario tool:
//   vesk-cli [--game-dir DIR] info FILE      what the reader makes of FILE, as JSON
//   vesk-cli [--game-dir DIR] resave [--normalize] IN OUT
//            read IN as the editor opens it, write OUT as Save does (IN's text
//            kept), or with --normalize the whole file anew
//   vesk-cli place IN OUT CODE CELL [--country NAME] [--action NAME]
//            [--trigger NAME] [--facing N] [--condition N]
//   vesk-cli delete IN OUT CELL
//   vesk-cli new OUT --theater TEMPERATE|SNOW|INTERIOR
//   vesk-cli import-terrain IN FROM OUT
//   vesk-cli paint IN OUT TEMPLATE CELL [--size N]
//   vesk-cli fill IN OUT TEMPLATE CELL
//   vesk-cli bounds IN OUT X Y WIDTH HEIGHT
//   vesk-cli repack IN OUT
//   vesk-cli overlay IN OUT CODE CELL [--size N]
//   vesk-cli erase-overlay IN OUT CELL [--size N]
//   vesk-cli smudge IN OUT CODE CELL [--data N]
//   vesk-cli erase-smudge IN OUT CELL
//   vesk-cli check FILE... [--json] [--rule ID]... [--severity error|warning]
//            what the game would refuse or get wrong in each file
//   vesk-cli script FILE | script --apply TEXT IN OUT
//            the triggers and team types as readable text, or written back
//   vesk-cli waypoint IN OUT N CELL | waypoint IN OUT N --delete [--force]
//   vesk-cli cell-trigger IN OUT NAME CELL... | cell-trigger IN OUT --clear CELL...
//   vesk-cli house IN OUT HOUSE KEY=VALUE...
//   vesk-cli base IN OUT --add CODE CELL | base IN OUT --remove INDEX
// The edits run the editor's own edit commands and save as Save does; OUT is
// written whole or not at all, and not at all when the edit is refused.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/game_data.h"
#include "document/session.h"
#include "shell/commands.h"
#include "tools/vesk-cli/check_command.h"
#include "tools/vesk-cli/layer_command.h"
#include "tools/vesk-cli/overlay_command.h"
#include "tools/vesk-cli/render_command.h"
#include "tools/vesk-cli/script_command.h"
#include "tools/vesk-cli/terrain_command.h"

namespace vesk::cli {

struct Command {
  enum class Kind {
    Info,
    Resave,
    Render,
    Place,
    Delete,
    New,
    ImportTerrain,
    Paint,
    Fill,
    Bounds,
    Repack,
    Check,
    Script,
    Waypoint,
    CellTrigger,
    House,
    Base,
    Overlay,
    EraseOverlay,
    Smudge,
    EraseSmudge
  } kind = Kind::Info;
  std::string input;
  std::string output;    // every command but info
  std::string gameDir;   // the game directory; empty: none
  RenderOptions render;  // render only
  // place and delete
  std::string code;
  std::int32_t cell = 0;
  std::int16_t country = 0;  // index in the country table; the map window's first choice
  std::int16_t action = 5;   // index in the action table; the map window's first choice
  std::string trigger = "None";
  std::int16_t facing = 0;       // the stored facing value, 0..255
  std::int16_t condition = 256;  // 0..256
  // new and import-terrain
  std::string theater;  // "TEMPERAT", "SNOW" or "INTERIOR"
  std::string from;     // the file whose terrain is imported
  // paint, fill and bounds
  TerrainOptions terrain;
  // resave
  SaveMode saveMode = SaveMode::kKeepText;
  OverlayOptions overlay;  // overlay and erase-overlay
  CheckRequest check;      // check
  ScriptRequest script;    // script
  LayerRequest layer;      // waypoint, cell-trigger, house and base
};

// Fills command from the arguments after the program name; on a usage error
// returns false with the reason in error.
bool ParseCommand(const std::vector<std::string>& args, Command& command, std::string& error);

// What a run works on: the game's data, the session and the document.
struct Tool {
  Tool();

 private:
  std::unique_ptr<GameData> game_;

 public:
  GameData& game;
  Session session;
  Document doc;
};

// Carries out a command: the JSON of info on out, every error as one line on
// err. Returns the exit status: 0 success, 1 failure. OUT of resave is
// written whole or not at all.
int RunCommand(const Command& command, std::ostream& out, std::ostream& err);

// The JSON object that info prints for a document after a read:
//   "theater"    the eight-letter form ("TEMPERAT", "SNOW", "INTERIOR")
//   "bounds"     {"left", "top", "right", "bottom"}, right and bottom inclusive
//   "sections"   per object section {"lines": lines read (the objects and the
//                lines kept as read: cell 0 or off the grid), "known": of
//                those, the ones whose code has a catalogue picture}
//   "settings"   every field of the settings record under its own name;
//                movies and the theme by name ("<none>" for none), the player
//                by country name, flags as booleans, CarryOverMoney and
//                CarryOverCap as numbers, TrigList and TeamList as arrays
//   "triggers", "teamtypes"  the numbers of trigger and team-type lines
//   "waypoints"  waypoint number (as a key) to cell, the non-zero ones only
//   "cellTriggers"  each cell trigger's name (as a key) to its number of cells
//   "houses"     per house section the file has, its keys and values as read
//   "base"       {"player", "structures": [{"code", "cell"}...]} when the file
//                has a [Base] section
//   "overlays"   overlay code to its number of cells, the codes present only
//   "smudge"     the [SMUDGE] lines' smudges in file order, {"code", "cell", "data"}
std::string InfoJson(const Document& doc, const GameData& game, const SectionCounts& counts);

inline constexpr char kUsage[] =
    "usage: vesk-cli [--game-dir DIR] info FILE\n"
    "       vesk-cli [--game-dir DIR] resave [--normalize] IN OUT\n"
    "       vesk-cli [--game-dir DIR] render FILE OUT.png [--bounds] [--cells L,T,R,B]\n"
    "                [--land-types]\n"
    "       vesk-cli [--game-dir DIR] place IN OUT CODE CELL [--country NAME] [--action NAME]\n"
    "                [--trigger NAME] [--facing N] [--condition N]\n"
    "       vesk-cli [--game-dir DIR] delete IN OUT CELL\n"
    "       vesk-cli [--game-dir DIR] new OUT --theater TEMPERATE|SNOW|INTERIOR\n"
    "       vesk-cli [--game-dir DIR] import-terrain IN FROM OUT\n"
    "       vesk-cli [--game-dir DIR] paint IN OUT TEMPLATE CELL [--size N]\n"
    "       vesk-cli [--game-dir DIR] fill IN OUT TEMPLATE CELL\n"
    "       vesk-cli [--game-dir DIR] bounds IN OUT X Y WIDTH HEIGHT\n"
    "       vesk-cli [--game-dir DIR] repack IN OUT\n"
    "       vesk-cli [--game-dir DIR] overlay IN OUT CODE CELL [--size N]\n"
    "       vesk-cli [--game-dir DIR] erase-overlay IN OUT CELL [--size N]\n"
    "       vesk-cli [--game-dir DIR] smudge IN OUT CODE CELL [--data N]\n"
    "       vesk-cli [--game-dir DIR] erase-smudge IN OUT CELL\n"
    "       vesk-cli [--game-dir DIR] check FILE... [--json] [--rule ID]... "
    "[--severity error|warning]\n"
    "       vesk-cli [--game-dir DIR] script FILE\n"
    "       vesk-cli [--game-dir DIR] script --apply TEXT IN OUT\n"
    "       vesk-cli [--game-dir DIR] waypoint IN OUT N CELL\n"
    "       vesk-cli [--game-dir DIR] waypoint IN OUT N --delete [--force]\n"
    "       vesk-cli [--game-dir DIR] cell-trigger IN OUT NAME CELL [CELL...]\n"
    "       vesk-cli [--game-dir DIR] cell-trigger IN OUT --clear CELL [CELL...]\n"
    "       vesk-cli [--game-dir DIR] house IN OUT HOUSE KEY=VALUE [KEY=VALUE...]\n"
    "       vesk-cli [--game-dir DIR] base IN OUT --add CODE CELL\n"
    "       vesk-cli [--game-dir DIR] base IN OUT --remove INDEX\n";

}  // namespace vesk::cli
