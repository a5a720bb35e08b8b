// The editor's game data and the reading of a scenario in the order of the
// Open command, without terrain decoding and pictures.
#pragma once

#include <array>
#include <string>

namespace vesk::cli {

// The object sections in the order the Open command reads them.
inline constexpr std::array<const char*, 5> kObjectSections = {"TERRAIN", "STRUCTURES", "UNITS",
                                                               "SHIPS", "INFANTRY"};

struct SectionCount {
  int lines = 0;  // lines that became objects
  int known = 0;  // of those, objects with a catalogue picture
};

struct ReadResult {
  bool ok = false;
  std::string error;  // when not ok: one line
  std::array<SectionCount, kObjectSections.size()> sections{};
};

// Returns the document and resource state to a fresh start and loads what
// the editor loads at start-up for reading scenarios: the movie and theme
// lists, the disc layouts, the catalogue and its object codes, from the data
// pack and archives of the editor's directory (and gameDir, when not empty,
// as the game directory). On failure returns the loader's message.
bool LoadToolResources(const std::string& gameDir, std::string* error);

// Checks that path names a non-empty file, then reads it as the Open command
// does: header (a refused theater fails with the editor's message), pack
// texts, the collection cleared, the five object sections, the settings.
ReadResult ReadScenarioFile(const std::string& path);

}  // namespace vesk::cli
