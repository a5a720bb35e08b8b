// Random edits of a document, each an undoable step made with the
// collection's own operations, and a full picture of a document's state to
// compare after undo and redo.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/game_data.h"
#include "document/scenario_writer.h"
#include "document/undo_log.h"

namespace vesk::testing {

// Everything a document holds that undo must restore.
struct DocState {
  // The whole scenario as ComposeScenarioText writes it; Difference compares it first.
  std::string text;  // the saved file
  // The collection content as SaveContent returns it with both flags set.
  CollectionContent coll;
  TerrainGridArray terrain{};
  CellByteGrid overlay{};
  CellByteGrid landTypes{};
  MapHeaderRecord header;
  std::string mapPack, overlayPack;
  std::vector<std::string> cellTriggers, trigList, teamList;
  std::string rules, brief, name;
  // Sized kMaxTriggers + 1; Settings writes only indices 1 to 20.
  std::array<std::string, kMaxTriggers + 1> trigNames;
  std::int16_t trigCount = 0;
};

// Copies every part by value, so later edits to doc leave the snapshot unchanged.
inline DocState StateOf(const Document& doc, const GameData& game) {
  DocState s;
  s.text = ComposeScenarioText(doc, game);
  s.coll = doc.RAcoll.SaveContent(true, true);
  s.terrain = doc.terrainGrid;
  s.overlay = doc.overlayGrid;
  s.landTypes = doc.landTypeGrid;
  s.header = doc.MapHeader;
  s.mapPack = doc.mapPackText;
  s.overlayPack = doc.overlayPackText;
  const ScenarioSettingsRecord& r = doc.ScenarioSettings;
  s.cellTriggers = r.CellTriggers;
  s.trigList = r.TrigList;
  s.teamList = r.TeamList;
  s.rules = r.RulesText;
  s.brief = r.BriefText;
  s.name = r.Name;
  s.trigNames = doc.trigNames;
  s.trigCount = doc.trigCount;
  return s;
}

// Empty when equal, else the first difference.
inline std::string Difference(const DocState& a, const DocState& b) {
  // The saved text is compared first, so a difference that shows in the file is reported as "saved
  // text" before the finer checks below can name it.
  if (a.text != b.text) return "saved text";
  if (a.coll.pointer != b.coll.pointer) return "RAobjPointer";
  if (a.coll.usedEnd != b.coll.usedEnd) return "records in use";
  // Compares the records both states hold, index by index, and names the first that differs.
  for (std::size_t i = 0; i < a.coll.records.size() && i < b.coll.records.size(); ++i)
    if (a.coll.records[i] != b.coll.records[i]) return "record " + std::to_string(i);
  if (a.coll.cells != b.coll.cells) return "cellGrid";
  if (a.coll.occupancy != b.coll.occupancy) return "occupancy";
  if (a.terrain != b.terrain || a.overlay != b.overlay || a.landTypes != b.landTypes)
    return "terrain grids";
  if (a.header != b.header) return "map header";
  if (a.mapPack != b.mapPack || a.overlayPack != b.overlayPack) return "pack texts";
  if (a.cellTriggers != b.cellTriggers || a.trigList != b.trigList || a.teamList != b.teamList ||
      a.rules != b.rules || a.brief != b.brief || a.name != b.name)
    return "settings";
  if (a.trigNames != b.trigNames || a.trigCount != b.trigCount) return "trigger names";
  // An empty string means every compared part matched.
  return "";
}

// Random edits as the editor's commands make them. Placements go on free
// cells inside `area` (the occupancy and cell grids are checked and marked
// as placement does), so objects never overlap.
class RandomEditor {
 public:
  // Keeps catalogue indices from 1 up whose entry has a positive id, a 16-character footprint and
  // a code; Place and NewMap choose only from these.
  RandomEditor(Document& doc, std::uint32_t seed, CellRect area)
      : doc_(doc), rng_(seed), area_(area) {
    const CatalogueTable& cat = doc.RAcoll.Catalogue();
    for (int i = 1; i < kCatalogueSize; ++i)
      if (cat[static_cast<std::size_t>(i)].id > 0 &&
          cat[static_cast<std::size_t>(i)].footprint.size() == 16 &&
          !cat[static_cast<std::size_t>(i)].code.empty())
        pictures_.push_back(i);
  }

