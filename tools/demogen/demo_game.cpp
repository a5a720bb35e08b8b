/*
 * Command-line front end of the demo generator. RunDemogen picks one of three modes from the
 * arguments: a contact sheet, the real-game layout, or the plain output folder. The folder and
 * contact-sheet modes build everything in memory first (demo data, scenarios, map pictures) before
 * writing files. All modes stop at the first error and print its message.
 */
#include "tools/demogen/demo_game.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/program_info.h"
#include "tools/demogen/contact_sheet.h"
#include "tools/demogen/demo_data.h"
#include "tools/demogen/demo_scenarios.h"
#include "tools/demogen/map_preview.h"
#include "tools/demogen/real_layout.h"
#include "tools/gpfpack/gpf_pack.h"

namespace vesk::demogen {

namespace fs = std::filesystem;

namespace {

bool Write(const fs::path& path, const Bytes& bytes, std::string& error) {
  return gpf::WriteFileBytes(path.string(), bytes, error);
}

// An existing folder is not an error; only a failure the filesystem reports is.
bool MakeDir(const fs::path& dir, std::string& error) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    error = "cannot create folder " + dir.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

// Generation happens before any folder is created, so a build failure leaves the disk untouched.
// Each archive is written at the root, and each pack member is written both as its own file in the
// pack folder and inside VESK.GPF. The CD folder gets MAIN.MIX with a copy of REDALERT.MIX under
// INSTALL, and the scenarios go in the samples folder; a failed write stops there, leaving earlier
// files in place.
bool WriteDemoGame(const std::string& outDir, std::string& error) {
  DemoData data;
  if (!BuildDemoData(data, error)) return false;
  std::vector<Scenario> scenarios;
  if (!BuildDemoScenarios(scenarios, error)) return false;

  const fs::path root(outDir);
  if (!MakeDir(root / kPackFolder, error) || !MakeDir(root / kCdFolder / "INSTALL", error) ||
      !MakeDir(root / kSamplesFolder, error)) {
    return false;
  }
  for (const auto& [name, bytes] : data.archives) {
    if (!Write(root / name, bytes, error)) return false;
  }
  std::vector<gpf::Member> members;
  for (const auto& [name, bytes] : data.members) {
    if (!Write(root / kPackFolder / name, bytes, error)) return false;
    members.push_back({name, bytes});
  }
  Bytes pack;
  // The pack is built from the same names and bytes just written one by one.
  if (!gpf::BuildPack(members, pack, error) || !Write(root / "VESK.GPF", pack, error)) return false;
  if (!Write(root / kCdFolder / "MAIN.MIX", data.cdMainMix, error) ||
      !Write(root / kCdFolder / "INSTALL" / "REDALERT.MIX", data.archives.at("REDALERT.MIX"),
             error)) {
    return false;
  }
  for (const Scenario& s : scenarios) {
    if (!Write(root / kSamplesFolder / s.fileName, Bytes(s.text.begin(), s.text.end()), error)) {
      return false;
    }
  }
  return true;
}

bool WriteContactSheet(const std::string& pngPath, std::string& error) {
  DemoData data;
  std::vector<Scenario> scenarios;
  std::vector<RgbImage> maps;
  if (!BuildDemoData(data, error) || !BuildDemoScenarios(scenarios, error) ||
      !RenderMapPreviews(scenarios, maps, error))
    return false;
  // The sheet is rendered in full before the file is written; only the final PNG write touches the
  // disk.
  return Write(pngPath, EncodePng(ContactSheet(data, maps)), error);
}

int RunDemogen(int argc, const char* const* argv) {
  constexpr char kUsage[] =
      "usage: vesk-demogen OUTDIR\n       vesk-demogen --contact-sheet OUT.png\n"
      "       vesk-demogen --real-layout OUTDIR\n";
  constexpr char kHelp[] =
      "\n"
      "Writes the demo game: archives, data pack, demo CD and demo scenarios.\n"
      "\n"
      "options:\n"
      "  --contact-sheet OUT.png  draw every demo sprite, tile and map into one picture\n"
      "  --real-layout OUTDIR     write the demo game laid out as the real game's CD,\n"
      "                           CD image and installed folder\n";
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Requests found by FindCommonRequest are answered before any other argument check, with the
  // usage, the help text and the common options text.
  const CommonRequest request = FindCommonRequest(args);
  if (request != CommonRequest::kNone)
    return AnswerCommonRequest(request, "vesk-demogen",
                               std::string(kUsage) + kHelp + kCommonOptionsHelp, std::cout);
  std::string error;
  // Each option needs exactly one argument after it; any other count falls through to the checks
  // below.
  if (argc == 3 && std::string(argv[1]) == "--contact-sheet") {
    if (!WriteContactSheet(argv[2], error)) {
      std::cerr << "vesk-demogen: " << error << "\n";
      return 1;
    }
    return 0;
  }
  if (argc == 3 && std::string(argv[1]) == "--real-layout") {
    bool iso = false;
    if (!WriteRealLayoutGame(argv[2], iso, error)) {
      std::cerr << "vesk-demogen: " << error << "\n";
      return 1;
    }
    // A missing CD image only gives a warning, and the exit code stays 0.
    if (!iso) std::cerr << "vesk-demogen: no genisoimage or xorriso: no CD image written\n";
    return 0;
  }
  // For example, "vesk-demogen --contact-sheet" alone has argc 2 and a leading dash, so it reports
  // "--contact-sheet needs a file or folder". "vesk-demogen a b" reports too many arguments.
  if (argc != 2 || argv[1][0] == '-') {
    const std::string first = argc > 1 ? argv[1] : "";
    const std::string what = argc < 2   ? "no OUTDIR given"
                             : argc > 2 ? "too many arguments"
                             : first == "--contact-sheet" || first == "--real-layout"
                                 ? first + " needs a file or folder"
                                 : "unknown option " + first;
    return UsageError("vesk-demogen", what, kUsage, std::cerr);
  }
  if (!WriteDemoGame(argv[1], error)) {
    std::cerr << "vesk-demogen: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace vesk::demogen
