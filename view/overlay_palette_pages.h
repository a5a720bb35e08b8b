// The overlay palette's pages and what each offers, and the outline the
// overlay tool draws around the cells under its brush. GUI-free.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/cell_math.h"
#include "view/surface565.h"

namespace vesk {

// One choice of a page: an overlay type's number, or a smudge code.
struct OverlayChoice {
  int overlay = -1;     // overlay type number; -1 for a smudge
  std::string smudge;   // smudge code, when overlay is -1
  std::string caption;  // as the list shows it
};

struct OverlayPage {
  std::string title;
  std::vector<OverlayChoice> choices;
};

// Walls; ore and gems; field overlays; the flag spot; crates; craters and
// scorch marks (bibs come with buildings and are not offered).
std::vector<OverlayPage> OverlayPages();

}  // namespace vesk