  // New and Import Terrain; the defaults change the grids by hand.
  std::function<void(Document&)> newMap;
  // When set, importTerrain replaces the whole of Import's body inside the same UndoStep. newMap
  // replaces only the header, pack and grid assignments; the Record calls, Clear and
  // NotifyReplaced still run.
  std::function<void(Document&)> importTerrain;
  // Whether the hand-made import puts ore on the map.
  bool overlays = true;

  // One random step; returns its kind.
  std::string Step() {
    // Out of 100: 25 single placements, 15 drags of 2 to 25, 15 deletes, 15 property edits, 15
    // settings edits, 6 imports, 4 new maps and 5 raw marks.
    const int kind = Pick(0, 99);
    if (kind < 25) return Place(1);
    if (kind < 40) return Place(Pick(2, 25));
    if (kind < 55) return DeleteOne();
    if (kind < 70) return Properties();
    if (kind < 85) return Settings();
    if (kind < 91) return Import();
    if (kind < 95) return NewMap();
    return Raw();
  }

  std::string Place(int count) {
    if (pictures_.empty()) return "nothing";
    const int picture =
        pictures_[static_cast<std::size_t>(Pick(0, static_cast<int>(pictures_.size()) - 1))];
    const std::string code = doc_.RAcoll.Catalogue()[static_cast<std::size_t>(picture)].code;
    // The whole drag is one UndoStep, so undo removes all of its objects together.
    UndoStep step(doc_, "Place " + code);
    int x = Pick(area_.left, area_.right), y = Pick(area_.top, area_.bottom);
    for (int n = 0; n < count; ++n) {
      // Each object is placed only where Free finds its footprint clear. Marking before Create
      // keeps later objects in the same drag off its cells.
      if (Free(picture, x, y)) {
        Mark(picture, x, y, 1);
        doc_.RAcoll.Create(
            code, static_cast<std::int16_t>(CellNumber(x, y)), static_cast<std::int16_t>(picture),
            static_cast<std::int16_t>(Pick(0, 7)), static_cast<std::int16_t>(Pick(0, 10)), 256,
            "None", static_cast<std::int16_t>(Pick(0, 7) * 32), Pick(0, 1) == 1, false);
      }
      x += Pick(1, 3);  // a drag moves right and down
      y += Pick(0, 1);
      // Positions wrap back to the area's edge instead of leaving it. With a right edge of 50, x =
      // 49 plus 3 gives 52, which wraps to the left edge.
      if (x > area_.right) x = area_.left;
      if (y > area_.bottom) y = area_.top;
    }
    return "place";
  }

  std::string DeleteOne() {
    // An index of 0 means no live object, and the step ends before any UndoStep is opened.
    const std::int32_t index = LiveObject();
    if (index == 0) return "nothing";
    UndoStep step(doc_, "Delete " + doc_.RAcoll.Code(index));
    int x = 0, y = 0;
    // The cell and picture are read before Delete, so the footprint marks can be cleared over the
    // right cells.
    CellPosition(doc_.RAcoll.cellnum(index), &x, &y);
    Mark(doc_.RAcoll.PictureID(index), x, y, 0);
    doc_.RAcoll.Delete(index);
    return "delete";
  }

  std::string Properties() {
    const std::int32_t index = LiveObject();
    if (index == 0) return "nothing";
    // All setters and the final Update share one step, so one undo reverses every property
    // together.
    UndoStep step(doc_, "Properties " + doc_.RAcoll.Code(index));
    RAcollection& c = doc_.RAcoll;
    c.CountrySet(index, static_cast<std::int16_t>(Pick(0, 7)));
    c.ActionSet(index, static_cast<std::int16_t>(Pick(0, 10)));
    c.ConditionSet(index, static_cast<std::int16_t>(Pick(1, 256)));
    c.FacingSet(index, static_cast<std::int16_t>(Pick(0, 255)));
    c.TriggerSet(index, Pick(0, 1) ? "None" : "trig" + std::to_string(Pick(0, 9)));
    c.RebuildSet(index, Pick(0, 1) == 1);
    c.BaseSet(index, Pick(0, 1) == 1);
    c.Update(index);
    return "properties";
  }

