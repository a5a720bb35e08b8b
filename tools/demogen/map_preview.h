// Pictures of the demo scenarios' maps for the contact sheet, drawn by the
// map view's own renderer: one drawing code for the editor, vesk-cli render
// and these previews.
#pragma once

#include <string>
#include <vector>

#include "tools/demogen/demo_scenarios.h"
#include "tools/demogen/png_writer.h"

namespace vesk::demogen {

// Opens each scenario as the editor opens it, with the game data of the
// editor's directory (the build's bin folder: demo game, graphics library,
// decoder), renders its playable area at 24 pixels per cell and keeps it at
// half size (each preview pixel the mean of a 2 x 2 block). On failure
// returns false with the reason in error.
bool RenderMapPreviews(const std::vector<Scenario>& scenarios, std::vector<RgbImage>& previews,
                       std::string& error);

}  // namespace vesk::demogen
