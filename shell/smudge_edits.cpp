/*
 * Edits smudge as lines of the settings' kept [SMUDGE] section. A placement is checked against the
 * map, bounds, land, overlay and terrain objects, then written to a copy of the settings record.
 * That copy replaces the document's under one undo step, and a no-op cell edit then redraws the
 * affected cells.
 */
#include "shell/smudge_edits.h"

#include <algorithm>
#include <vector>

#include "document/cell_math.h"
#include "document/overlay_types.h"
#include "document/undo_log.h"
#include "platform/ascii.h"

namespace vesk {
namespace {

// Land type values compared against landTypeGrid below.
constexpr int kRockByte = 8;
constexpr int kWaterByte = 10;
constexpr int kRiverByte = 11;

// The settings' [SMUDGE] section, added at the end of the kept sections when
// the file has none.
KeptSection& SectionToEdit(ScenarioSettingsRecord& settings) {
  // Matches by address against SmudgeSection, so the reference returned points into this record's
  // own vector. The pushed section holds one blank line.
  for (KeptSection& kept : settings.KeptSections)
    if (&kept == SmudgeSection(settings)) return kept;
  settings.KeptSections.push_back(KeptSection{"[" + std::string(kSmudgeSection) + "]", {""}});
  return settings.KeptSections.back();
}

// Takes away the lines of the cell; whether there were any.
bool DropCell(KeptSection& section, std::int32_t cell) {
  // Lines that do not parse as smudge are always kept.
  const auto before = section.lines.size();
  std::erase_if(section.lines, [cell](const std::string& line) {
    Smudge smudge;
    return ParseSmudgeLine(line, smudge) && smudge.cell == cell;
  });
  return section.lines.size() != before;
}

// Tells the map the cells a change of smudge at `cell` can show in (a bib
// reaches four cells right and two down) through a cell edit that changes no
// layer.
void TellCells(Document& doc, std::int32_t cell) {
  // A rectangle of columns x..x+3 and rows y..y+1, cut at the grid edge. Each cell is rewritten
  // with its current value, so nothing changes but the map hears of the cells.
  const int x = CellColumn(cell), y = CellRow(cell);
  const CellRect rect{x, y, std::min(x + 3, kMapCells - 1), std::min(y + 1, kMapCells - 1)};
  std::vector<MapCell> values;
  for (int cy = rect.top; cy <= rect.bottom; ++cy)
    for (int cx = rect.left; cx <= rect.right; ++cx) values.push_back(doc.Cell(cx, cy));
  doc.SetCells(rect, values, 0);
}

}  // namespace

// Checks run in this order, and the first that fails gives the reason.
std::string SmudgeRefusal(const Document& doc, const std::string& code, int x, int y) {
  const SmudgeType* type = FindSmudgeType(code);
  if (!type) return "no smudge type " + code;
  if (type->kind == SmudgeKind::kBib) return "bibs come with buildings";
  if (!CellOnMap(x, y)) return "the cell is off the grid";
  const MapHeaderRecord& h = doc.MapHeader();
  if (x < h.mapLeft || x > h.mapRight || y < h.mapTop || y > h.mapBottom)
    return "the game places smudge only inside the map's bounds";
  const auto sx = static_cast<std::size_t>(x), sy = static_cast<std::size_t>(y);
  // The grids are indexed column first.
  const int land = doc.landTypeGrid()[sx][sy];
  if (land == kWaterByte || land == kRiverByte) return "smudge cannot lie on water";
  if (land == kRockByte) return "smudge cannot lie on rock";
  const OverlayType* overlay = FindOverlayType(doc.overlayGrid()[sx][sy]);
  if (overlay && (overlay->kind == OverlayKind::kWall || overlay->kind == OverlayKind::kField))
    return "smudge cannot lie under a wall or a field";
  const RAcollection& objects = doc.RAcoll();
  const std::int32_t index = objects.GetObject(CellNumber(x, y));
  // Object index 0 or less counts as no object.
  const int picture = index > 0 ? objects.PictureID(index) : 0;
  // The picture is range-checked before indexing the catalogue.
  if (picture > 0 && picture < kCatalogueSize &&
      objects.Catalogue()[static_cast<std::size_t>(picture)].category == kTerrain)
    return "smudge cannot lie under a terrain object";
  return {};
}

CommandResult PlaceSmudge(Document& doc, const std::string& code, std::int32_t cell,
                          std::int32_t data) {
  // Checked before CellColumn and CellRow are used on the cell.
  if (cell < 0 || cell >= kCellCount)
    return CommandResult::Failed(
        LoadFailure("cell " + std::to_string(cell) + " is outside the grid (0 to 16383)"));
  if (const std::string why = SmudgeRefusal(doc, code, CellColumn(cell), CellRow(cell));
      !why.empty())
    return CommandResult::Failed(LoadFailure("cell " + std::to_string(cell) + ": " + why));
  const SmudgeType* type = FindSmudgeType(code);
  // A crater's stage is clamped to 0..kMaxCraterStage, and any scorch mark stores 0.
  data = type->kind == SmudgeKind::kCrater ? std::clamp(data, 0, kMaxCraterStage) : 0;
  ScenarioSettingsRecord settings = doc.ScenarioSettings();
  KeptSection& section = SectionToEdit(settings);
  // Dropping first leaves one line per cell.
  DropCell(section, cell);
  // The new line goes after the section's last line that is not blank, so
  // the blank line before the next section stays last.
  auto at = section.lines.end();
  while (at != section.lines.begin() && IsBlankText(*(at - 1))) --at;
  // For a new section {""}, the loop walks back to the start, giving {line, ""}.
  section.lines.insert(at, SmudgeLine(type->code, cell, data));
  // Opened before the settings are set, so undo restores the old section.
  UndoStep step(doc, "Place Smudge");
  doc.SetScenarioSettings(std::move(settings));
  TellCells(doc, cell);
  return CommandResult::Ok();
}

CommandResult DeleteSmudge(Document& doc, std::int32_t cell) {
  if (cell < 0 || cell >= kCellCount)
    return CommandResult::Failed(
        LoadFailure("cell " + std::to_string(cell) + " is outside the grid (0 to 16383)"));
  ScenarioSettingsRecord settings = doc.ScenarioSettings();
  // Without a section, nothing is created and the document is left as it is.
  if (!SmudgeSection(settings)) return CommandResult::Nothing("no smudge on the cell");
  // The section exists here, so SectionToEdit only finds it.
  if (!DropCell(SectionToEdit(settings), cell))
    return CommandResult::Nothing("no smudge on the cell");
  UndoStep step(doc, "Delete Smudge");
  doc.SetScenarioSettings(std::move(settings));
  TellCells(doc, cell);
  return CommandResult::Ok();
}

}  // namespace vesk