  std::string Settings() {
    // The key "settings" matches the one consecutive settings steps share in the undo tests.
    // RecordSettings must run before the fields are written directly, so the step holds the old
    // values.
    UndoStep step(doc_, "Settings", "settings");
    doc_.RecordSettings();
    ScenarioSettingsRecord& s = doc_.ScenarioSettings;
    switch (Pick(0, 6)) {
      case 0:
        s.Name += static_cast<char>('a' + Pick(0, 25));
        break;
      case 1:
        s.RulesText += "[General]\r\nX=" + std::to_string(Pick(0, 99)) + "\r\n";
        break;
      case 2:
        s.BriefText = "Briefing " + std::to_string(Pick(0, 999));
        break;
      case 3:
        s.NoSpyPlane = !s.NoSpyPlane;
        s.Intro = static_cast<std::int16_t>(Pick(0, 3));
        break;
      case 4:
        // Any of the 128 x 128 cell trigger slots.
        s.CellTriggers[static_cast<std::size_t>(Pick(0, 128 * 128 - 1))] =
            "ct" + std::to_string(Pick(0, 9));
        break;
      case 5:
        s.Waypoints[static_cast<std::size_t>(Pick(0, 99))] = Pick(0, 16383);
        break;
      default:
        // Trigger names and their count live outside ScenarioSettings, so undo must restore them
        // apart from the settings record.
        doc_.trigNames[static_cast<std::size_t>(Pick(1, 20))] = "tn" + std::to_string(Pick(0, 99));
        doc_.trigCount = static_cast<std::int16_t>(Pick(0, 20));
        s.TrigList.push_back("t" + std::to_string(Pick(0, 99)) + "=1,2,3");
    }
    return "settings";
  }

