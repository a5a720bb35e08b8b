// Text in bold 10-point type (DejaVu Sans Bold at 96 dots per inch, rendered
// by FreeType without smoothing), so a label looks the same on every machine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "view/surface565.h"

namespace vesk {

inline constexpr char kBoldFontPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A one-bit picture of a text: set pixels are ink. (0, 0) is the top-left
// corner of the text's cell, where the font's ascent starts.
struct TextMask {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> ink;  // width x height, 1 = ink, top row first
  bool Ink(int x, int y) const { return ink[static_cast<std::size_t>(y) * width + x] != 0; }
};

// Renders text; an empty mask when the font cannot be loaded.
TextMask RenderBoldText(const std::string& text, const std::string& fontPath = kBoldFontPath);

// "FAKE" as RenderBoldText("FAKE") draws it with the editor's font, from a
// constant table, so it needs no font and keeps nothing between calls.
TextMask FakeLabel();

// Draws the ink of mask with its top-left corner at (x, y), clipped to the
// surface, without a background box.
void DrawTextMask(Surface565& surface, int x, int y, const TextMask& mask, std::uint16_t colour);

}  // namespace vesk
