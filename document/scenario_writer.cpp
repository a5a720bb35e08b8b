#include "document/scenario_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <unordered_map>

#include "document/conventions.h"
#include "document/document.h"
#include "document/reference_tables.h"
#include "platform/ascii.h"
#include "platform/file_util.h"
#include "platform/ini_file.h"
#include "platform/text_lines.h"
#include "platform/vesk_constants.h"

namespace vesk {
namespace {

constexpr char kEol[] = "\r\n";

// The sections the second pass writes into, in the order the first pass
// writes their headers.
enum WriteSection {
  kCellTriggersSection,
  kTerrainSection,
  kShipsSection,
  kUnitsSection,
  kInfantrySection,
  kStructuresSection,
  kWriteSectionCount
};
constexpr std::array<const char*, kWriteSectionCount> kSectionNames = {
    "CellTriggers", "TERRAIN", "SHIPS", "UNITS", "INFANTRY", "STRUCTURES"};

// A text that goes on one line: line breaks become blanks, so that the value
// cannot end its line early and turn the rest into lines of their own.
std::string OneLine(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

const char* Flag(bool value) { return value ? "yes" : "no"; }

// The name a kept choice was read with, while the choice is unchanged.
const std::string* KeptText(const KeptName& kept, int choice) {
  return kept.index >= 0 && kept.index == choice ? &kept.text : nullptr;
}

std::string MovieText(const GameData& game, int choice, const KeptName& kept) {
  if (const std::string* text = KeptText(kept, choice)) return OneLine(*text);
  if (choice < 1 || choice > game.videoCount || choice >= kVideoListSize) return "<none>";
  return game.videoList[static_cast<std::size_t>(choice)];
}

std::string ThemeText(const GameData& game, int choice, const KeptName& kept) {
  if (const std::string* text = KeptText(kept, choice)) return OneLine(*text);
  if (choice < 1 || choice > game.themeCount || choice >= kThemeListSize) return "<none>";
  return game.themeList[static_cast<std::size_t>(choice)];
}

const std::string& CountryName(int index) {
  return countryTable[(index >= 0 && index < kCountryCount) ? index : 0].name;
}

std::string PlayerText(int index, const KeptName& kept) {
  if (const std::string* text = KeptText(kept, index)) return OneLine(*text);
  return CountryName(index);
}

constexpr std::string_view kHeaderComment = ";; This File Was Created With VESK '";

// The rules text without the header comments of earlier saves at its top:
// the current one takes their place, so saving a saved file adds nothing.
std::string_view WithoutHeaderComments(std::string_view rules) {
  while (rules.substr(0, kHeaderComment.size()) == kHeaderComment) {
    std::size_t nl = rules.find('\n');
    rules = nl == std::string_view::npos ? std::string_view() : rules.substr(nl + 1);
  }
  return rules;
}

const std::string& ActionName(int index) {
  return actionTable[(index >= 0 && index < kActionCount) ? index : 0];
}

// The number of a number text, written so that it reads back as the same
// number: whole numbers without a fraction, others in their shortest exact
// decimal form.
std::string NumberTextOf(const std::string& text) {
  double value = TextNumber(text);
  if (!std::isfinite(value)) return "0";
  if (value == 0) return "0";  // also for -0
  if (value == std::trunc(value) && std::fabs(value) < 1e18) {
    return NumberText(static_cast<long long>(value));
  }
  std::array<char, 64> buf{};
  auto result = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  return std::string(buf.data(), result.ptr);
}

void AddLine(std::string& out, std::string_view line) {
  out.append(line);
  out.append(kEol);
}

void AddEntry(std::string& out, std::string_view key, std::string_view value) {
  out.append(key).append("=").append(value).append(kEol);
}

// The first pass: every section, the ones the second pass fills left empty.
std::string FirstPass(const Document& doc, const GameData& game) {
  const ScenarioSettingsRecord& s = doc.ScenarioSettings();
  const std::string& mapPackText = doc.mapPackText();
  const std::string& overlayPackText = doc.overlayPackText();
  std::string out;
  out.reserve(4096 + s.RulesText.size() + mapPackText.size() + overlayPackText.size() +
              s.BriefText.size() * 2);
  auto header = [&](WriteSection section) {
    out.append("[").append(kSectionNames[section]).append("]").append(kEol);
    out.append(kEol);
  };

  out.append(kHeaderComment).append(kVersionLabel).append("'").append(kEol);
  // The rules text, then a blank line ahead of [Basic]. A text that already
  // ends in a blank line (as the lines before [Basic] of most files do) gets
  // no second one, so that saving a re-opened file adds nothing but the
  // header comment.
  std::string_view rules = TrimSpacesView(WithoutHeaderComments(s.RulesText));
  if (!Trim(rules).empty()) {
    out.append(rules);
    if (rules.back() != '\n') out.append(kEol);
    std::size_t lastLineEnd = out.size() - 1;
    std::size_t lastLineStart = out.rfind('\n', lastLineEnd - 1);
    std::string_view lastLine(out.data() + lastLineStart + 1, lastLineEnd - lastLineStart - 1);
    if (!lastLine.empty() && lastLine != "\r") out.append(kEol);
  }

  AddLine(out, "[Basic]");
  AddEntry(out, "Name", OneLine(s.Name));
  AddEntry(out, "Intro", MovieText(game, s.Intro, s.IntroKept));
  AddEntry(out, "Brief", MovieText(game, s.Brief, s.BriefKept));
  AddEntry(out, "Win", MovieText(game, s.Win, s.WinKept));
  AddEntry(out, "Lose", MovieText(game, s.Lose, s.LoseKept));
  AddEntry(out, "Action", MovieText(game, s.Action, s.ActionKept));
  AddEntry(out, "Player", PlayerText(s.Player, s.PlayerKept));
  AddEntry(out, "Theme", ThemeText(game, s.Theme, s.ThemeKept));
  AddEntry(out, "CarryOverMoney", NumberTextOf(s.CarryOverMoney));
  AddEntry(out, "ToCarryOver", Flag(s.ToCarryOver));
  AddEntry(out, "ToInherit", Flag(s.ToInherit));
  AddEntry(out, "TimerInherit", Flag(s.TimerInherit));
  AddEntry(out, "CivEvac", Flag(s.CivEvac));
  AddLine(out, "NewINIFormat=3");
  AddEntry(out, "CarryOverCap", NumberTextOf(s.CarryOverCap));
  AddEntry(out, "EndOfGame", Flag(s.EndOfGame));
  AddEntry(out, "NoSpyPlane", Flag(s.NoSpyPlane));
  AddEntry(out, "SkipScore", Flag(s.SkipScore));
  AddEntry(out, "OneTimeOnly", Flag(s.OneTimeOnly));
  AddEntry(out, "SkipMapSelect", Flag(s.SkipMapSelect));
  AddLine(out, "Official=yes");
  AddEntry(out, "FillSilos", Flag(s.FillSilos));
  AddEntry(out, "TruckCrate", Flag(s.TruckCrate));
  AddLine(out, "Percent=0");
  AddLine(out, "");

  if (!s.TeamList.empty()) {
    AddLine(out, "[TeamTypes]");
    for (const std::string& line : s.TeamList) AddLine(out, line);
    AddLine(out, "");
  }
  if (!s.TrigList.empty()) {
    AddLine(out, "[Trigs]");
    for (const std::string& line : s.TrigList) AddLine(out, line);
    AddLine(out, "");
  }

  const MapHeaderRecord& m = doc.MapHeader();
  AddLine(out, "[Map]");
  const char* theater = m.currentTheater == "SNOW"       ? "SNOW"
                        : m.currentTheater == "TEMPERAT" ? "TEMPERATE"
                                                         : "INTERIOR";
  AddEntry(out, "Theater", theater);
  AddEntry(out, "X", NumberText(m.mapLeft));
  AddEntry(out, "Y", NumberText(m.mapTop));
  AddEntry(out, "Width", NumberText(static_cast<long long>(m.mapRight) - m.mapLeft + 1));
  AddEntry(out, "Height", NumberText(static_cast<long long>(m.mapBottom) - m.mapTop + 1));
  AddLine(out, "");

  AddLine(out, "[Waypoints]");
  for (int i = 0; i < kWaypointCount; ++i) {
    if (s.Waypoints[i] > 0) AddEntry(out, NumberText(i), NumberText(s.Waypoints[i]));
  }
  AddLine(out, "");

  header(kCellTriggersSection);
  AddLine(out, "[MapPack]");
  AddLine(out, mapPackText);
  header(kTerrainSection);
  header(kShipsSection);
  header(kUnitsSection);
  header(kInfantrySection);
  header(kStructuresSection);
  AddLine(out, "[OverlayPack]");
  AddLine(out, overlayPackText);

  std::vector<std::string> brief = BriefingLines(s.BriefText);
  if (!brief.empty()) {
    AddLine(out, "[Briefing]");
    for (std::size_t k = 0; k < brief.size(); ++k) {
      AddEntry(out, NumberText(static_cast<long long>(k + 1)), brief[k]);
    }
    AddLine(out, "");
  }

  // The opened file's other sections, as they stood.
  for (const KeptSection& kept : s.KeptSections) {
    AddLine(out, kept.header);
    for (const std::string& line : kept.lines) AddLine(out, line);
  }
  return out;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Calls emit(section, key, value) for every write of the second pass, in
// order. A line break inside a code or trigger name (possible only through a
// malformed file) becomes a blank: the private-profile write would refuse the
// whole line, and the object would be lost.
template <typename Emit>
void SecondPass(const Document& doc, Emit&& rawEmit) {
  const RAcollection& RAcoll = doc.RAcoll();
  const CatalogueTable& catalogue = RAcoll.Catalogue();
  auto emit = [&](WriteSection section, const std::string& key, const std::string& value) {
    if (HasLineBreak(value)) {
      rawEmit(section, key, OneLine(value));
    } else {
      rawEmit(section, key, value);
    }
  };
  int structures = -1, infantry = -1, units = -1, vessels = -1;
  std::string value;
  const std::int32_t last = std::min(RAcoll.RAobjPointer(), RAcollection::kTableSize - 1);
  for (std::int32_t i = 0; i <= last; ++i) {
    const RAobject& o = RAcoll.Record(i);
    if (o.cellnum < 1) continue;
    if (o.PictureID < 0 || o.PictureID >= kCatalogueSize) continue;
    const std::int16_t kind = catalogue[o.PictureID].category;
    const std::string cell = NumberText(o.cellnum);
    if (kind < kStructures || kind > kTerrain) {
      // An object whose code the catalogue did not know goes back as read.
      if (o.kept.section.empty()) continue;
      const std::string& section = o.kept.section;
      if (section == "TERRAIN") {
        emit(kTerrainSection, cell, o.kept.line);
      } else if (section == "STRUCTURES") {
        emit(kStructuresSection, NumberText(++structures), o.kept.line);
      } else if (section == "UNITS") {
        emit(kUnitsSection, NumberText(++units), o.kept.line);
      } else if (section == "SHIPS") {
        emit(kShipsSection, NumberText(++vessels), o.kept.line);
      } else if (section == "INFANTRY") {
        emit(kInfantrySection, NumberText(++infantry), o.kept.line);
      }
      continue;
    }

    if (kind == kTerrain) {
      emit(kTerrainSection, cell, o.Code);
      continue;
    }
    const std::string& country = CountryName(o.country);
    const std::string& action = ActionName(o.action);
    const std::string& trigger = o.trigger.empty() ? std::string("None") : o.trigger;
    const std::string condition = NumberText(o.Condition);
    const std::string facing = NumberText(o.Facing);
    value.clear();
    value.append(country).append(",").append(o.Code).append(",").append(condition).append(",");
    value.append(cell).append(",");
    switch (kind) {
      case kStructures:
        value.append(facing).append(",").append(trigger).append(",").append(o.kept.sellable);
        value.append(o.rebuild ? ",1" : ",0");
        emit(kStructuresSection, NumberText(++structures), value);
        break;
      case kUnits:
        value.append(facing).append(",").append(action).append(",").append(trigger);
        emit(kUnitsSection, NumberText(++units), value);
        break;
      case kVessels:
        value.append(facing).append(",").append(action).append(",").append(trigger);
        emit(kShipsSection, NumberText(++vessels), value);
        break;
      case kInfantry:
        value.append(NumberText(o.kept.subCell)).append(",").append(action).append(",");
        value.append(facing).append(",").append(trigger);
        emit(kInfantrySection, NumberText(++infantry), value);
        break;
    }
  }

  const std::vector<std::string>& cellTriggers = doc.ScenarioSettings().CellTriggers;
  for (int row = 0; row < kMapSize; ++row) {
    for (int column = 0; column < kMapSize; ++column) {
      const std::size_t index = static_cast<std::size_t>(column + kMapSize * row);
      if (index >= cellTriggers.size()) continue;
      const std::string& name = cellTriggers[index];
      if (name.empty() || ToUpper(name) == "NONE") continue;
      const int cell = row * kMapSize + column;
      emit(kCellTriggersSection, NumberText(cell), name);
    }
  }
}

// Where the writes of one section land: the first section of that name,
// its entries by key (the first entry of a key counts) and its last entry
// line, after which new keys go in the order they are first written.
struct SectionTarget {
  bool found = false;
  std::size_t insertAfter = 0;                                // the last entry line, or the header
  std::unordered_map<std::string_view, std::size_t> entries;  // key -> line
  std::vector<std::string> added;                             // new lines, in order
  std::unordered_map<std::string, std::size_t> addedKeys;     // key -> index in added
};

}  // namespace

std::vector<std::string> BriefingLines(std::string_view briefText) {
  std::vector<std::string> lines;
  std::string flat = OneLine(briefText);
  std::string_view t = TrimSpacesView(flat);
  constexpr std::size_t kWidth = 79;
  while (!TrimSpacesView(t).empty()) {
    std::size_t p = t.substr(0, kWidth).rfind(' ');
    if (p == std::string_view::npos) {
      lines.emplace_back(t);
      break;
    }
    lines.emplace_back(t.substr(0, p + 1));
    t.remove_prefix(p + 1);
  }
  return lines;
}

std::string ScenarioFirstPassText(const Document& doc, const GameData& game) {
  return FirstPass(doc, game);
}

std::vector<ProfileWrite> ScenarioProfileWrites(const Document& doc) {
  std::vector<ProfileWrite> writes;
  SecondPass(doc, [&](WriteSection section, const std::string& key, const std::string& value) {
    writes.push_back({kSectionNames[section], key, value});
  });
  return writes;
}

std::string ComposeScenarioText(const Document& doc, const GameData& game) {
  const std::string first = FirstPass(doc, game);
  const std::string_view text(first);
  const std::vector<TextLine> lines = SplitTextLines(text);
  auto lineText = [&](std::size_t i) { return text.substr(lines[i].begin, lines[i].size); };

  // The second pass writes only entry lines (a numeric key, a value without
  // line breaks), which never turn into headers: every section keeps its
  // place, so each write can be resolved against the first pass's lines.
  std::array<SectionTarget, kWriteSectionCount> targets;
  for (int s = 0; s < kWriteSectionCount; ++s) {
    SectionTarget& t = targets[s];
    std::size_t i = 0;
    for (; i < lines.size(); ++i) {
      auto name = IniHeaderName(lineText(i));
      if (name && IniSameName(*name, kSectionNames[s])) break;
    }
    if (i == lines.size()) continue;
    t.found = true;
    t.insertAfter = i;
    for (++i; i < lines.size(); ++i) {
      std::string_view line = lineText(i);
      if (IniHeaderName(line)) break;
      auto key = IniEntryKey(line);
      if (!key) continue;
      t.insertAfter = i;
      t.entries.try_emplace(*key, i);
    }
  }

  std::vector<std::string> replaced(lines.size());
  std::vector<bool> isReplaced(lines.size(), false);
  std::size_t added = 0;
  SecondPass(doc, [&](WriteSection section, const std::string& key, const std::string& value) {
    SectionTarget& t = targets[section];
    std::string line;
    line.reserve(key.size() + value.size() + 3);
    line.append(key).append("=").append(value).append(kEol);
    added += line.size();
    // Keys are decimal numbers: matching without regard to case and blanks
    // is plain equality.
    if (auto it = t.entries.find(key); it != t.entries.end()) {
      isReplaced[it->second] = true;
      replaced[it->second] = std::move(line);
    } else if (auto at = t.addedKeys.find(key); at != t.addedKeys.end()) {
      t.added[at->second] = std::move(line);
    } else {
      t.addedKeys.emplace(key, t.added.size());
      t.added.push_back(std::move(line));
    }
  });

  std::string out;
  out.reserve(first.size() + added);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (isReplaced[i]) {
      out.append(replaced[i]);
    } else {
      out.append(text.substr(lines[i].begin, lines[i].next - lines[i].begin));
    }
    for (const SectionTarget& t : targets) {
      if (!t.found || t.insertAfter != i) continue;
      for (const std::string& line : t.added) out.append(line);
    }
  }
  // A section the text does not hold is appended at its end.
  for (int s = 0; s < kWriteSectionCount; ++s) {
    const SectionTarget& t = targets[s];
    if (t.found || t.added.empty()) continue;
    if (!out.empty() && out.back() != '\n') out.append(kEol);
    out.append("[").append(kSectionNames[s]).append("]").append(kEol);
    for (const std::string& line : t.added) out.append(line);
  }
  return out;
}

}  // namespace vesk

namespace vesk {

LoadStatus WriteScenario(const std::string& path, const Document& doc, const GameData& game) {
  std::string reason;
  if (WriteFileAtomically(path, ComposeScenarioText(doc, game), {}, &reason)) return LoadStatus{};
  return LoadFailure("Couldn't save the file " + path + ": " + reason + ".", kSaveErrorTitle);
}

bool WriteIniValue(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& value) {
  return WriteProfileString(path, section, key, value);
}

}  // namespace vesk
