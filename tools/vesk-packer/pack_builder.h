// Builds the editor's data pack (VESK.GPF) and copies the archives it names
// into the output folder, from the archives found in the user's sources.
//
// The catalogue follows the shared layout (tools/demogen/catalogue_layout.h):
// each line's art is looked up by file name (the game's RULES.INI Image=
// overrides first) in the archives the game itself would take it from, and
// its byte position is computed from the archives' indexes. The theater
// lists hold each template's position in its theater archive; VESKOFFS.DAT a
// layout for every game disc seen; VESK.BIN the temperate palette, and
// TEMPERAT.BIN, SNOW.BIN, INTERIOR.BIN each theater's own.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vesk::packer {

class OutputWriter;

struct PackOptions {
  std::vector<std::string> sources;
  std::string outDir;
  // What writes the output files; nullptr is the packer's safe writer.
  const OutputWriter* writer = nullptr;
};

struct PackReport {
  int entries = 0;
  int entriesFound = 0;
  int templates = 0;  // theater list pairs written, over the three theaters
  int palettes = 0;
  std::vector<std::string> archivesWritten;
  std::vector<std::string> missing;  // what was not found, one text each
  std::vector<std::string> notes;
};

// Reads every source, writes the pack and archives into options.outDir.
// Progress lines go to progress. False with a reason when no pack can be
// made (an unreadable source, no CONQUER.MIX, a theater archive or palette
// missing, a write failure, another run writing into the folder); art that
// is missing is only reported. The pack and its archives replace those in
// the folder together or not at all.
bool BuildDataPack(const PackOptions& options, PackReport& report, std::ostream& progress,
                   std::string& error);

std::string FormatReport(const PackReport& report);

}  // namespace vesk::packer
