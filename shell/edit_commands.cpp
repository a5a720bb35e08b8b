/*
 * Carries out the map edits on a Document: reads go through RAcoll, changes through Objects() and
 * the occupancy grid. Each change sits inside one UndoStep named after the edit, so it undoes as a
 * unit. Placing, deleting and moving keep the occupancy in step with the footprints, marking cells
 * before a Create and cleaning them after a Delete. NewMap builds the new document apart and
 * switches the theater before anything of doc changes; ImportTerrain runs its refusals before its
 * step opens.
 */
#include "shell/edit_commands.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "document/reference_tables.h"
#include "document/scenario_reader.h"
#include "document/undo_log.h"
#include "platform/ascii.h"
#include "platform/progress_seam.h"
#include "platform/read_file.h"
#include "platform/text_lines.h"
#include "resources/catalogue.h"
#include "resources/terrain.h"

namespace vesk {

std::int16_t PictureOfCode(const GameData& game, const std::string& code) {
  const std::string upper = AsciiUpper(code);
  // Entry 0 is never searched, so the return of 0 can mean no match.
  for (int i = 1; i < kCatalogueSize; ++i) {
    if (game.catalogue[i].id > 0 && game.catalogue[i].code == upper)
      return static_cast<std::int16_t>(i);
  }
  return 0;
}

PlaceResult PlaceObject(Document& doc, const GameData& game, const PlaceRequest& request) {
  PlaceResult out;
  // kCellCount bounds the 128 x 128 grid, cells 0 to 16383.
  if (request.cell < 0 || request.cell >= kCellCount) {
    out.message = "cell " + std::to_string(request.cell) + " is not on the map (0..16383)";
    return out;
  }
  // A scenario file has no object at cell 0: the writer leaves such a record
  // out, so the object would be lost at the next save.
  if (request.cell == 0) {
    out.message = "cell 0 cannot hold an object (objects go on cells 1..16383)";
    return out;
  }
  // Picture 0, numbers past the catalogue and entries whose id is 0 or below are refused before
  // any lookup of the entry.
  if (request.picture <= 0 || request.picture >= kCatalogueSize ||
      game.catalogue[request.picture].id <= 0) {
    out.message = "no catalogue entry " + std::to_string(request.picture);
    return out;
  }
  if (const std::string problem = TriggerNameProblem(request.trigger); !problem.empty()) {
    out.message = problem;
    return out;
  }
  const CatalogueEntry& entry = game.catalogue[request.picture];
  // One undoable step (a drag opens an outer step that takes this one in).
  UndoStep step(doc, "Place " + entry.code);
  const int column = CellColumn(request.cell), row = CellRow(request.cell);
  const std::string& footprint = doc.RAcoll().Footprint(request.picture);
  out.verdict = CheckPlacement(doc, column, row, footprint, entry.category);
  if (out.verdict.result != 0) {
    out.message = RefusalText(out.verdict);
    return out;
  }
  const bool terrain = entry.category == kTerrain;
  // Create writes at this pointer, so read before the Create it is the index the new object takes.
  const std::int32_t index = doc.RAcoll().RAobjPointer();
  // The occupancy is marked before Create so that listeners told of the new
  // object already see its cells taken.
  std::vector<std::int32_t> before;
  // Records the 4 x 4 block from the object's own cell in row order, index c + 4 * r; the cell two
  // columns right and one row down is before[6]. A failed Create writes these values back.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) before.push_back(doc.OccupancyKind(column + c, row + r));
  MarkOccupancy(doc, column, row, footprint, OccupancyValue(entry.category));
  // Terrain objects always get country 0 and action 0; rebuild and base start false for every
  // placement.
  if (!doc.Objects().Create(entry.code, static_cast<std::int16_t>(request.cell), request.picture,
                            terrain ? 0 : request.country, terrain ? 0 : request.action,
                            request.condition, request.trigger, request.facing, false, false)) {
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) doc.SetOccupancyKind(column + c, row + r, before[c + 4 * r]);
    out.message = "the object table is full";
    return out;
  }
  out.placed = true;
  out.object = index;
  // The warning rides along with a placement that stands; nothing is undone.
  if (doc.RAcoll().PastWarningMark()) out.warning = kStackSpaceWarning;
  return out;
}

