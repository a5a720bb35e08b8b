// Plain data shared across the editor: the object catalogue, the terrain
// grids, the tile colours, the occupancy grid and the minimap image. The
// instances live in document_state.h; the loaders of resources/ fill them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace vesk {

inline constexpr int kMapSize = 128;            // cells per side
inline constexpr int kCellCount = kMapSize * kMapSize;
inline constexpr int kCatalogueSize = 401;      // entries 0..400, 1..400 used
inline constexpr int kTemplateCount = 521;      // template numbers 0..520
inline constexpr int kIconCount = 51;           // icon numbers 0..50
inline constexpr int kNoTemplate = 65535;       // a cell without template
inline constexpr int kClearTemplate = 512;      // where 65535 is filed

// Category codes of catalogue entries.
enum Category : std::int16_t {
  kStructures = 1,
  kUnits = 2,
  kVessels = 3,
  kInfantry = 4,
  kTerrain = 5,
};

// One catalogue entry; in use when id > 0.
struct CatalogueEntry {
  std::int16_t id = 0;
  std::int32_t frameOffset = 0;
  std::string archivePath;   // located archive file; empty when not found
  std::string displayName;
  std::int16_t frameNumber = 0;
  std::int32_t layerOffset = 0;
  std::int16_t layerFrame = 0;
  std::string code;          // object code as scenario files write it
  std::int16_t category = 0; // Category, 0..20
  std::int16_t foundation = 0;
  std::string footprint;     // 16 characters, 4 x 4 row-major: 1 + c + 4r
  std::string archiveName;   // PLACE.INI value 3 exactly as written
};

// Windows colour value: red + 256 * green + 65536 * blue.
using Colour = std::uint32_t;
constexpr Colour MakeColour(int red, int green, int blue) {
  return static_cast<Colour>(red & 0xFF) | (static_cast<Colour>(green & 0xFF) << 8) |
         (static_cast<Colour>(blue & 0xFF) << 16);
}
constexpr int ColourRed(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int ColourGreen(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int ColourBlue(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }

// The system's button-face colour, the minimap's background.
inline constexpr Colour kButtonFace = MakeColour(240, 240, 240);

// The minimap's picture: 128 x 128 pixels, pixel (x, y) for cell (x, y),
// persistent, with a background colour. Changes become visible on Refresh,
// which calls the attached listener (the minimap window, later).
class MinimapImage {
 public:
  static constexpr int kSize = kMapSize;

  MinimapImage() { pixels_.fill(background_); }

  Colour Background() const { return background_; }
  void SetBackground(Colour c) { background_ = c; }
  void Clear();                                   // every point to the background
  void SetPoint(int x, int y, Colour c);          // points outside are ignored
  Colour Point(int x, int y) const;               // background outside
  void Refresh();                                 // notifies the listener
  void SetRefreshListener(std::function<void()> listener) { listener_ = std::move(listener); }
  long RefreshCount() const { return refreshes_; }
  const std::array<Colour, kSize * kSize>& Pixels() const { return pixels_; }
  void Reset();                                   // background, cleared, no count

 private:
  Colour background_ = kButtonFace;
  std::array<Colour, kSize * kSize> pixels_{};
  std::function<void()> listener_;
  long refreshes_ = 0;
};

// Occupancy of a cell for placement: indexed by column and row -5..137.
inline constexpr int kOccupancyMin = -5;
inline constexpr int kOccupancyMax = 137;
inline constexpr int kOccupancySpan = kOccupancyMax - kOccupancyMin + 1;

}  // namespace vesk
