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

LoadStatus LoadStartupLists(GameData& game, const Ui& ui) {
  RemoveLeftoverTempFiles();
  InitDlg(ui, "Loading Needed Resources And Configs...", 4);
  LoadStatus status = LoadVideoList(game);
  if (status.ok) status = LoadThemeList(game);
  return status;
}

void SetStartupMap(Document& doc) {
  doc.MapHeader.currentTheater = "TEMPERAT";
  doc.MapHeader.mapLeft = 16;
  doc.MapHeader.mapTop = 16;
  doc.MapHeader.mapRight = 16 + 96 - 1;
  doc.MapHeader.mapBottom = 16 + 96 - 1;
  doc.mapPackText = kEmptyMapPack;
  doc.overlayPackText = kEmptyOverlayPack;
  ClearTerrain(doc);
}

LoadStatus LoadStartupGraphics(GameData& game, const Session& session, Document& doc) {
  UpdateWait(session.ui);
  LoadStatus status = LoadDiscLayouts(game);
  if (!status.ok) return status;
  status = LoadCatalogue(game, session);
  if (!status.ok) return status;
  UpdateWait(session.ui);

  SetStartupMap(doc);
  UpdateWait(session.ui);

  status = LoadPalette(game, doc.MapHeader.currentTheater);
  if (!status.ok) return status;
  CloseWaitDlg(session.ui);
  status = LoadTheater(game, doc.MapHeader.currentTheater, session);
  if (!status.ok) return status;

  InitDlg(session.ui, "Loading Graphics And Setting Up Objects...", 3);
  status = LoadPictures(game, doc.MapHeader.currentTheater, session);
  if (!status.ok) return status;
  UpdateWait(session.ui);
  status = LoadObjectCodes(game);
  if (!status.ok) return status;
  UpdateWait(session.ui);
  return status;
}

LoadStatus LoadGameResources(GameData& game, const Session& session, Document& doc) {
  LoadStatus status = LoadStartupLists(game, session.ui);
  return status.ok ? LoadStartupGraphics(game, session, doc) : status;
}

}  // namespace vesk
