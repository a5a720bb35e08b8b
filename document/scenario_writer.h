// Writing the open scenario back as a scenario INI file.
//
// The file is the result of two passes: a first pass that writes every
// section with the object sections and [CellTriggers] left empty, and a
// second pass of private-profile writes (WriteProfileString of
// platform/ini_file.h) that add one line per object and per cell trigger.
// ComposeScenarioText computes that result in one pass; it is byte for byte
// what applying ScenarioProfileWrites to ScenarioFirstPassText one write at
// a time gives, also when an earlier part of the file (the rules text of a
// file without [Basic], say) already holds a section of the same name: the
// lines then go into that first section, as the private-profile writes put
// them.
//
// Texts that must stay on one line (the name, briefing lines, codes, trigger
// names) have any line break replaced by a blank, so no value can end its
// line early. The rules text goes before [Basic] followed by one blank line,
// which is not doubled when the text already ends in one; the editor's header
// comments at its top (left by earlier saves) give way to the current one, so
// saving a saved file gives the same bytes. The sections an opened file held
// that the editor does not lay out (KeptSections) follow the editor's own,
// as they were read; names the lists did not know, and what each object kept
// (RAobjectKept), are written back while unchanged. Every cell trigger is
// written, also on cells an object covers.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/basic_fields.h"
#include "document/document.h"
#include "document/game_data.h"
#include "document/load_status.h"
#include "document/object_sections.h"

namespace vesk {

// One private-profile write of the second pass.
struct ProfileWrite {
  std::string section;
  std::string key;
  std::string value;
};

// The text of the first pass, from the document (movie and theme names from
// the game's lists).
std::string ScenarioFirstPassText(const Document& doc, const GameData& game);
// The writes of the second pass, in the order they are applied.
std::vector<ProfileWrite> ScenarioProfileWrites(const Document& doc);
// The whole file: the first pass with every write of the second applied.
std::string ComposeScenarioText(const Document& doc, const GameData& game);

// The values of the numbered [Briefing] lines 1, 2, ... for a briefing text.
std::vector<std::string> BriefingLines(std::string_view briefText);

// How the writer spells each part, shared with the save that keeps an opened
// file's text (scenario_keep_writer.h), so that both write a part alike.
// The [Map] entries, key and value, in the written order.
std::array<std::pair<std::string_view, std::string>, 5> MapEntries(const MapHeaderRecord& header);
// The value of a [Basic] entry (the fixed entries: their fixed value).
std::string BasicValueText(const BasicField& f, const ScenarioSettingsRecord& s,
                           const GameData& game);
// The value of an object's line (the text after its key and "="), on one
// line, and its section; null when the record writes nothing (empty or
// deleted, or a code the catalogue does not know that kept no line).
const ObjectSection* ObjectLineValue(const RAobject& o, const CatalogueTable& catalogue,
                                     std::string& value);
// True for the section whose key is the object's cell ([TERRAIN]); the
// others number their lines.
bool ObjectKeyIsCell(const ObjectSection& section);

// How a save lays out the file: keeping the opened file's text and changing
// only what was edited (ComposeKeptText, scenario_keep_writer.h), or the
// whole file anew (ComposeScenarioText).
enum class SaveMode { kKeepText, kNormalize };

// Writes the scenario to path, replacing the file. The text goes to a
// temporary file in the same directory, which is flushed to disk and then
// renamed over the target, so a failure leaves an existing file untouched;
// an existing file keeps its permissions. A failure returns the message
// naming the file and the reason, titled kSaveErrorTitle.
inline constexpr char kSaveErrorTitle[] = "Save Error";
LoadStatus WriteScenario(const std::string& path, const Document& doc, const GameData& game,
                         SaveMode mode = SaveMode::kKeepText);

// The private-profile write: key=value in the file's section of that name
// (see IniText::Set). Returns true when the file was written.
bool WriteIniValue(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& value);

}  // namespace vesk
