// Reading a scenario (*.ini) or multiplayer map (*.mpr). Each reader takes
// the file's text and returns what it read; none touches anything but its
// result, so a file that turns out bad half-way changes nothing the caller
// did not hand over.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "document/game_data.h"
#include "document/load_status.h"
#include "document/ra_collection.h"
#include "document/scenario_original.h"
#include "document/scenario_records.h"
#include "platform/ini_file.h"

namespace vesk {

// The private-profile lookup with a 128-character receiving buffer: at most
// 127 characters of a value are seen.
std::string ReadIniValue(const std::string& path, const std::string& section,
                         const std::string& key, const std::string& def);
// The same lookup on a file already read into memory; equal in result to the
// lookup on the file.
std::string ReadIniValue(const IniText& ini, const std::string& section, const std::string& key,
                         const std::string& def);
std::string ReadIniValue(const IniLinesView& ini, const std::string& section,
                         const std::string& key, const std::string& def);
// Field n of key=value1,value2,...: field 1 is the key. Not trimmed. A field
// past the end gives the line's last field; n below 1 gives "".
std::string GetField(const std::string& line, int n);
std::string_view GetFieldView(std::string_view line, int n);  // the same field, in place
// Catalogue picture for an object code in a theater; 0 for none.
std::int16_t CodePicture(const CatalogueTable& catalogue, const std::string& theater,
                         const std::string& code);
// CodePicture's answers for the many lines of one read, through an index of the
// catalogue's codes made once. The catalogue must not change while it lives.
class CodePictureIndex {
 public:
  explicit CodePictureIndex(const CatalogueTable& catalogue);
  std::int16_t Find(const std::string& theater, const std::string& code) const;

 private:
  const CatalogueTable* catalogue_;
  std::unordered_map<std::string, std::vector<std::int16_t>> pictures_;  // code -> in order
};

// A scenario file's text, read once, with its lines split once. CR LF, LF and
// a CR alone all end a line; the text is kept with CR LF in place of a lone
// CR, so every reader sees the same lines.
class ScenarioSource {
 public:
  ScenarioSource() = default;
  explicit ScenarioSource(std::string text);
  // The lines and the lookups point into the text, so a move splits anew.
  ScenarioSource(ScenarioSource&& other) noexcept;
  ScenarioSource& operator=(ScenarioSource&& other) noexcept;
  // The file's text; `Readable()` is false (and the text empty) when it
  // cannot be read.
  static ScenarioSource FromFile(const std::string& path);

  bool Readable() const { return readable_; }
  const std::string& Text() const { return text_; }
  const std::vector<std::string_view>& Lines() const { return lines_; }
  // Profile lookups on the lines (made on first use).
  const IniLinesView& Ini() const;
  // True when the text has a section header of that name (case ignored).
  bool HasSection(std::string_view name) const;

 private:
  std::string text_;
  std::vector<std::string_view> lines_;
  mutable std::unique_ptr<IniLinesView> ini_;
  bool readable_ = false;
};

// The objects the five object sections would create: their lines whose cell
// lies on the map and is not 0.
std::int64_t CountObjectLines(const ScenarioSource& source);

// The message of a refused header.
inline constexpr char kInvalidTheaterText[] = "Invalid Theater , or File I/O error";

// Numbers are rounded ties-to-even and clamped to the field's range (so
// mapRight = X + Width - 1 is clamped to 16 bits too).

// The map header. Fails with kInvalidTheaterText for a theater other than
// TEMPERATE, SNOW or INTERIOR, and when the file cannot be read.
LoadStatus ReadMapHeader(const ScenarioSource& source, MapHeaderRecord& header);

// The two pack sections' lines, each trimmed and followed by CR LF.
struct PackTexts {
  std::string mapPackText;
  std::string overlayPackText;
};
PackTexts ReadPackTexts(const ScenarioSource& source);
// One pack section's text: the block body of the section whose header
// matches (see scenario_lines.h), each line trimmed and followed by CR LF.
std::string ReadPackText(const ScenarioSource& source, std::string_view header);

// Creates the objects of one of TERRAIN, STRUCTURES, UNITS, SHIPS, INFANTRY
// (any other name reads nothing) in the collection, with the pictures of the
// collection's catalogue for the theater. A line whose cell is 0 or outside
// the map (0..16383) makes no object (ReadSettings keeps it in
// KeptObjectLines); lines past a full collection are dropped. origins, when
// given, receives at each created object's index the line it came from. What
// the editor does not show is kept in each record's RAobjectKept: the
// infantry sub-cell, the structure's sellable value, and the whole value of
// a line whose code has no catalogue picture.
void ReadObjectSection(const ScenarioSource& source, const std::string& section,
                       const std::string& theater, RAcollection& collection,
                       std::vector<ObjectOrigin>* origins = nullptr);

// The object lines that make no object (cell 0 or off the grid), section by
// section in kObjectSections' order, each in file order.
std::vector<KeptObjectLine> KeptObjectLinesOf(const ScenarioSource& source);

// The settings, trigger names and trigger count. Every [Trigs] line is kept
// in TrigList, but only the first kMaxTriggers get a name (trigCount stops
// there). A waypoint whose number is outside 0..99 is skipped. [CellTriggers]
// fills CellTriggers (a cell outside the map is skipped). The sections after
// [Basic] that the writer does not lay out itself, except [Digest], go to
// KeptSections, and the object lines that make no object to KeptObjectLines;
// movie, theme and player names the lists do not know are kept beside their
// choices.
struct SettingsRead {
  ScenarioSettingsRecord ScenarioSettings;
  std::array<std::string, kMaxTriggers + 1> trigNames;
  std::int16_t trigCount = 0;
};
SettingsRead ReadSettings(const ScenarioSource& source, const GameData& game);

}  // namespace vesk
