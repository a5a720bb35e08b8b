// Each theater's own colours: a data pack may carry, beside VESK.BIN, one
// palette member per theater in VESK.BIN's format (256 × blue, green, red,
// reserved). Loading the palette prefers the current theater's member and
// falls back to VESK.BIN, so packs without the theater members behave as
// before.
#pragma once

#include <string>
#include <vector>

namespace vesk {

inline constexpr char kDefaultPaletteMember[] = "VESK.BIN";

// The member holding a theater's palette: "TEMPERAT.BIN", "SNOW.BIN",
// "INTERIOR.BIN"; empty for any other theater name.
std::string TheaterPaletteMember(const std::string& theater);

// The member to load the palette from, given the names of the pack's members
// (padding removed): the theater's own when the pack holds it, else VESK.BIN.
std::string ChoosePaletteMember(const std::string& theater,
                                const std::vector<std::string>& memberNames);

}  // namespace vesk
