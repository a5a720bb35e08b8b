// The [SMUDGE] reader: the smudge lines of a section and their layout on the
// map, from any bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "document/cell_math.h"
#include "document/smudge.h"
#include "platform/text_lines.h"
#include "view/smudge_view.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  vesk::ScenarioSettingsRecord settings;
  vesk::KeptSection section{"[Smudge]", {}};
  for (std::string_view line : vesk::SplitLines(text)) section.lines.emplace_back(line);
  settings.KeptSections.push_back(section);
  const std::vector<vesk::Smudge> smudges = vesk::SmudgesOf(settings);
  for (const vesk::Smudge& s : smudges) {
    if (s.line >= section.lines.size() || s.code.empty()) std::abort();
    // A known smudge written as the game writes it reads back the same.
    if (!vesk::FindSmudgeType(s.code)) continue;
    vesk::Smudge again;
    if (!vesk::ParseSmudgeLine(vesk::SmudgeLine(s.code, s.cell, s.data), again) ||
        again.code != s.code || again.cell != s.cell || again.data != s.data)
      std::abort();
  }
  vesk::MapHeaderRecord header;
  header.mapLeft = header.mapTop = 1;
  header.mapRight = header.mapBottom = 126;
  const vesk::SmudgeGrid grid = vesk::LaySmudges(smudges, header);
  if (grid.size() != static_cast<std::size_t>(vesk::kMapCells * vesk::kMapCells)) std::abort();
  for (const vesk::SmudgeCell& cell : grid)
    if (cell.type >= static_cast<int>(vesk::kSmudgeTypes.size()) || cell.frame > 7) std::abort();
  return 0;
}
