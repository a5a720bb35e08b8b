// The map's edits, free of any window: placing an object, deleting one,
// changing an object's properties, a new empty map and importing another
// file's terrain. The map window's mouse and menus and vesk-cli call the same
// functions; each is one call that changes the document (and tells its
// listeners) or changes nothing and says why.
#pragma once

#include <cstdint>
#include <string>

#include "document/document.h"
#include "document/game_data.h"
#include "document/session.h"
#include "shell/commands.h"
#include "view/placement.h"

namespace vesk {

// An object to place: the catalogue entry, its own cell and the values the
// new record gets. A click in placing mode gives the map window's country
// and action, trigger "None", facing 0 and condition 256.
struct PlaceRequest {
  std::int16_t picture = 0;
  std::int32_t cell = 0;
  std::int16_t country = 0;
  std::int16_t action = 0;
  std::string trigger = "None";
  std::int16_t facing = 0;
  std::int16_t condition = 256;
};

struct PlaceResult {
  bool placed = false;
  PlacementVerdict verdict;  // the refusal, when not placed
  std::int32_t object = 0;   // the new object's index
  std::string message;       // one line on a refusal
  std::string warning;       // shown after a placement that filled the table past its mark
};

inline constexpr char kStackSpaceWarning[] =
    "Please save your map, and restart VESK, stack space is dangerously low";
inline constexpr char kWarningTitle[] = "Warning";

// A placement as a click in placing mode makes it: the placement rules of
// the entry's category, then the occupancy marked and the object created
// (terrain objects with country 0 and action 0). A refusal changes nothing.
// A cell outside 0..16383, an entry not in use, a trigger name an object line
// cannot hold (TriggerNameProblem) or a full table refuse too. Once the table
// has passed its warning mark every placement carries kStackSpaceWarning; the
// object is placed all the same.
PlaceResult PlaceObject(Document& doc, const GameData& game, const PlaceRequest& request);

// The first catalogue entry in use whose code is code (upper-cased); 0 when
// none is.
std::int16_t PictureOfCode(const GameData& game, const std::string& code);

// Delete of the object covering cell: the record deleted, then the per-digit
// clean-up of its footprint around its own cell. kNothing when no object
// covers the cell.
CommandResult DeleteObjectAt(Document& doc, std::int32_t cell);

// Moves an object so that its own cell becomes toCell, as one undo step
// "Move <code>". The object keeps its index (its place in the saved file) and
// every field; its footprint's cells are freed as a delete frees them and
// marked at the new place as a placement marks them. The destination is
// judged by the placement rules of the object's category with the object's
// own cells taken as free (CheckMove). kNothing, with the reason and nothing
// changed, for no object, an object the catalogue does not know, the same
// cell, a cell not on the map or cell 0, or a refusal.
CommandResult MoveObject(Document& doc, const GameData& game, std::int32_t object,
                         std::int32_t toCell);

// What the properties dialog shows and gives back.
struct ObjectProperties {
  std::int16_t country = 0;
  std::int16_t action = 0;
  std::string trigger;
  std::int16_t condition = 0;  // 0..256
  int facingIndex = 0;         // 0..15
  bool rebuild = false;
  bool base = false;
};
// The dialog's values for an object: the condition limited to 0..256, the
// facing's table index (0 for a value the table lacks).
ObjectProperties PropertiesOf(const Document& doc, std::int32_t object);
// The title of a refused properties change.
inline constexpr char kPropertiesErrorTitle[] = "Properties";
// The dialog's OK: the seven properties set as one change of the object
// (one undo step, one notice to the listeners). A new trigger name an object
// line cannot hold (TriggerNameProblem) is refused and nothing changes; the
// object's own name, even one read that breaks the rule, is kept.
CommandResult ApplyProperties(Document& doc, std::int32_t object, const ObjectProperties& values);

// "TEMPERAT", "SNOW" or "INTERIOR" for the dialog's option 0, 1, 2.
std::string NewMapTheater(int option);
// A new empty map of a theater: clear terrain, no objects, the map area
// 16..112, the theater's palette, tiles, pictures and object codes. The
// settings, trigger names and cell triggers stay. The theater is switched by
// SwitchTheater. On failure the document and the game data are as they were
// and the message is the loader's.
CommandResult NewMap(Document& doc, GameData& game, const Session& session,
                     const std::string& theater);

// The [MapPack] or [OverlayPack] lines of a scenario text as Import Terrain
// collects them, by the same rule as Open (ReadPackText): each line with "="
// trimmed and ended with CR LF, from the line after the section's header up
// to (and including) a line that begins with "[" or is blank.
std::string ImportedPackText(const std::string& text, const std::string& section);
// Import Terrain of a chosen file: its packed texts and its decoded terrain
// replace the document's; theater, map area, objects and settings stay.
// kNothing for a missing or empty file; on a failed decode the document is
// as it was. The progress window shows through ui.
CommandResult ImportTerrain(Document& doc, const GameData& game, const std::string& path,
                            const Ui& ui);

}  // namespace vesk
