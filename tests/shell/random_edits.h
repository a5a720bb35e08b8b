// Random edits of a document, each an undoable step made by the editor's own
// commands (shell/edit_commands.h, shell/settings_edit.h) or, for what no
// command edits yet, the document's edits; and a full picture of a
// document's state to compare after undo and redo.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/game_data.h"
#include "document/reference_tables.h"
#include "document/scenario_keep_writer.h"
#include "document/scenario_reader.h"
#include "document/scenario_writer.h"
#include "document/session.h"
#include "document/undo_log.h"
#include "shell/edit_commands.h"
#include "shell/settings_edit.h"

namespace vesk::testing {

// Everything a document holds that undo must restore.
struct DocState {
  std::string text;  // the saved file
  std::string kept;  // the file Save writes (the opened file's text kept)
  CollectionContent coll;
  TerrainGridArray terrain{};
  CellByteGrid overlay{};
  CellByteGrid landTypes{};
  MapHeaderRecord header;
  std::string mapPack, overlayPack;
  ScenarioSettingsRecord settings;
  std::array<std::string, kMaxTriggers + 1> trigNames;
  std::int16_t trigCount = 0;
};

inline DocState StateOf(const Document& doc, const GameData& game) {
  DocState s;
  s.text = ComposeScenarioText(doc, game);
  s.kept = ComposeKeptText(doc, game);
  s.coll = doc.RAcoll().SaveContent(true, true);
  s.terrain = doc.terrainGrid();
  s.overlay = doc.overlayGrid();
  s.landTypes = doc.landTypeGrid();
  s.header = doc.MapHeader();
  s.mapPack = doc.mapPackText();
  s.overlayPack = doc.overlayPackText();
  s.settings = doc.ScenarioSettings();
  s.trigNames = doc.trigNames();
  s.trigCount = doc.trigCount();
  return s;
}

// Empty when equal, else the first difference.
inline std::string Difference(const DocState& a, const DocState& b) {
  if (a.text != b.text) return "saved text";
  if (a.kept != b.kept) return "text Save keeps";
  if (a.coll.pointer != b.coll.pointer) return "RAobjPointer";
  if (a.coll.usedEnd != b.coll.usedEnd) return "records in use";
  for (std::size_t i = 0; i < a.coll.records.size() && i < b.coll.records.size(); ++i)
    if (a.coll.records[i] != b.coll.records[i]) return "record " + std::to_string(i);
  if (a.coll.cells != b.coll.cells) return "cellGrid";
  if (a.coll.occupancy != b.coll.occupancy) return "occupancy";
  if (a.terrain != b.terrain || a.overlay != b.overlay || a.landTypes != b.landTypes)
    return "terrain grids";
  if (a.header != b.header) return "map header";
  if (a.mapPack != b.mapPack || a.overlayPack != b.overlayPack) return "pack texts";
  if (a.settings != b.settings) return "settings";
  if (a.trigNames != b.trigNames || a.trigCount != b.trigCount) return "trigger names";
  return "";
}

// Random edits as the editor makes them: Place (one object or a drag of
// several in one step), Delete, Properties, settings edits, Import Terrain
// and New through the shell's commands; waypoints, cell triggers, trigger
// names and occupancy marks through the document's edits. Placements go on
// cells inside `area`; the commands refuse what the placement rules refuse.
class RandomEditor {
 public:
  RandomEditor(Document& doc, GameData& game, const Session& session, std::uint32_t seed,
               CellRect area, std::string importPath)
      : doc_(doc),
        game_(game),
        session_(session),
        rng_(seed),
        area_(area),
        importPath_(std::move(importPath)) {
    const CatalogueTable& cat = game.catalogue;
    for (int i = 1; i < kCatalogueSize; ++i)
      if (cat[static_cast<std::size_t>(i)].id > 0 &&
          cat[static_cast<std::size_t>(i)].footprint.size() == 16 &&
          !cat[static_cast<std::size_t>(i)].code.empty())
        pictures_.push_back(i);
  }

  // One random step; returns its kind.
  std::string Step() {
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
    // A drag is one step that takes in the placements it makes.
    UndoStep drag(doc_, "Place " + game_.catalogue[static_cast<std::size_t>(picture)].code);
    int x = Pick(area_.left, area_.right), y = Pick(area_.top, area_.bottom);
    for (int n = 0; n < count; ++n) {
      PlaceRequest request;
      request.picture = static_cast<std::int16_t>(picture);
      request.cell = CellNumber(x, y);
      request.country = static_cast<std::int16_t>(Pick(0, 7));
      request.action = static_cast<std::int16_t>(Pick(0, 10));
      request.facing = static_cast<std::int16_t>(Pick(0, 7) * 32);
      PlaceObject(doc_, game_, request);
      x += Pick(1, 3);  // a drag moves right and down
      y += Pick(0, 1);
      if (x > area_.right) x = area_.left;
      if (y > area_.bottom) y = area_.top;
    }
    return "place";
  }

