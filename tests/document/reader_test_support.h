// Helpers shared by the document tests: a small object catalogue and a
// fixture with a fresh world (game data, session, document) per test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "document/document.h"
#include "document/game_data.h"
#include "document/scenario_reader.h"
#include "tests/support/test_support.h"

namespace vesk::testing {

inline void SetCatalogueEntry(CatalogueTable& catalogue, int index, const std::string& code,
                              std::int16_t category, const std::string& footprint,
                              const std::string& archivePath = "/ra/CONQUER.MIX") {
  CatalogueEntry& e = catalogue[static_cast<std::size_t>(index)];
  e = CatalogueEntry{};
  e.id = static_cast<std::int16_t>(index);
  e.code = code;
  e.category = category;
  e.footprint = footprint;
  e.archivePath = archivePath;
}

inline constexpr char kOneCell[] = "1000000000000000";
inline constexpr char kTwoByTwo[] = "1100110000000000";

// The reading steps of Open on one file, into a document.
inline bool ReadHeaderInto(const std::string& path, Document& doc) {
  MapHeaderRecord header = doc.MapHeader();
  const bool ok = ReadMapHeader(ScenarioSource::FromFile(path), header).ok;
  doc.SetMapHeader(header);
  return ok;
}
inline void ReadPackTextsInto(const std::string& path, Document& doc) {
  PackTexts texts = ReadPackTexts(ScenarioSource::FromFile(path));
  doc.SetPackTexts(texts.mapPackText, texts.overlayPackText);
}
inline void ReadObjectsInto(const std::string& path, const std::string& section, Document& doc) {
  ReadObjectSection(ScenarioSource::FromFile(path), section, doc.MapHeader().currentTheater,
                    doc.Objects());
}
inline void ReadSettingsInto(const std::string& path, const GameData& game, Document& doc) {
  SettingsRead read = ReadSettings(ScenarioSource::FromFile(path), game);
  doc.SetScenarioSettings(read.ScenarioSettings);
  doc.SetTriggerNames(read.trigNames, read.trigCount);
}

// A fresh world per test.
class DocumentTest : public ::testing::Test {
 protected:
  World world;
  GameData& game = world.game;
  Session& session = world.session;
  Document& doc = world.doc;
  CatalogueTable& catalogue = world.game.catalogue;
  RAcollection& RAcoll = world.doc.Objects();
};

}  // namespace vesk::testing
