// The demo game laid out the way the real game ships, for testing the
// packer without the game:
//   cd/MAIN.MIX              encrypted header (the game's key pair), holding
//                            CONQUER.MIX (encrypted) and the three theater
//                            archives (old-style headers), each theater
//                            archive with its palette <THEATER>.PAL
//   cd/INSTALL/REDALERT.MIX  encrypted, with a SHA-1 digest, holding
//                            LOCAL.MIX (RULES.INI and the demo's own
//                            REDALERT.MIX sprites)
//   cd/EXPAND.MIX            the expansion's archive, loose
//   install/                 REDALERT.MIX, MAIN.MIX and EXPAND.MIX, as a full
//                            installation keeps them
//   RA_DEMO.ISO              an ISO 9660 image of cd/ (made with genisoimage
//                            or xorriso, when one is installed)
// Every file sits under its real file name.
#pragma once

#include <string>

namespace vesk::demogen {

inline constexpr char kRealCdFolder[] = "cd";
inline constexpr char kRealInstallFolder[] = "install";
inline constexpr char kRealIsoImage[] = "RA_DEMO.ISO";

// Writes the layout; the ISO image is skipped (iso set false) when no image
// maker is installed. False with a reason on any other failure.
bool WriteRealLayoutGame(const std::string& outDir, bool& iso, std::string& error);

}  // namespace vesk::demogen