CommandResult DeleteObjectAt(Document& doc, std::int32_t cell) {
  // The cell may be any cell the object covers; 0 or below means none does.
  const std::int32_t obj = doc.RAcoll().GetObject(cell);
  if (obj <= 0) return CommandResult::Nothing("no object on cell " + std::to_string(cell));
  int cx = 0, cy = 0;
  // The footprint is laid out from the object's own cell, not the cell given, so the clean-up
  // works from there.
  CellPosition(doc.RAcoll().cellnum(obj), &cx, &cy);
  // Read while the record still exists, since the clean-up after Delete needs its footprint.
  const std::int16_t picture = doc.RAcoll().PictureID(obj);
  UndoStep step(doc, "Delete " + doc.RAcoll().Code(obj));
  doc.Objects().Delete(obj);
  CleanUpAfterDelete(doc, cx, cy, doc.RAcoll().Footprint(picture));
  return CommandResult::Ok();
}

CommandResult MoveObject(Document& doc, const GameData& game, std::int32_t object,
                         std::int32_t toCell) {
  const RAcollection& c = doc.RAcoll();
  // An index in range whose slot has cell 0 holds no object.
  if (object <= 0 || object >= RAcollection::kTableSize || c.cellnum(object) == 0)
    return CommandResult::Nothing("no object " + std::to_string(object));
  if (toCell <= 0 || toCell >= kCellCount)
    return CommandResult::Nothing("cell " + std::to_string(toCell) +
                                  " cannot hold an object (objects go on cells 1..16383)");
  // A copy, since the record is deleted below and every field is recreated from it.
  const RAobject record = c.Record(object);
  if (record.cellnum == toCell) return CommandResult::Nothing("the object is already there");
  if (record.PictureID <= 0 || record.PictureID >= kCatalogueSize ||
      game.catalogue[record.PictureID].id <= 0)
    return CommandResult::Nothing("no catalogue entry for " + record.Code);
  const int category = game.catalogue[record.PictureID].category;
  const std::string& footprint = c.Footprint(record.PictureID);
  int fromX = 0, fromY = 0;
  CellPosition(record.cellnum, &fromX, &fromY);
  const int toX = CellColumn(toCell), toY = CellRow(toCell);
  // CheckMove counts the object's own cells as free, so a move that overlaps its old place can
  // pass.
  const PlacementVerdict verdict = CheckMove(doc, fromX, fromY, toX, toY, footprint, category);
  if (verdict.result != 0) return CommandResult::Nothing(RefusalText(verdict));

  UndoStep step(doc, "Move " + record.Code);
  // Old cells are freed before the new ones are marked, so cells shared by both places end up
  // marked.
  doc.Objects().Delete(object);
  CleanUpAfterDelete(doc, fromX, fromY, footprint);
  MarkOccupancy(doc, toX, toY, footprint, OccupancyValue(category));
  // Create writes at the pointer: pointed at the object's own slot, the
  // object keeps its index, and the pointer goes back to where it was.
  const std::int32_t pointer = c.RAobjPointer();
  doc.Objects().RAobjPointer(object);
  doc.Objects().Create(record.Code, static_cast<std::int16_t>(toCell), record.PictureID,
                       record.country, record.action, record.Condition, record.trigger,
                       record.Facing, record.rebuild, record.base);
  doc.Objects().RAobjPointer(pointer);
  // Create takes no kept values, so non-default ones are set back afterwards.
  if (record.kept != RAobjectKept{}) doc.Objects().KeptSet(object, record.kept);
  return CommandResult::Ok();
}

ObjectProperties PropertiesOf(const Document& doc, std::int32_t object) {
  const RAcollection& c = doc.RAcoll();
  ObjectProperties p;
  p.country = c.country(object);
  p.action = c.action(object);
  p.trigger = c.trigger(object);
  // The dialog shows the condition limited to 0..256, as ConditionShown gives it.
  p.condition = static_cast<std::int16_t>(ConditionShown(c.Condition(object)));
  p.facingIndex = FacingIndex(c.Facing(object));
  p.rebuild = c.rebuild(object);
  p.base = c.base(object);
  return p;
}

CommandResult ApplyProperties(Document& doc, std::int32_t object, const ObjectProperties& v) {
  const RAcollection& c = doc.RAcoll();
  // A name the object already has stays, as read; only a new one must be
  // writable.
  if (v.trigger != c.trigger(object)) {
    if (const std::string problem = TriggerNameProblem(v.trigger); !problem.empty())
      return CommandResult::Failed(LoadFailure(problem, kPropertiesErrorTitle));
  }
  UndoStep step(doc, "Properties " + c.Code(object));
  // All seven values go in one PropertiesSet, giving one undo step and one notice.
  doc.Objects().PropertiesSet(
      object, RAobjectProperties{v.country, v.action, v.condition, FacingValue(v.facingIndex),
                                 v.trigger, v.rebuild, v.base});
  return CommandResult::Ok();
}

