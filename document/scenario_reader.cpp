/*
 * Reads an opened scenario's text into the document's records without touching anything outside
 * each reader's result. ScenarioSource normalizes line ends once and splits the lines, building
 * its profile lookups on first use; ReadMapHeader, ReadPackTexts, ReadObjectSection and
 * ReadSettings then each take what they need from those shared lines. Object lines are parsed
 * field by field through each section's layout, and codes are matched to catalogue pictures
 * through CodePictureIndex. Lines and sections the editor cannot represent are kept as read, so a
 * later save can put them back.
 */
#include "document/scenario_reader.h"

#include <algorithm>
#include <string_view>

#include "document/basic_fields.h"
#include "document/conventions.h"
#include "document/object_sections.h"
#include "document/reference_tables.h"
#include "document/scenario_lines.h"
#include "platform/ascii.h"
#include "platform/ini_file.h"

namespace vesk {
namespace {

// Receiving buffer of every ReadIniValue lookup: a value longer than 127 characters is cut.
constexpr std::size_t kIniBufferSize = 128;

// A line without "=" has no value here, giving an empty view.
std::string_view AfterFirstEquals(std::string_view line) {
  std::size_t eq = line.find('=');
  return eq == std::string_view::npos ? std::string_view() : line.substr(eq + 1);
}

// A line without "=" is all key: substr(0, npos) keeps the whole line.
std::string_view BeforeFirstEquals(std::string_view line) { return line.substr(0, line.find('=')); }

std::int16_t FieldInt16(std::string_view line, int n) {
  return RoundToInt16(TextNumber(GetFieldView(line, n)));
}

// Only a field whose number is exactly 1 counts; "2" or an empty field is false.
bool FieldIsOne(std::string_view line, int n) { return TextNumber(GetFieldView(line, n)) == 1.0; }

// Sum of 16-bit values, clamped to the 16-bit range.
std::int16_t ClampedBound(std::int16_t origin, std::int16_t extent) {
  // The last column or row of an inclusive range: X=16 with Width=96 gives 16 + 96 - 1 = 111, then
  // rounded and clamped to 16 bits.
  return RoundToInt16(static_cast<double>(origin) + static_cast<double>(extent) - 1.0);
}

// The number of fields of a key=value1,value2,... line (the key included).
int FieldCount(const std::string& line) {
  std::size_t eq = line.find('=');
  std::size_t from = eq == std::string::npos ? 0 : eq + 1;
  // The key and the first value are counted even when that value is empty; each comma after "="
  // adds one, so "5=a,b,c" has 4 fields.
  int count = 2;
  for (std::size_t i = from; i < line.size(); ++i) {
    if (line[i] == ',') ++count;
  }
  return count;
}

// The cell an object line places its object at (its field as read; a line
// whose cell is below 1 or off the grid makes no object).
std::int16_t LineCell(const ObjectSection& section, std::string_view line) {
  return FieldInt16(line, section.layout.FieldOf(ObjectField::kCell));
}

// Cell 0 and negative cells are excluded along with cells at or past kCellCount.
bool MakesObject(std::int16_t cell) { return cell >= 1 && cell < kCellCount; }

// Returns whether the line made an object.
bool CreateFromLine(const ObjectSection& section, const std::string& line,
                    const std::string& theater, const CodePictureIndex& pictures,
                    RAcollection& collection) {
  std::string code;
  // Defaults for fields the section's layout does not hold: no trigger, condition 256, everything
  // else 0.
  std::string trigger = "None";
  std::int16_t cell = 0, country = 0, action = 0, condition = 256, facing = 0;
  bool rebuild = false, base = false;
  RAobjectKept kept;
  const ObjectLineLayout& layout = section.layout;
  const int fieldCount = FieldCount(line);
  // Field n is described by layout.fields[n - 1]; field 1 is the key, so a cell-keyed section
  // reads its cell from the key.
  for (int n = 1; n <= layout.count; ++n) {
    switch (layout.fields[static_cast<std::size_t>(n - 1)]) {
      case ObjectField::kNumber:
        break;
      case ObjectField::kCell:
        cell = FieldInt16(line, n);
        break;
      case ObjectField::kCode:
        code = GetField(line, n);
        break;
      case ObjectField::kCountry:
        country = CountryIndex(GetField(line, n));
        break;
      case ObjectField::kCondition:
        condition = FieldInt16(line, n);
        break;
      case ObjectField::kFacing:
        facing = FieldInt16(line, n);
        break;
      case ObjectField::kAction:
        action = ActionIndex(GetField(line, n));
        break;
      case ObjectField::kTrigger:
        trigger = GetField(line, n);
        break;
      case ObjectField::kSubCell:
        kept.subCell = FieldInt16(line, n);
        break;
      // The sellable flag, kept as read, and the rebuild flag end a structure
      // line; a line without them has the defaults of a new structure.
      case ObjectField::kSellable:
        // The count check matters because GetFieldView answers a field past the end with the
        // line's last field; without it a short structure line would take that field as its
        // sellable value.
        if (fieldCount >= n) kept.sellable = GetField(line, n);
        break;
      case ObjectField::kRebuild:
        rebuild = fieldCount >= n && FieldIsOne(line, n);
        // A structure read with the rebuild flag set is also marked as a base structure; a line
        // without the flag leaves both false.
        base = rebuild;
        break;
    }
  }
  // An object on a cell outside the map could be neither shown nor picked,
  // and cell 0 is the writer's "not written": such lines are kept as read
  // (KeptObjectLines).
  if (!MakesObject(cell)) return false;
  const std::int16_t picture = pictures.Find(theater, code);
  // Picture 0 is CodePictureIndex's "not found"; the object is still created so it keeps its
  // place, with its section and value saved for the writer.
  if (picture == 0) {
    // A code the catalogue does not know: the line goes back as it was.
    kept.section = std::string(section.name);
    kept.line = std::string(AfterFirstEquals(line));
  }
  // The pointer as it stands before Create is the index both KeptSet here and the caller's origin
  // record use for this object.
  const std::int32_t index = collection.RAobjPointer();
  if (!collection.Create(code, cell, picture, country, action, condition, trigger, facing, rebuild,
                         base)) {
    // A refused create leaves nothing kept and records no origin; the line is dropped.
    return false;
  }
  collection.KeptSet(index, kept);
  return true;
}

// The index among lines of the line a view into one of them starts.
std::uint32_t LineIndexOf(const std::vector<std::string_view>& lines, std::string_view line) {
  // Lines are views into one text in order, so their start pointers ascend; upper_bound finds the
  // first line starting after the view, and the one before it holds the view. With lines starting
  // at offsets 0, 10 and 25, a view at 12 gives index 2 - 1 = 1.
  auto it = std::upper_bound(lines.begin(), lines.end(), line.data(),
                             [](const char* p, std::string_view l) { return p < l.data(); });
  return static_cast<std::uint32_t>(it - lines.begin() - 1);
}

// Case is ignored ("YES", "Yes"); any other text, empty included, is false.
bool IsYes(const std::string& value) { return ToLower(value) == "yes"; }

// A name the list did not know (choice 0, and not the name of choice 0
// itself) is kept with its choice.
KeptName KeepUnknown(std::int16_t choice, const std::string& text, std::string_view choiceZero) {
  KeptName kept;
  // A name equal to choice 0's own name, case ignored, is not unknown; index -1 is left for
  // "nothing kept".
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
      // Every header restarts the choice, so the lines of a written section or of [Digest] are
      // skipped until the next header that is kept.
      keeping = !IsWrittenSection(*name) && !IniSameName(*name, kDigestSection);
      if (keeping) kept.push_back(KeptSection{std::string(line), {}});
      continue;
    }
    // kept is never empty here: keeping turns true only right after a push.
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

std::string ReadIniValue(const IniLinesView& ini, const std::string& section,
                         const std::string& key, const std::string& def) {
  return ini.Get(section, key, def, kIniBufferSize);
}

std::string_view GetFieldView(std::string_view line, int n) {
  if (n < 1) return std::string_view();
  const std::size_t eq = line.find('=');
  // Field 1 is the key; a line without "=" has no key and gives "".
  if (n == 1) return eq == std::string_view::npos ? std::string_view() : line.substr(0, eq);
  // start is the first character of the current field; a line without "="
  // has its first value at the beginning.
  std::size_t start = eq == std::string_view::npos ? 0 : eq + 1;
  // Fields are short: one pass over the characters beats a search per comma.
  int field = 2;
  // With "12=a,b": n=2 stops at the comma and gives "a"; n=3 or n=5 runs off the end and returns
  // the tail "b".
  for (std::size_t i = start; i < line.size(); ++i) {
    if (line[i] != ',') continue;
    if (field == n) return line.substr(start, i - start);
    ++field;
    start = i + 1;
  }
  return line.substr(start);
}

std::string GetField(const std::string& line, int n) { return std::string(GetFieldView(line, n)); }

namespace {

// True when the entry's archive belongs to a theater other than the one given.
bool OfOtherTheater(const CatalogueEntry& entry, const std::string& theater) {
  // The archive path is upper-cased before searching for each theater's name as a substring; an
  // entry whose path names no theater belongs to none and suits every theater.
  const std::string path = ToUpper(entry.archivePath);
  for (const Theater& other : kTheaters) {
    if (path.find(other.name) != std::string::npos && theater != other.name) return true;
  }
  return false;
}

}  // namespace

std::int16_t CodePicture(const CatalogueTable& catalogue, const std::string& theater,
                         const std::string& code) {
  const std::string upper = ToUpper(code);
  // Index 0 is skipped because 0 is the "no picture" answer; entries with id 0 or below are empty
  // slots.
  for (int i = 1; i < kCatalogueSize; ++i) {
    const CatalogueEntry& entry = catalogue[i];
    if (entry.id <= 0 || entry.code != upper) continue;
    // The first matching entry that does not belong to another theater wins, so catalogue order
    // decides between duplicates of a code.
    if (!OfOtherTheater(entry, theater)) return static_cast<std::int16_t>(i);
  }
  return 0;
}

CodePictureIndex::CodePictureIndex(const CatalogueTable& catalogue) : catalogue_(&catalogue) {
  for (int i = 1; i < kCatalogueSize; ++i) {
    // Indices are pushed in ascending order, so Find checks candidates in the order CodePicture's
    // scan does and gives the same answer.
    if (catalogue[i].id > 0) pictures_[catalogue[i].code].push_back(static_cast<std::int16_t>(i));
  }
}

std::int16_t CodePictureIndex::Find(const std::string& theater, const std::string& code) const {
  // Stored keys are the entry codes as they stand, compared against the upper-cased code just as
  // CodePicture compares them.
  const auto found = pictures_.find(ToUpper(code));
  if (found == pictures_.end()) return 0;
  for (const std::int16_t i : found->second) {
    if (!OfOtherTheater((*catalogue_)[i], theater)) return i;
  }
  return 0;
}

ScenarioSource::ScenarioSource(std::string text)
    : text_(WithCrLfLineEnds(std::move(text))), readable_(true) {
  lines_ = SplitLines(text_);
}

ScenarioSource::ScenarioSource(ScenarioSource&& other) noexcept { *this = std::move(other); }

ScenarioSource& ScenarioSource::operator=(ScenarioSource&& other) noexcept {
  if (this == &other) return *this;
  text_ = std::move(other.text_);
  // The lines are split again from the moved text because the other object's views pointed into
  // its own buffer; the lookups built on those lines are dropped and rebuilt on first use.
  lines_ = SplitLines(text_);
  ini_.reset();
  readable_ = other.readable_;
  other.text_.clear();
  other.lines_.clear();
  other.ini_.reset();
  // The moved-from source is left empty and unreadable.
  other.readable_ = false;
  return *this;
}

bool ScenarioSource::HasSection(std::string_view name) const {
  // A linear scan over every line on each call.
  for (std::string_view line : lines_) {
    const auto header = IniHeaderName(line);
    if (header && IniSameName(*header, name)) return true;
  }
  return false;
}

std::int64_t CountObjectLines(const ScenarioSource& source) {
  std::int64_t count = 0;
  std::string line;
  for (const ObjectSection& section : kObjectSections) {
    const int cellField = section.layout.FieldOf(ObjectField::kCell);
    for (std::string_view taken :
         SectionLines(source.Lines(), "[" + std::string(section.name) + "]", SectionBody::kBlock)) {
      line.assign(taken);
      if (MakesObject(FieldInt16(line, cellField))) ++count;
    }
  }
  return count;
}

ScenarioSource ScenarioSource::FromFile(const std::string& path) {
  std::string text;
  if (!TryReadFileText(path, &text)) return ScenarioSource();
  return ScenarioSource(std::move(text));
}

const IniLinesView& ScenarioSource::Ini() const {
  if (!ini_) ini_ = std::make_unique<IniLinesView>(lines_);
  return *ini_;
}

LoadStatus ReadMapHeader(const ScenarioSource& source, MapHeaderRecord& out) {
  // An unreadable file reports the theater message too, so the caller sees one message for both
  // failures.
  if (!source.Readable()) return LoadFailure(kInvalidTheaterText);
  const IniLinesView& ini = source.Ini();
  const Theater* theater = TheaterOfMapName(
      ToUpper(ReadIniValue(ini, "Map", "Theater", std::string(kTemperate.mapName))));
  if (!theater) return LoadFailure(kInvalidTheaterText);
  MapHeaderRecord header;
  header.currentTheater = theater->name;
  auto bound = [&](const char* key) {
    // A missing bound reads as -1: X and Width both missing give mapLeft -1 and mapRight -1 + -1 -
    // 1 = -3.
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
  // out changes only on success; a refused theater leaves the caller's header untouched.
  out = header;
  return LoadStatus{};
}

std::string ReadPackText(const ScenarioSource& source, std::string_view header) {
  std::string out;
  // A file without the section gives an empty text.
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
                       const std::string& theater, RAcollection& collection,
                       std::vector<ObjectOrigin>* origins) {
  const ObjectSection* found = FindObjectSection(section);
  if (!found) return;
  // The catalogue index is built once per section read, not per line.
  const CodePictureIndex pictures(collection.Catalogue());
  std::string line;
  for (std::string_view taken :
       SectionLines(source.Lines(), "[" + section + "]", SectionBody::kBlock)) {
    line.assign(taken);
    const std::int32_t index = collection.RAobjPointer();
    if (!CreateFromLine(*found, line, theater, pictures, collection) || !origins) continue;
    // Gaps left by records without an origin hold the default ObjectOrigin, whose line is kNoLine.
    if (origins->size() <= static_cast<std::size_t>(index))
      origins->resize(static_cast<std::size_t>(index) + 1);
    (*origins)[static_cast<std::size_t>(index)] =
        ObjectOrigin{LineIndexOf(source.Lines(), taken),
                     static_cast<std::uint8_t>(found - kObjectSections.data())};
  }
}

std::vector<KeptObjectLine> KeptObjectLinesOf(const ScenarioSource& source) {
  std::vector<KeptObjectLine> kept;
  for (const ObjectSection& section : kObjectSections) {
    for (std::string_view line :
         SectionLines(source.Lines(), "[" + std::string(section.name) + "]", SectionBody::kBlock)) {
      // The exact complement of the test ReadObjectSection and CountObjectLines apply, so every
      // object line either makes an object or is kept here.
      if (!MakesObject(LineCell(section, line)))
        kept.push_back(KeptObjectLine{std::string(section.name), std::string(line)});
    }
  }
  return kept;
}

SettingsRead ReadSettings(const ScenarioSource& source, const GameData& game) {
  const auto& lines = source.Lines();
  SettingsRead read;
  ScenarioSettingsRecord& s = read.ScenarioSettings;
  std::int16_t& trigCount = read.trigCount;
  auto& trigNames = read.trigNames;

  s.RulesText.clear();
  // Every line before the [Basic] header, each followed by CR LF; a file without [Basic] puts all
  // its lines here.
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
      // Names are stored from slot 1 on; slot 0 of trigNames is never filled.
      trigNames[static_cast<std::size_t>(trigCount)] = std::string(BeforeFirstEquals(line));
    }
  }

