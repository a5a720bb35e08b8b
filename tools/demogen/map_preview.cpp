/*
 * Draws preview pictures of the demo scenarios. The game data is loaded once, and each scenario's
 * text goes into a temporary directory named after the process. Each file is opened through the
 * editor's own scenario command and its bounds are rendered with the map view's renderer. HalfSize
 * then averages each 2 × 2 block of the RGB565 surface into one 8-bit RGB pixel. Previews come out
 * in scenario order. The first scenario that fails to open stops the loop, keeps the previews made
 * so far and sets error. The temporary directory is removed either way.
 */
#include "tools/demogen/map_preview.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "document/document.h"
#include "document/game_data.h"
#include "document/session.h"
#include "platform/editor_dir.h"
#include "shell/commands.h"
#include "view/blit_binding.h"
#include "view/map_scene.h"
#include "view/map_view.h"

namespace vesk::demogen {
namespace {

namespace fs = std::filesystem;

RgbImage HalfSize(const Surface565& s) {
  RgbImage img;
  // An odd width or height drops the last column or row.
  img.width = s.Width() / 2;
  img.height = s.Height() / 2;
  img.rgb.resize(static_cast<std::size_t>(img.width) * img.height * 3);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      int sum[3] = {0, 0, 0};
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          const std::uint16_t px = s.At(2 * x + dx, 2 * y + dy);
          // The 5- and 6-bit channels are widened to 8 bits by repeating their top bits: r = 31
          // gives 248 | 7 = 255, and g = 63 gives 252 | 3 = 255.
          const int r = px >> 11, g = (px >> 5) & 0x3F, b = px & 0x1F;
          sum[0] += (r << 3) | (r >> 2);
          sum[1] += (g << 2) | (g >> 4);
          sum[2] += (b << 3) | (b >> 2);
        }
      }
      std::uint8_t* out = &img.rgb[(static_cast<std::size_t>(y) * img.width + x) * 3];
      // Adding 2 before dividing by 4 rounds the mean to the nearest value.
      for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>((sum[c] + 2) / 4);
    }
  }
  return img;
}

}  // namespace

bool RenderMapPreviews(const std::vector<Scenario>& scenarios, std::vector<RgbImage>& previews,
                       std::string& error) {
  previews.clear();
  auto game = std::make_unique<GameData>();
  Session session;
  // doc is built over game's catalogue and declared after game, so it is destroyed first.
  Document doc(&game->catalogue);
  const LoadStatus loaded = LoadToolGameData(*game, session, "");
  if (!loaded.ok) {
    error = "cannot load the game data of " + EditorDirectory() + ": " + loaded.message;
    return false;
  }
  const LoadStatus bound = BindBlitIt();
  if (!bound.ok) {
    error = bound.message;
    return false;
  }
  // The process id keeps runs that happen at the same time out of each other's files.
  const fs::path dir = fs::temp_directory_path() / ("vesk-previews-" + std::to_string(::getpid()));
  std::error_code ec;
  fs::create_directories(dir, ec);
  bool ok = true;
  for (const Scenario& s : scenarios) {
    const fs::path path = dir / s.fileName;
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is opened.
    std::ofstream(path, std::ios::binary) << s.text;
    const CommandResult opened = OpenScenarioFile(path.string(), *game, session, doc);
    if (!opened.Done()) {
      error = path.string() + ": " + opened.message;
      ok = false;
      break;
    }
    previews.push_back(HalfSize(RenderMap(SceneOf(doc, *game), BoundsRect(doc.MapHeader()))));
  }
  // Removal errors go into ec and are ignored; the result depends only on the scenarios opening.
  fs::remove_all(dir, ec);
  return ok;
}

}  // namespace vesk::demogen
