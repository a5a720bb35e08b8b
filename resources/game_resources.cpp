#include "resources/game_resources.h"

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

LoadStatus LoadStartupLists(GameData& game) {
  RemoveLeftoverTempFiles();
  InitDlg("Loading Needed Resources And Configs...", 4);
  LoadStatus status = LoadVideoList(game);
  if (status.ok) status = LoadThemeList(game);
  return status;
}

void SetStartupMap(Document& doc) {
  doc.MapHeader.currentTheater = kTemperate.name;
  SetMapArea(doc.MapHeader, kStartupMapArea);
  doc.mapPackText = kEmptyMapPack;
  doc.overlayPackText = kEmptyOverlayPack;
  ClearTerrain(doc);
}

LoadStatus LoadStartupGraphics(GameData& game, const Session& session, Document& doc) {
  UpdateWait();
  LoadStatus status = LoadDiscLayouts(game);
  if (!status.ok) return status;
  status = LoadCatalogue(game, session);
  if (!status.ok) return status;
  UpdateWait();

  SetStartupMap(doc);
  UpdateWait();

  status = LoadPalette(game, doc.MapHeader.currentTheater);
  if (!status.ok) return status;
  CloseWaitDlg();
  status = LoadTheater(game, doc.MapHeader.currentTheater, session);
  if (!status.ok) return status;

  InitDlg("Loading Graphics And Setting Up Objects...", 3);
  status = LoadPictures(game, doc.MapHeader.currentTheater);
  if (!status.ok) return status;
  UpdateWait();
  status = LoadObjectCodes(game);
  if (!status.ok) return status;
  UpdateWait();
  return status;
}

LoadStatus LoadGameResources(GameData& game, const Session& session, Document& doc) {
  LoadStatus status = LoadStartupLists(game);
  return status.ok ? LoadStartupGraphics(game, session, doc) : status;
}

}  // namespace vesk
