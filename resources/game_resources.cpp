#include "resources/game_resources.h"

#include "document/document_state.h"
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

LoadStatus LoadStartupLists() {
  RemoveLeftoverTempFiles();
  InitDlg("Loading Needed Resources And Configs...", 4);
  LoadStatus status = LoadVideoList();
  if (status.ok) status = LoadThemeList();
  return status;
}

LoadStatus LoadStartupGraphics() {
  UpdateWait();
  LoadStatus status = LoadDiscLayouts();
  if (!status.ok) return status;
  status = LoadCatalogue();
  if (!status.ok) return status;
  UpdateWait();

  MapHeader.currentTheater = "TEMPERAT";
  MapHeader.mapLeft = 16;
  MapHeader.mapTop = 16;
  MapHeader.mapRight = 16 + 96 - 1;
  MapHeader.mapBottom = 16 + 96 - 1;
  mapPackText = kEmptyMapPack;
  overlayPackText = kEmptyOverlayPack;
  ClearTerrain();
  UpdateWait();

  status = LoadPalette();
  if (!status.ok) return status;
  CloseWaitDlg();
  status = LoadTheater();
  if (!status.ok) return status;

  InitDlg("Loading Graphics And Setting Up Objects...", 3);
  status = LoadPictures();
  if (!status.ok) return status;
  UpdateWait();
  status = LoadObjectCodes();
  if (!status.ok) return status;
  UpdateWait();
  return status;
}

LoadStatus LoadGameResources() {
  LoadStatus status = LoadStartupLists();
  return status.ok ? LoadStartupGraphics() : status;
}

}  // namespace vesk