  std::string Import() {
    UndoStep step(doc_, "Import Terrain");
    if (importTerrain) {
      importTerrain(doc_);
      return "import";
    }
    // The pack texts and grids are recorded first because they are then written in place;
    // NotifyCells tells the whole map afterwards.
    doc_.RecordPackTexts();
    doc_.RecordTerrain();
    doc_.mapPackText = "1=pack" + std::to_string(Pick(0, 999)) + "\r\n";
    doc_.overlayPackText = "1=over" + std::to_string(Pick(0, 999)) + "\r\n";
    const int x0 = Pick(area_.left, area_.right), y0 = Pick(area_.top, area_.bottom);
    // A 12 x 9 block from a random corner, cut at the map's right and bottom edges.
    for (int x = x0; x < x0 + 12 && x < kMapSize; ++x)
      for (int y = y0; y < y0 + 9 && y < kMapSize; ++y) {
        auto& cell = doc_.terrainGrid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
        // Byte 1 takes a template low byte up to 40 and byte 2 the high byte 0.
        cell[1] = static_cast<std::uint8_t>(Pick(0, 40));
        cell[2] = 0;
        cell[3] = static_cast<std::uint8_t>(Pick(0, 3));
        doc_.overlayGrid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] =
            static_cast<std::uint8_t>(overlays ? (Pick(0, 3) == 0 ? Pick(3, 12) : 255) : 255);
        doc_.landTypeGrid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] =
            static_cast<std::uint8_t>(Pick(0, 5));
      }
    doc_.NotifyCells(kWholeMap);
    return "import";
  }

  std::string NewMap() {
    UndoStep step(doc_, "New Map");
    // Half the time the parts are assigned in place, the other half a fresh document is swapped in
    // through ReplaceContent.
    if (Pick(0, 1) == 0) {
      // As the New command: every part by assignment, the collection cleared.
      doc_.RecordMapHeader();
      doc_.RecordPackTexts();
      doc_.RecordTerrain();
      if (newMap) {
        newMap(doc_);
      } else {
        doc_.MapHeader.mapLeft = doc_.MapHeader.mapTop = 16;
        doc_.MapHeader.mapRight = doc_.MapHeader.mapBottom = 112;
        doc_.mapPackText = "1=empty\r\n";
        doc_.overlayPackText = "1=empty\r\n";
        for (auto& column : doc_.terrainGrid)
          for (auto& cell : column) cell = {0, 255, 255, 0};
        for (auto& column : doc_.overlayGrid) column.fill(255);
      }
      doc_.RAcoll.Clear();
      doc_.NotifyReplaced();
    } else {
      // Through ReplaceContent, keeping the settings.
      Document fresh(&doc_.RAcoll.Catalogue());
      fresh.MapHeader = doc_.MapHeader;
      fresh.MapHeader.mapRight = static_cast<std::int16_t>(fresh.MapHeader.mapLeft + 90);
      fresh.ScenarioSettings = doc_.ScenarioSettings;
      fresh.terrainGrid = doc_.terrainGrid;
      fresh.overlayGrid = doc_.overlayGrid;
      fresh.landTypeGrid = doc_.landTypeGrid;
      fresh.mapPackText = "1=fresh\r\n";
      if (!pictures_.empty()) {
        const int picture = pictures_[0];
        fresh.RAcoll.Create(doc_.RAcoll.Catalogue()[static_cast<std::size_t>(picture)].code,
                            static_cast<std::int16_t>(CellNumber(area_.left, area_.top)),
                            static_cast<std::int16_t>(picture), 1, 0, 256, "None", 0, false, false);
        // Only the object's own cell is marked with 1, not its whole footprint.
        fresh.RAcoll.SetOccupancyKind(area_.left, area_.top, 1);
      }
      doc_.ReplaceContent(fresh);
    }
    return "new";
  }

  // ClearBit and occupancy marks on their own.
  std::string Raw() {
    UndoStep step(doc_, "Marks");
    const int x = Pick(area_.left, area_.right), y = Pick(area_.top, area_.bottom);
    // Only a cell with no object and no mark is touched. It ends marked 4, which undo must take
    // back to 0.
    if (doc_.RAcoll.CellGridAt(x, y) == 0 && doc_.RAcoll.OccupancyKind(x, y) == 0) {
      doc_.RAcoll.SetOccupancyKind(x, y, 3);
      doc_.RAcoll.SetOccupancyKind(x, y, 4);
    }
    return "raw";
  }

  // Both ends are inclusive. Every random choice comes through here, so one seed always repeats
  // the same edits.
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

 private:
  // The footprint is a 4 x 4 grid read row by row at c + 4 * r, and only '1', '3', '4' and '9'
  // count as covered. A footprint starting "1101" covers x, x + 1 and x + 3 on row y. Any length
  // other than 16 visits no cell.
  template <typename Visit>
  void ForCovered(int picture, int x, int y, Visit visit) {
    const std::string& f = doc_.RAcoll.Footprint(picture);
    if (f.size() != 16) return;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        const char d = f[static_cast<std::size_t>(c + 4 * r)];
        if (d == '1' || d == '3' || d == '4' || d == '9') visit(x + c, y + r);
      }
  }
  // Free only if every covered cell lies in the area, carries no occupancy mark and has a cell
  // grid value of 0.
  bool Free(int picture, int x, int y) {
    bool free = true;
    ForCovered(picture, x, y, [&](int cx, int cy) {
      if (!area_.Contains(cx, cy) || doc_.RAcoll.OccupancyKind(cx, cy) != 0 ||
          doc_.RAcoll.CellGridAt(cx, cy) != 0)
        free = false;
    });
    return free;
  }
  void Mark(int picture, int x, int y, std::int32_t value) {
    ForCovered(picture, x, y, [&](int cx, int cy) { doc_.RAcoll.SetOccupancyKind(cx, cy, value); });
  }
  // Objects run from index 1 to RAobjPointer - 1. One whose cell number is 0 counts as deleted, so
  // it is never picked.
  std::int32_t LiveObject() {
    std::vector<std::int32_t> live;
    for (std::int32_t i = 1; i < doc_.RAcoll.RAobjPointer(); ++i)
      if (doc_.RAcoll.cellnum(i) != 0) live.push_back(i);
    if (live.empty()) return 0;
    return live[static_cast<std::size_t>(Pick(0, static_cast<int>(live.size()) - 1))];
  }

  // A reference, so the document must outlive the editor.
  Document& doc_;
  std::mt19937 rng_;
  CellRect area_;
  std::vector<int> pictures_;
};

}  // namespace vesk::testing
