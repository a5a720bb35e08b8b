/*
 * Fills the disc layout table from the VESKOFFS.DAT member of the data pack. That member is
 * extracted, read whole and parsed with one FieldReader. Each layout block is three whole lines
 * followed by four-field entry records, and a terminator line closes the block.
 */
#include "resources/disc_layouts.h"

#include <memory>

#include "document/conventions.h"
#include "resources/data_pack.h"
#include "resources/delimited_fields.h"

namespace vesk {

void ParseDiscLayouts(std::string_view text, DiscLayoutTable& layouts) {
  // Every layout is cleared first, including index 0, which the parse never fills. Layouts the
  // text does not reach therefore stay empty.
  for (auto& layout : layouts) {
    layout.archiveFile.clear();
    layout.archiveSize = 0;
    for (auto& entry : layout.entries) {
      entry.offset = entry.size = 0;
      entry.name.clear();
    }
  }
  FieldReader reader(text);
  std::string line, key, offset, size, name;
  for (int k = 1; k <= kDiscLayoutCount; ++k) {
    // A text that ends early breaks out here, so later layouts keep their cleared state.
    if (!reader.ReadLine(line)) break;
    DiscLayout& layout = layouts[k];
    layout.archiveFile = Trim(line);
    if (!reader.ReadLine(line)) break;
    layout.archiveSize = HexNumber(line);
    if (!reader.ReadLine(line)) break;  // not used
    for (;;) {
      // An end of text inside a block returns at once, leaving the current layout filled up to its
      // last complete record.
      if (!reader.ReadField(key)) return;
      std::string trimmed = Trim(key);
      // An empty key or one starting with "---" ends the block.
      if (trimmed.empty() || trimmed.compare(0, 3, "---") == 0) break;
      if (!reader.ReadField(offset) || !reader.ReadField(size) || !reader.ReadField(name)) return;
      std::uint32_t index = HexNumber(trimmed);
      // The four fields of a key that is out of range have already been consumed, so reading stays
      // aligned on the next record.
      if (index >= static_cast<std::uint32_t>(kDiscLayoutKeys)) continue;
      DiscLayoutEntry& entry = layout.entries[index];
      entry.offset = HexNumber(offset);
      entry.size = HexNumber(size);
      entry.name = ToUpper(Trim(name));
    }
  }
}

LoadStatus LoadDiscLayouts(GameData& game) {
  std::string text;
  LoadStatus status = ReadExtractedMember("VESKOFFS.DAT", text);
  if (!status.ok) return status;
  // The parse goes into a fresh table that replaces game.discLayouts only after the member was
  // read.
  auto layouts = std::make_unique<DiscLayoutTable>();
  ParseDiscLayouts(text, *layouts);
  game.discLayouts = std::move(*layouts);
  return status;
}

}  // namespace vesk
