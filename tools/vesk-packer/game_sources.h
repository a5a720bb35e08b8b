// Finding the game's archives in what the user names: a game folder or a
// mounted CD (MAIN.MIX, INSTALL/REDALERT.MIX, REDALERT.MIX and loose
// archives, names matched without regard to case), a CD image (.iso, read
// through libiso9660), or single archive files.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/settings_store.h"
#include "tools/vesk-packer/byte_source.h"
#include "tools/vesk-packer/iso_source.h"

namespace vesk::packer {

struct FoundArchive {
  std::string name;      // upper-case file name: MAIN.MIX, REDALERT.MIX, CONQUER.MIX …
  std::string discPath;  // a disc's large archive: its path from the disc's root; else empty
  std::unique_ptr<ByteSource> source;
};

struct GameSources {
  std::vector<std::unique_ptr<IsoImage>> images;  // kept open for their archives
  std::vector<FoundArchive> archives;
};

// Adds the archives of one SOURCE. False with a reason naming the path when
// it cannot be read or holds none of the game's archives.
bool AddSource(const std::string& path, GameSources& sources, std::string& error);

// The game folder that the editor's settings (RApath, else the game's
// InstallPath) or the Wine prefix name; empty when none is known.
std::string ConfiguredGameFolder(SettingsStore& settings);

}  // namespace vesk::packer
