/*
 * Runs the editor's start-up loads in a fixed order, and each step returns the first failed
 * LoadStatus unchanged. The lists load first, then the disc layouts and catalogue. Next a fresh
 * Document receives the empty start-up map, and its theater name drives the palette, theater and
 * picture loads. The progress window advances between steps, and the caller's document is touched
 * only at the very end.
 */
#include "resources/game_resources.h"

#include <memory>

#include "platform/progress_seam.h"
#include "platform/temp_files.h"
#include "resources/catalogue.h"
#include "resources/disc_layouts.h"
#include "resources/movie_theme_lists.h"
#include "resources/palette.h"
#include "resources/pictures.h"
#include "resources/terrain.h"
#include "resources/theater.h"

namespace vesk {

LoadStatus LoadStartupLists(GameData& game, const Ui& ui) {
  // This runs before any load extracts pack members into new temporary files.
  RemoveLeftoverTempFiles();
  InitDlg(ui, "Loading Needed Resources And Configs...", 4);
  LoadStatus status = LoadVideoList(game);
  // The theme list is loaded only when the video list succeeded.
  if (status.ok) status = LoadThemeList(game);
  return status;
}

void SetStartupMap(Document& doc) {
  MapHeaderRecord header;
  header.currentTheater = kTemperate.name;
  SetMapArea(header, kStartupMapArea);
  doc.SetMapHeader(header);
  doc.SetPackTexts(kEmptyMapPack, kEmptyOverlayPack);
  ClearTerrain(doc);
  MarkEmptyPacksCurrent(doc);
}

LoadStatus LoadStartupGraphics(GameData& game, const Session& session, Document& doc) {
  UpdateWait(session.ui);
  LoadStatus status = LoadDiscLayouts(game);
  if (!status.ok) return status;
  status = LoadCatalogue(game, session);
  if (!status.ok) return status;
  UpdateWait(session.ui);

  // The fresh document is built on game.catalogue, so LoadCatalogue must already have run.
  auto fresh = std::make_unique<Document>(&game.catalogue);
  SetStartupMap(*fresh);
  UpdateWait(session.ui);

  // The header's theater, set by SetStartupMap, is what the following three loads use. The
  // reference stays valid while fresh lives.
  const std::string& theater = fresh->MapHeader().currentTheater;
  status = LoadPalette(game, theater);
  if (!status.ok) return status;
  // The first progress window closes before the theater loads. A second one opens for the
  // pictures.
  CloseWaitDlg(session.ui);
  status = LoadTheater(game, theater, session);
  if (!status.ok) return status;

  InitDlg(session.ui, "Loading Graphics And Setting Up Objects...", 3);
  status = LoadPictures(game, theater, session);
  if (!status.ok) return status;
  UpdateWait(session.ui);
  status = LoadObjectCodes(game);
  if (!status.ok) return status;
  UpdateWait(session.ui);
  // This is reached only when every load succeeded, so any failure above leaves doc untouched.
  doc.ReplaceContent(*fresh);
  return status;
}

LoadStatus LoadGameResources(GameData& game, const Session& session, Document& doc) {
  LoadStatus status = LoadStartupLists(game, session.ui);
  return status.ok ? LoadStartupGraphics(game, session, doc) : status;
}

}  // namespace vesk
