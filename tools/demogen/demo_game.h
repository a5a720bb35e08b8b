// Writes the demo game folder: the six archives, the data pack VESK.GPF and
// its members (in pack/), the demo CD (democd/MAIN.MIX and
// democd/INSTALL/REDALERT.MIX) and the demo scenarios (samples/).
#pragma once

#include <string>

namespace vesk::demogen {

inline constexpr char kPackFolder[] = "pack";
inline constexpr char kSamplesFolder[] = "samples";
inline constexpr char kCdFolder[] = "democd";

bool WriteDemoGame(const std::string& outDir, std::string& error);

// The contact sheet PNG of the demo game's pictures and tiles.
bool WriteContactSheet(const std::string& pngPath, std::string& error);

// Command line: "OUTDIR", "--contact-sheet OUT.png" or "--real-layout OUTDIR"
// (real_layout.h). Returns the exit code.
int RunDemogen(int argc, const char* const* argv);

}  // namespace vesk::demogen