std::string NewMapTheater(int option) {
  // Any option outside the table, such as -1 or 3, falls back to the temperate theater.
  const bool known = option >= 0 && option < static_cast<int>(kTheaters.size());
  return std::string(known ? kTheaters[static_cast<std::size_t>(option)].name : kTemperate.name);
}

CommandResult NewMap(Document& doc, GameData& game, const Session& session,
                     const std::string& theater) {
  // The fresh document is filled completely before doc is touched; doc's header is copied so its
  // other fields stay, then theater and map area are replaced.
  auto fresh = std::make_unique<Document>(&game.catalogue);
  MapHeaderRecord header = doc.MapHeader();
  header.currentTheater = theater;
  SetMapArea(header, kNewMapArea);
  fresh->SetMapHeader(header);
  fresh->SetPackTexts(kEmptyMapPack, kEmptyOverlayPack);
  ClearTerrain(*fresh);
  MarkEmptyPacksCurrent(*fresh);

  // The theater switch comes before the step opens and before doc is replaced, so a failure
  // returns with doc unchanged; the progress window is closed first.
  const LoadStatus status = SwitchTheater(game, session, theater);
  if (!status.ok) {
    CloseWaitDlg(session.ui);
    return CommandResult::Failed(status);
  }
  // Settings and trigger names are copied from the old document into the new one.
  fresh->SetScenarioSettings(doc.ScenarioSettings());
  fresh->SetTriggerNames(doc.trigNames(), doc.trigCount());
  // The step wraps ReplaceContent, so Undo brings back the map that New replaced.
  UndoStep step(doc, "New Map");
  doc.ReplaceContent(*fresh);
  return CommandResult::Ok();
}

std::string ImportedPackText(const std::string& text, const std::string& section) {
  return ReadPackText(ScenarioSource(text), section);
}

namespace {

// Whether a pack text carries data: some line with a value after its "=".
// The decoder reads a pack without any as the blank terrain.
bool HasPackData(const std::string& packText) {
  // A line "1=abc" counts as data; "1=" or a line without "=" does not.
  for (std::string_view line : SplitLines(packText)) {
    const std::size_t eq = line.find('=');
    if (eq != std::string_view::npos && !IsBlankText(line.substr(eq + 1))) return true;
  }
  return false;
}

}  // namespace

CommandResult ImportTerrain(Document& doc, const GameData& game, const std::string& path,
                            const Ui& ui) {
  if (path.empty()) return CommandResult::Nothing("no file given");
  std::string text, why;
  // why carries the reader's reason, reported after the path.
  if (!ReadWholeFile(path, text, &why)) return CommandResult::Nothing(path + ": " + why);
  if (text.empty()) return CommandResult::Nothing(path + ": the file is empty");

  // Refusals come before the undo step opens: a refused import leaves the
  // document and the undo history as they were.
  const ScenarioSource source(text);
  std::string mapPack = ReadPackText(source, "[mappack]");
  if (!HasPackData(mapPack)) return CommandResult::Failed(LoadFailure(kInvalidMapText));
  // The template numbers of another theater name other tiles.
  MapHeaderRecord header;
  // The header must read and name the document's own theater; a SNOW file imported into a TEMPERAT
  // map is refused.
  if (!ReadMapHeader(source, header).ok || header.currentTheater != doc.MapHeader().currentTheater)
    return CommandResult::Failed(LoadFailure(kInvalidTheaterText));

  InitDlg(ui, "Unpacking Map...", 4);
  UndoStep step(doc, "Import Terrain");
  const LoadStatus status = LoadTerrainFromCopy(path, game, doc, ui);
  // The window closes before the status is checked, so it closes on failure too.
  CloseWaitDlg(ui);
  if (!status.ok) return CommandResult::Failed(status);
  // The pack texts are replaced only after a successful decode; the overlay pack is taken as read,
  // with no check for data.
  doc.SetPackTexts(std::move(mapPack), ReadPackText(source, "[overlaypack]"));
  return CommandResult::Ok();
}

}  // namespace vesk
