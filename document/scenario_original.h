// The text of an opened scenario file beside what the document held when it
// was read. A save compares the document with this state and writes anew only
// the parts that differ; every other line goes back as it was read.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "document/scenario_records.h"

namespace vesk {

// Where an object of the opened file was read from.
struct ObjectOrigin {
  static constexpr std::uint32_t kNoLine = std::numeric_limits<std::uint32_t>::max();
  std::uint32_t line = kNoLine;  // index among the text's lines (split at LF)
  std::uint8_t section = 0;      // index in kObjectSections of the line's section
};

struct ScenarioOriginal {
  // The bytes read, when they differ from text (a file with a lone CR).
  std::string raw;
  // The text the reader saw: the bytes read, a lone CR turned into CR LF.
  std::string text;

  // The document's parts as read.
  MapHeaderRecord MapHeader;
  std::string mapPackText;
  std::string overlayPackText;
  ScenarioSettingsRecord ScenarioSettings;
  // By collection index: the object's line as the writer renders it (empty
  // for a record that writes nothing), and the line it was read from.
  std::vector<std::string> objects;
  std::vector<ObjectOrigin> origins;

  const std::string& Bytes() const { return raw.empty() ? text : raw; }
};

}  // namespace vesk