  s.TeamList.clear();
  for (std::string_view line : SectionLines(lines, "[TeamTypes]", SectionBody::kList)) {
    s.TeamList.emplace_back(line);
  }

  std::string brief;
  for (std::string_view line : SectionLines(lines, "[Briefing]", SectionBody::kList)) {
    // Briefing values are trimmed and joined with single blanks; the final Trim drops the trailing
    // blank.
    brief += Trim(AfterFirstEquals(line));
    brief += ' ';
  }
  s.BriefText = Trim(brief);

  // Waypoints start at 0; a later line with the same number overwrites an earlier one.
  s.Waypoints.fill(0);
  for (std::string_view line : SectionLines(lines, "[Waypoints]", SectionBody::kList)) {
    const std::int32_t number = RoundToInt32(TextNumber(BeforeFirstEquals(line)));
    if (number < 0 || number >= kWaypointCount) continue;
    s.Waypoints[static_cast<std::size_t>(number)] =
        RoundToInt32(TextNumber(AfterFirstEquals(line)));
  }

  for (std::string_view line : SectionLines(lines, "[CellTriggers]", SectionBody::kList)) {
    const std::int32_t cell = RoundToInt32(TextNumber(BeforeFirstEquals(line)));
    // The record's CellTriggers starts as 128 * 128 empty names in a fresh SettingsRead, so cells
    // the file omits stay empty.
    if (cell < 0 || cell >= kCellCount) continue;
    s.CellTriggers[static_cast<std::size_t>(cell)] = Trim(AfterFirstEquals(line));
  }

