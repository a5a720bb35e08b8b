#include "document/scenario_reader.h"

#include <string_view>

#include "document/conventions.h"
#include "document/reference_tables.h"
#include "document/scenario_lines.h"
#include "platform/ascii.h"
#include "platform/ini_file.h"

namespace vesk {
namespace {

constexpr std::size_t kIniBufferSize = 128;

std::string_view AfterFirstEquals(std::string_view line) {
  std::size_t eq = line.find('=');
  return eq == std::string_view::npos ? std::string_view() : line.substr(eq + 1);
}

std::string_view BeforeFirstEquals(std::string_view line) { return line.substr(0, line.find('=')); }

std::int16_t FieldInt16(const std::string& line, int n) {
  return RoundToInt16(TextNumber(GetField(line, n)));
}

bool FieldIsOne(const std::string& line, int n) { return TextNumber(GetField(line, n)) == 1.0; }

// Sum of 16-bit values, clamped to the 16-bit range.
std::int16_t ClampedBound(std::int16_t origin, std::int16_t extent) {
  return RoundToInt16(static_cast<double>(origin) + static_cast<double>(extent) - 1.0);
}

enum class ObjectKind { kTerrain, kStructure, kUnit, kInfantry, kUnknown };

ObjectKind KindOfSection(const std::string& section) {
  const std::string upper = ToUpper(section);
  if (upper == "TERRAIN") return ObjectKind::kTerrain;
  if (upper == "STRUCTURES") return ObjectKind::kStructure;
  if (upper == "UNITS" || upper == "SHIPS") return ObjectKind::kUnit;
  if (upper == "INFANTRY") return ObjectKind::kInfantry;
  return ObjectKind::kUnknown;
}

// The number of fields of a key=value1,value2,... line (the key included).
int FieldCount(const std::string& line) {
  std::size_t eq = line.find('=');
  std::size_t from = eq == std::string::npos ? 0 : eq + 1;
  int count = 2;
  for (std::size_t i = from; i < line.size(); ++i) {
    if (line[i] == ',') ++count;
  }
  return count;
}

// Fields 2 to 5, laid out alike on structure, unit and infantry lines:
// country, code, condition, cell.
void ReadOwnerFields(const std::string& line, std::int16_t& country, std::string& code,
                     std::int16_t& condition, std::int16_t& cell) {
  country = CountryIndex(GetField(line, 2));
  code = GetField(line, 3);
  condition = FieldInt16(line, 4);
  cell = FieldInt16(line, 5);
}

void CreateFromLine(ObjectKind kind, const std::string& section, const std::string& line,
                    const std::string& theater, RAcollection& collection) {
  std::string code;
  std::string trigger = "None";
  std::int16_t cell = 0, country = 0, action = 0, condition = 256, facing = 0;
  bool rebuild = false, base = false;
  RAobjectKept kept;
  switch (kind) {
    case ObjectKind::kTerrain:
      cell = FieldInt16(line, 1);
      code = GetField(line, 2);
      break;
    case ObjectKind::kStructure:
      ReadOwnerFields(line, country, code, condition, cell);
      facing = FieldInt16(line, 6);
      trigger = GetField(line, 7);
      // The last two values are the sellable flag, kept as read, and the
      // rebuild flag; a line without them has the defaults of a new structure.
      if (FieldCount(line) >= 8) kept.sellable = GetField(line, 8);
      rebuild = FieldCount(line) >= 9 && FieldIsOne(line, 9);
      base = rebuild;
      break;
    case ObjectKind::kUnit:
      ReadOwnerFields(line, country, code, condition, cell);
      facing = FieldInt16(line, 6);
      action = ActionIndex(GetField(line, 7));
      trigger = GetField(line, 8);
      break;
    case ObjectKind::kInfantry:
      ReadOwnerFields(line, country, code, condition, cell);
      kept.subCell = FieldInt16(line, 6);
      action = ActionIndex(GetField(line, 7));
      facing = FieldInt16(line, 8);
      trigger = GetField(line, 9);
      break;
    case ObjectKind::kUnknown:
      return;
  }
  // An object on a cell outside the map could be neither shown nor picked.
  if (cell < 0 || cell >= kCellCount) return;
  const std::int16_t picture = CodePicture(collection.Catalogue(), theater, code);
  if (picture == 0) {
    // A code the catalogue does not know: the line goes back as it was.
    kept.section = section;
    kept.line = std::string(AfterFirstEquals(line));
  }
  const std::int32_t index = collection.RAobjPointer();
  if (!collection.Create(code, cell, picture, country, action, condition, trigger, facing, rebuild,
                         base)) {
    return;
  }
  collection.KeptSet(index, kept);
}

bool IsYes(const std::string& value) { return ToLower(value) == "yes"; }

// A name the list did not know (choice 0, and not the name of choice 0
// itself) is kept with its choice.
KeptName KeepUnknown(std::int16_t choice, const std::string& text, std::string_view choiceZero) {
  KeptName kept;
  if (choice == 0 && ToLower(text) != ToLower(std::string(choiceZero))) {
    kept.index = 0;
    kept.text = text;
  }
  return kept;
}

constexpr char kDigestSection[] = "Digest";

// The sections after [Basic] that the writer does not lay out itself, with
// their lines as read. [Digest] is dropped: it is a checksum of the original
// text, which a saved file would contradict.
std::vector<KeptSection> KeptSectionsOf(const std::vector<std::string_view>& lines) {
  std::vector<KeptSection> kept;
  std::size_t i = 0;
  while (i < lines.size() && !HeaderMatches(lines[i], "[basic]")) ++i;
  bool keeping = false;
  for (++i; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (auto name = IniHeaderName(line)) {
      keeping = !IsWrittenSection(*name) && !IniSameName(*name, kDigestSection);
      if (keeping) kept.push_back(KeptSection{std::string(line), {}});
      continue;
    }
    if (keeping) kept.back().lines.emplace_back(line);
  }
  return kept;
}

}  // namespace

std::string ReadIniValue(const std::string& path, const std::string& section,
                         const std::string& key, const std::string& def) {
  return ReadProfileString(path, section, key, def, kIniBufferSize);
}

std::string ReadIniValue(const IniText& ini, const std::string& section, const std::string& key,
                         const std::string& def) {
  return ini.Get(section, key, def, kIniBufferSize);
}

std::string GetField(const std::string& line, int n) {
  if (n < 1) return std::string();
  const std::size_t eq = line.find('=');
  if (n == 1) return eq == std::string::npos ? std::string() : line.substr(0, eq);
  // start is the first character of the current field; a line without "="
  // has its first value at the beginning.
  std::size_t start = eq == std::string::npos ? 0 : eq + 1;
  int commas = 0;
  while (true) {
    std::size_t comma = line.find(',', start);
    if (comma == std::string::npos) return line.substr(start);
    if (++commas == n - 1) return line.substr(start, comma - start);
    start = comma + 1;
  }
}

std::int16_t CodePicture(const CatalogueTable& catalogue, const std::string& theater,
                         const std::string& code) {
  static const char* const kTheaterWords[] = {"SNOW", "TEMPERAT", "INTERIOR"};
  const std::string upper = ToUpper(code);
  for (int i = 1; i < kCatalogueSize; ++i) {
    const CatalogueEntry& entry = catalogue[i];
    if (entry.id <= 0 || entry.code != upper) continue;
    const std::string path = ToUpper(entry.archivePath);
    bool otherTheater = false;
    for (const char* word : kTheaterWords) {
      if (path.find(word) != std::string::npos && theater != word) {
        otherTheater = true;
      }
    }
    if (!otherTheater) return static_cast<std::int16_t>(i);
  }
  return 0;
}

ScenarioSource::ScenarioSource(std::string text)
    : text_(WithCrLfLineEnds(std::move(text))), readable_(true) {
  lines_ = SplitLines(text_);
}

bool ScenarioSource::HasSection(std::string_view name) const {
  for (std::string_view line : lines_) {
    const auto header = IniHeaderName(line);
    if (header && IniSameName(*header, name)) return true;
  }
  return false;
}

std::int64_t CountObjectLines(const ScenarioSource& source) {
  std::int64_t count = 0;
  std::string line;
  for (const char* section : {"TERRAIN", "STRUCTURES", "UNITS", "SHIPS", "INFANTRY"}) {
    const ObjectKind kind = KindOfSection(section);
    for (std::string_view taken :
         SectionLines(source.Lines(), "[" + std::string(section) + "]", SectionBody::kBlock)) {
      line.assign(taken);
      const int cellField = kind == ObjectKind::kTerrain ? 1 : 5;
      const std::int16_t cell = FieldInt16(line, cellField);
      if (cell >= 0 && cell < kCellCount) ++count;
    }
  }
  return count;
}

ScenarioSource ScenarioSource::FromFile(const std::string& path) {
  std::string text;
  if (!TryReadFileText(path, &text)) return ScenarioSource();
  return ScenarioSource(std::move(text));
}

const IniText& ScenarioSource::Ini() const {
  if (!ini_) ini_ = std::make_unique<IniText>(text_);
  return *ini_;
}

LoadStatus ReadMapHeader(const ScenarioSource& source, MapHeaderRecord& out) {
  if (!source.Readable()) return LoadFailure(kInvalidTheaterText);
  const IniText& ini = source.Ini();
  const std::string theater = ToUpper(ReadIniValue(ini, "Map", "Theater", "TEMPERATE"));
  MapHeaderRecord header;
  if (theater == "TEMPERATE") {
    header.currentTheater = "TEMPERAT";
  } else if (theater == "INTERIOR" || theater == "SNOW") {
    header.currentTheater = theater;
  } else {
    return LoadFailure(kInvalidTheaterText);
  }
  auto bound = [&](const char* key) {
    return RoundToInt16(TextNumber(ReadIniValue(ini, "Map", key, "-1")));
  };
  const std::int16_t x = bound("X");
  const std::int16_t y = bound("Y");
  const std::int16_t width = bound("Width");
  const std::int16_t height = bound("Height");
  header.mapLeft = x;
  header.mapTop = y;
  header.mapRight = ClampedBound(x, width);
  header.mapBottom = ClampedBound(y, height);
  out = header;
  return LoadStatus{};
}

std::string ReadPackText(const ScenarioSource& source, std::string_view header) {
  std::string out;
  for (std::string_view line : SectionLines(source.Lines(), header, SectionBody::kBlock)) {
    out += TrimView(line);
    out += "\r\n";
  }
  return out;
}

PackTexts ReadPackTexts(const ScenarioSource& source) {
  return PackTexts{ReadPackText(source, "[MapPack]"), ReadPackText(source, "[OverlayPack]")};
}

void ReadObjectSection(const ScenarioSource& source, const std::string& section,
                       const std::string& theater, RAcollection& collection) {
  const ObjectKind kind = KindOfSection(section);
  if (kind == ObjectKind::kUnknown) return;
  std::string line;
  for (std::string_view taken :
       SectionLines(source.Lines(), "[" + section + "]", SectionBody::kBlock)) {
    line.assign(taken);
    CreateFromLine(kind, ToUpper(section), line, theater, collection);
  }
}

SettingsRead ReadSettings(const ScenarioSource& source, const GameData& game) {
  const auto& lines = source.Lines();
  SettingsRead read;
  ScenarioSettingsRecord& s = read.ScenarioSettings;
  std::int16_t& trigCount = read.trigCount;
  auto& trigNames = read.trigNames;

  s.RulesText.clear();
  for (std::string_view line : lines) {
    if (HeaderMatches(line, "[basic]")) break;
    s.RulesText.append(line).append("\r\n");
  }

  s.TrigList.clear();
  trigCount = 0;
  for (std::string_view line : SectionLines(lines, "[Trigs]", SectionBody::kList)) {
    s.TrigList.emplace_back(line);
    // Every line is kept for saving; only the first kMaxTriggers get a name.
    if (trigCount < kMaxTriggers) {
      ++trigCount;
      trigNames[static_cast<std::size_t>(trigCount)] = std::string(BeforeFirstEquals(line));
    }
  }

  s.TeamList.clear();
  for (std::string_view line : SectionLines(lines, "[TeamTypes]", SectionBody::kList)) {
    s.TeamList.emplace_back(line);
  }

  std::string brief;
  for (std::string_view line : SectionLines(lines, "[Briefing]", SectionBody::kList)) {
    brief += Trim(AfterFirstEquals(line));
    brief += ' ';
  }
  s.BriefText = Trim(brief);

  s.Waypoints.fill(0);
  for (std::string_view line : SectionLines(lines, "[Waypoints]", SectionBody::kList)) {
    const std::int32_t number = RoundToInt32(TextNumber(BeforeFirstEquals(line)));
    if (number < 0 || number >= kWaypointCount) continue;
    s.Waypoints[static_cast<std::size_t>(number)] =
        RoundToInt32(TextNumber(AfterFirstEquals(line)));
  }

  for (std::string_view line : SectionLines(lines, "[CellTriggers]", SectionBody::kList)) {
    const std::int32_t cell = RoundToInt32(TextNumber(BeforeFirstEquals(line)));
    if (cell < 0 || cell >= kCellCount) continue;
    s.CellTriggers[static_cast<std::size_t>(cell)] = Trim(AfterFirstEquals(line));
  }

  s.KeptSections = KeptSectionsOf(lines);

  const IniText& ini = source.Ini();
  auto basic = [&](const char* key, const char* def) {
    return ReadIniValue(ini, "Basic", key, def);
  };
  s.Name = basic("Name", "No Name");
  auto movie = [&](const char* key, std::int16_t& choice, KeptName& kept) {
    const std::string text = basic(key, "<none>");
    choice = VideoIndex(game, text);
    kept = KeepUnknown(choice, text, "<none>");
  };
  movie("Intro", s.Intro, s.IntroKept);
  movie("Brief", s.Brief, s.BriefKept);
  movie("Action", s.Action, s.ActionKept);
  movie("Lose", s.Lose, s.LoseKept);
  movie("Win", s.Win, s.WinKept);
  const std::string theme = basic("Theme", "<none>");
  s.Theme = ThemeIndex(game, theme);
  s.ThemeKept = KeepUnknown(s.Theme, theme, "<none>");
  const std::string player = basic("Player", "Greece");
  s.Player = CountryIndex(player);
  s.PlayerKept = KeepUnknown(s.Player, player, countryTable[0].name);
  s.NoSpyPlane = IsYes(basic("NoSpyPlane", "no"));
  s.TruckCrate = IsYes(basic("TruckCrate", "no"));
  s.FillSilos = IsYes(basic("FillSilos", "no"));
  s.CivEvac = IsYes(basic("CivEvac", "no"));
  s.SkipScore = IsYes(basic("SkipScore", "no"));
  s.OneTimeOnly = IsYes(basic("OneTimeOnly", "no"));
  s.EndOfGame = IsYes(basic("EndOfGame", "no"));
  s.CarryOverMoney = DecimalText(TextNumber(basic("CarryOverMoney", "0")));
  s.ToCarryOver = IsYes(basic("ToCarryOver", "no"));
  s.ToInherit = IsYes(basic("ToInherit", "no"));
  s.TimerInherit = IsYes(basic("TimerInherit", "no"));
  s.CarryOverCap = DecimalText(TextNumber(basic("CarryOverCap", "0")));
  s.SkipMapSelect = IsYes(basic("SkipMapSelect", "no"));
  return read;
}

}  // namespace vesk
