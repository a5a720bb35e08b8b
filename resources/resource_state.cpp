/*
 * Defines the resource tables the header declares, plus a single palette-table listener. The
 * listener lives in a function-local static and is read by NotifyPaletteTableListener.
 * ResetResourceState returns every table to its default and drops the listener.
 */
#include "resources/resource_state.h"

namespace vesk {

DiscLayoutTable discLayouts;
BitmapDescription tileDescription{};
BitmapDescription tileDescriptionCopy{};
std::array<std::uint8_t, kTileBytes> defaultTile{};
std::array<Picture, kCatalogueSize> pictures;
PaletteTable paletteTable{};
std::array<ObjectCodeRecord, kObjectCodeCount> objectCodes;
TileImageTable tileImages;
TileLandTypeTable tileLandTypes{};
std::string loadedTheater;

namespace {
std::function<void()>& PaletteListener() {
  // A function-local static is built on first use, so it exists before any caller needs it,
  // whatever order static initialisation runs in.
  static std::function<void()> listener;
  return listener;
}
}  // namespace

void SetPaletteTableListener(std::function<void()> listener) {
  PaletteListener() = std::move(listener);
}

void NotifyPaletteTableListener() {
  // Does nothing when no listener is set or after a reset.
  if (PaletteListener()) PaletteListener()();
}

void ResetResourceState() {
  for (auto& layout : discLayouts) layout = DiscLayout{};
  tileDescription.fill(0);
  tileDescriptionCopy.fill(0);
  defaultTile.fill(0);
  for (auto& p : pictures) p = Picture{};
  for (auto& row : paletteTable) row.fill(0);
  for (auto& r : objectCodes) r = ObjectCodeRecord{};
  for (auto& row : tileImages)
    for (auto& tile : row) TileImage().swap(tile);
  for (auto& row : tileLandTypes) row.fill(0);
  loadedTheater.clear();
  PaletteListener() = nullptr;
}

}  // namespace vesk