  s.KeptSections = KeptSectionsOf(lines);
  s.KeptObjectLines = KeptObjectLinesOf(source);

  const IniLinesView& ini = source.Ini();
  for (const BasicField& f : kBasicFields) {
    // Fixed entries are written by the writer with their set value and are not read.
    if (f.kind == BasicKind::kFixed) continue;
    // A missing key reads as the field's default value.
    const std::string text = ReadIniValue(ini, "Basic", std::string(f.key), std::string(f.value));
    switch (f.kind) {
      case BasicKind::kText:
        s.*f.text = text;
        break;
      case BasicKind::kNumber:
        // A number entry is stored as DecimalText of its value, not as the text read.
        s.*f.text = DecimalText(TextNumber(text));
        break;
      case BasicKind::kMovie:
        s.*f.choice = VideoIndex(game, text);
        s.*f.kept = KeepUnknown(s.*f.choice, text, f.value);
        break;
      case BasicKind::kTheme:
        s.*f.choice = ThemeIndex(game, text);
        s.*f.kept = KeepUnknown(s.*f.choice, text, f.value);
        break;
      case BasicKind::kCountry:
        s.*f.choice = CountryIndex(text);
        // For the player, choice 0's name is the first country's name.
        s.*f.kept = KeepUnknown(s.*f.choice, text, countryTable[0].name);
        break;
      case BasicKind::kFlag:
        s.*f.flag = IsYes(text);
        break;
      case BasicKind::kFixed:
        break;
    }
  }
  return read;
}

}  // namespace vesk
