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

#include "document/basic_fields.h"
#include "document/conventions.h"
#include "document/document.h"
#include "document/object_sections.h"
#include "document/reference_tables.h"
#include "document/scenario_keep_writer.h"
#include "document/terrain_packs.h"
#include "gfxlib/lcw.h"
#include "platform/ascii.h"
#include "platform/ini_file.h"
#include "platform/safe_write.h"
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
constexpr std::array<std::string_view, kWriteSectionCount> kSectionNames = {
    "CellTriggers",
    ObjectSectionOf(kTerrain)->name,
    ObjectSectionOf(kVessels)->name,
    ObjectSectionOf(kUnits)->name,
    ObjectSectionOf(kInfantry)->name,
    ObjectSectionOf(kStructures)->name};

WriteSection WriteSectionOf(const ObjectSection& section) {
  for (int s = 0; s < kWriteSectionCount; ++s)
    if (kSectionNames[s] == section.name) return static_cast<WriteSection>(s);
  return kCellTriggersSection;  // not reached: every object section has its header
}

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
  if (choice < 1 || choice > game.videoCount || choice >= kVideoListSize)
    return std::string(kNoChoiceText);
  return game.videoList[static_cast<std::size_t>(choice)];
}

std::string ThemeText(const GameData& game, int choice, const KeptName& kept) {
  if (const std::string* text = KeptText(kept, choice)) return OneLine(*text);
  if (choice < 1 || choice > game.themeCount || choice >= kThemeListSize)
    return std::string(kNoChoiceText);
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

// The written value of a [Basic] entry.
std::string BasicText(const BasicField& f, const ScenarioSettingsRecord& s, const GameData& game) {
  switch (f.kind) {
    case BasicKind::kText:
      return OneLine(s.*f.text);
    case BasicKind::kNumber:
      return NumberTextOf(s.*f.text);
    case BasicKind::kMovie:
      return MovieText(game, s.*f.choice, s.*f.kept);
    case BasicKind::kTheme:
      return ThemeText(game, s.*f.choice, s.*f.kept);
    case BasicKind::kCountry:
      return PlayerText(s.*f.choice, s.*f.kept);
    case BasicKind::kFlag:
      return Flag(s.*f.flag);
    case BasicKind::kFixed:
      break;
  }
  return std::string(f.value);
}

// The first pass: every section, the ones the second pass fills left empty.
std::string FirstPass(const Document& doc, const GameData& game) {
  const ScenarioSettingsRecord& s = doc.ScenarioSettings();
  lcw::EncodeMemory packMemory;
  const std::string mapPackText = MapPackToWrite(doc, &packMemory);
  const std::string overlayPackText = OverlayPackToWrite(doc, &packMemory);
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
  for (const BasicField& f : kBasicFields) AddEntry(out, f.key, BasicText(f, s, game));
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

  AddLine(out, "[Map]");
  for (const auto& [key, value] : MapEntries(doc.MapHeader())) AddEntry(out, key, value);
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

// The value of an object's line as the second pass writes it (after the
// key and "="), or null when the record writes nothing: an empty or deleted
// record, or a code the catalogue does not know that kept no line. Line
// breaks are left in; the callers make the value one line.
const ObjectSection* RenderObject(const RAobject& o, const CatalogueTable& catalogue,
                                  std::string& value) {
  value.clear();
  if (o.cellnum < 1) return nullptr;
  if (o.PictureID < 0 || o.PictureID >= kCatalogueSize) return nullptr;
  const ObjectSection* section = ObjectSectionOf(catalogue[o.PictureID].category);
  if (!section) {
    // An object whose code the catalogue did not know goes back as read.
    if (o.kept.section.empty()) return nullptr;
    const ObjectSection* keptIn = FindObjectSection(o.kept.section);
    if (keptIn) value = o.kept.line;
    return keptIn;
  }
  const ObjectLineLayout& layout = section->layout;
  for (int n = 2; n <= layout.count; ++n) {
    if (n > 2) value += ',';
    switch (layout.fields[static_cast<std::size_t>(n - 1)]) {
      case ObjectField::kNumber:
        break;
      case ObjectField::kCell:
        AppendNumberText(value, o.cellnum);
        break;
      case ObjectField::kCode:
        value.append(o.Code);
        break;
      case ObjectField::kCountry:
        value.append(CountryName(o.country));
        break;
      case ObjectField::kCondition:
        AppendNumberText(value, o.Condition);
        break;
      case ObjectField::kFacing:
        AppendNumberText(value, o.Facing);
        break;
      case ObjectField::kAction:
        value.append(ActionName(o.action));
        break;
      case ObjectField::kTrigger:
        value.append(o.trigger.empty() ? std::string_view("None") : std::string_view(o.trigger));
        break;
      case ObjectField::kSubCell:
        AppendNumberText(value, o.kept.subCell);
        break;
      case ObjectField::kSellable:
        value.append(o.kept.sellable);
        break;
      case ObjectField::kRebuild:
        value += o.rebuild ? '1' : '0';
        break;
    }
  }
  return section;
}

bool KeyIsCell(const ObjectSection& section) {
  return section.layout.fields[0] == ObjectField::kCell;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Calls emit(section, key, value) for every write of the second pass, in
// order. A line break inside a code or trigger name (possible only through a
// malformed file) becomes a blank: the private-profile write would refuse the
// whole line, and the object would be lost. The object lines that made no
// object follow the objects, as read but for their numbered keys.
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
  // Each object section's last line number, in kObjectSections' order.
  std::array<int, kObjectSections.size()> numbers;
  numbers.fill(-1);
  // Field 1 of an object line: its cell or its section's next line number.
  auto key = [&](const ObjectSection& section, const std::string& cell) {
    if (KeyIsCell(section)) return cell;
    return NumberText(++numbers[static_cast<std::size_t>(&section - kObjectSections.data())]);
  };
  std::string value;
  const std::int32_t last = std::min(RAcoll.RAobjPointer(), RAcollection::kTableSize - 1);
  for (std::int32_t i = 0; i <= last; ++i) {
    const RAobject& o = RAcoll.Record(i);
    const ObjectSection* section = RenderObject(o, catalogue, value);
    if (!section) continue;
    emit(WriteSectionOf(*section), key(*section, NumberText(o.cellnum)), value);
  }
  for (const KeptObjectLine& kept : doc.ScenarioSettings().KeptObjectLines) {
    const ObjectSection* section = FindObjectSection(kept.section);
    if (!section) continue;
    const std::size_t eq = kept.line.find('=');
    if (eq == std::string::npos) continue;
    const std::string keyText = Trim(std::string_view(kept.line).substr(0, eq));
    if (keyText.empty() || keyText.front() == '[') continue;
    emit(WriteSectionOf(*section), KeyIsCell(*section) ? keyText : key(*section, {}),
         kept.line.substr(eq + 1));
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

std::array<std::pair<std::string_view, std::string>, 5> MapEntries(const MapHeaderRecord& m) {
  return {{{"Theater", std::string(TheaterOrInterior(m.currentTheater).mapName)},
           {"X", NumberText(m.mapLeft)},
           {"Y", NumberText(m.mapTop)},
           {"Width", NumberText(static_cast<long long>(m.mapRight) - m.mapLeft + 1)},
           {"Height", NumberText(static_cast<long long>(m.mapBottom) - m.mapTop + 1)}}};
}

std::string BasicValueText(const BasicField& f, const ScenarioSettingsRecord& s,
                           const GameData& game) {
  return BasicText(f, s, game);
}

const ObjectSection* ObjectLineValue(const RAobject& o, const CatalogueTable& catalogue,
                                     std::string& value) {
  const ObjectSection* section = RenderObject(o, catalogue, value);
  if (section && HasLineBreak(value)) value = OneLine(value);
  return section;
}

bool ObjectKeyIsCell(const ObjectSection& section) { return KeyIsCell(section); }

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
    writes.push_back({std::string(kSectionNames[section]), key, value});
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

LoadStatus WriteScenario(const std::string& path, const Document& doc, const GameData& game,
                         SaveMode mode) {
  std::string reason;
  if (WriteFileSafely(path,
                      mode == SaveMode::kNormalize ? ComposeScenarioText(doc, game)
                                                   : ComposeKeptText(doc, game),
                      SafeWriteOptions(LinkAtTarget::kWriteThrough), &reason))
    return LoadStatus{};
  return LoadFailure("Couldn't save the file " + path + ": " + reason + ".", kSaveErrorTitle);
}

bool WriteIniValue(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& value) {
  return WriteProfileString(path, section, key, value);
}

}  // namespace vesk
