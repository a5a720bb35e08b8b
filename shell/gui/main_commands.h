// The menu commands the main window hands on. The program fills the
// handlers; an empty handler makes its item do nothing.
#pragma once

#include <functional>

namespace vesk {

struct MainCommands {
  std::function<void()> newMap;          // File > New...
  std::function<void()> open;            // File > Open...
  std::function<void()> importTerrain;   // File > Import Terrain...
  std::function<void()> save;            // File > Save
  std::function<void()> saveAs;          // File > Save As...
  std::function<void()> saveNormalized;  // File > Save Normalized...
  std::function<void()> properties;      // map pop-up > Properties
  std::function<void()> deleteObject;    // map pop-up > Delete
};

}  // namespace vesk