  std::string DeleteOne() {
    const std::int32_t index = LiveObject();
    if (index == 0) return "nothing";
    // A cell the object covers.
    const RAcollection& c = doc_.RAcoll();
    int x = 0, y = 0;
    CellPosition(c.cellnum(index), &x, &y);
    const std::string& f = c.Footprint(c.PictureID(index));
    for (int i = 0; i < 16 && f.size() == 16; ++i)
      if (c.CellGridAt(x + i % 4, y + i / 4) == index && CellOnMap(x + i % 4, y + i / 4)) {
        DeleteObjectAt(doc_, CellNumber(x + i % 4, y + i / 4));
        return "delete";
      }
    return "nothing";
  }

  std::string Properties() {
    const std::int32_t index = LiveObject();
    if (index == 0) return "nothing";
    ObjectProperties p;
    p.country = static_cast<std::int16_t>(Pick(0, 7));
    p.action = static_cast<std::int16_t>(Pick(0, 10));
    p.condition = static_cast<std::int16_t>(Pick(1, 256));
    p.facingIndex = Pick(0, kFacingCount - 1);
    p.trigger = Pick(0, 1) ? "None" : "trig" + std::to_string(Pick(0, 9));
    p.rebuild = Pick(0, 1) == 1;
    p.base = Pick(0, 1) == 1;
    ApplyProperties(doc_, index, p);
    return "properties";
  }

  std::string Settings() {
    const ScenarioSettingsRecord& s = doc_.ScenarioSettings();
    switch (Pick(0, 7)) {
      case 0:
        EditSettingsText(doc_, SettingsField::kName, s.Name + static_cast<char>('a' + Pick(0, 25)));
        break;
      case 1:
        EditSettingsText(doc_, SettingsField::kRulesText,
                         s.RulesText + "[General]\r\nX=" + std::to_string(Pick(0, 99)) + "\r\n");
        break;
      case 2:
        EditSettingsText(doc_, SettingsField::kBriefText,
                         "Briefing " + std::to_string(Pick(0, 999)));
        break;
      case 3:
        EditSettingsFlag(doc_, SettingsField::kNoSpyPlane, !s.NoSpyPlane);
        break;
      case 4: {
        UndoStep step(doc_, "Cell Trigger");
        ScenarioSettingsRecord r = s;
        r.CellTriggers[static_cast<std::size_t>(Pick(0, 128 * 128 - 1))] =
            "ct" + std::to_string(Pick(0, 9));
        doc_.SetScenarioSettings(std::move(r));
        break;
      }
      case 5: {
        UndoStep step(doc_, "Waypoint");
        doc_.SetWaypoint(Pick(0, kWaypointCount - 1), Pick(0, 16383));
        break;
      }
      case 6: {
        UndoStep step(doc_, "Triggers");
        TriggerNameTable names = doc_.trigNames();
        names[static_cast<std::size_t>(Pick(1, 20))] = "tn" + std::to_string(Pick(0, 99));
        doc_.SetTriggerNames(std::move(names), static_cast<std::int16_t>(Pick(0, 20)));
        ScenarioSettingsRecord r = doc_.ScenarioSettings();
        r.TrigList.push_back("t" + std::to_string(Pick(0, 99)) + "=1,2,3");
        doc_.SetScenarioSettings(std::move(r));
        break;
      }
      default:
        EditSettingsChoice(doc_, SettingsField::kIntro, Pick(0, 3));
    }
    return "settings";
  }

  // Import takes the terrain of a file with a map pack of the document's own
  // theater only.
  std::string Import() {
    const ScenarioSource source = ScenarioSource::FromFile(importPath_);
    MapHeaderRecord from;
    const bool read = ReadMapHeader(source, from).ok && !ReadPackText(source, "[mappack]").empty();
    const CommandResult result = ImportTerrain(doc_, game_, importPath_, session_.ui);
    if (read && from.currentTheater == doc_.MapHeader().currentTheater) {
      EXPECT_TRUE(result.Done()) << result.message;
    } else {
      EXPECT_EQ(result.kind, CommandResult::Kind::kFailed);
    }
    return "import";
  }

  std::string NewMap() {
    const CommandResult result = vesk::NewMap(doc_, game_, session_, NewMapTheater(Pick(0, 2)));
    EXPECT_TRUE(result.Done()) << result.message;
    return "new";
  }

  // Occupancy marks on their own.
  std::string Raw() {
    UndoStep step(doc_, "Marks");
    const int x = Pick(area_.left, area_.right), y = Pick(area_.top, area_.bottom);
    if (doc_.RAcoll().CellGridAt(x, y) == 0 && doc_.OccupancyKind(x, y) == 0) {
      doc_.SetOccupancyKind(x, y, 3);
      doc_.SetOccupancyKind(x, y, 4);
    }
    return "raw";
  }

  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

 private:
  std::int32_t LiveObject() {
    std::vector<std::int32_t> live;
    for (std::int32_t i = 1; i < doc_.RAcoll().RAobjPointer(); ++i)
      if (doc_.RAcoll().cellnum(i) != 0) live.push_back(i);
    if (live.empty()) return 0;
    return live[static_cast<std::size_t>(Pick(0, static_cast<int>(live.size()) - 1))];
  }

  Document& doc_;
  GameData& game_;
  const Session& session_;
  std::mt19937 rng_;
  CellRect area_;
  std::string importPath_;
  std::vector<int> pictures_;
};

}  // namespace vesk::testing
