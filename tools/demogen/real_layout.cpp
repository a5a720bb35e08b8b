/*
 * Builds the demo game's archives nested the way the real game ships them and writes them under a
 * cd folder and an install folder. If genisoimage or xorriso is found on PATH, it then makes an
 * ISO image of the cd folder. BuildDemoData supplies the archive members, and Build wraps
 * packer::WriteMix. Inner archives are built before outer ones because each outer archive takes
 * the inner archive's bytes as a member. The error string is filled by the first step that fails,
 * and iso becomes true only after the image maker exits with status 0.
 */
#include "tools/demogen/real_layout.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "document/theaters.h"
#include "platform/process.h"
#include "tools/demogen/demo_data.h"
#include "tools/demogen/palette.h"
#include "tools/gpfpack/gpf_pack.h"
#include "tools/vesk-packer/mix_writer.h"

namespace vesk::demogen {
namespace {

namespace fs = std::filesystem;
using packer::MixFile;
using packer::MixWriteOptions;

// The Blowfish key of the synthetic test archive: bytes 1 to 56.
BlowfishKey TestKey() {
  BlowfishKey key{};
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(i + 1);
  return key;
}

// New-style, encrypted header with the fixed test key; digest adds the SHA-1 that only the outer
// REDALERT.MIX asks for.
MixWriteOptions Encrypted(bool digest) {
  MixWriteOptions o;
  o.newStyle = true;
  o.encrypt = true;
  o.digest = digest;
  o.key = TestKey();
  return o;
}

// Copies name and data of each member into the packer's file list, keeping their order.
std::vector<MixFile> Files(const std::vector<MixMember>& members) {
  std::vector<MixFile> files;
  for (const MixMember& m : members) files.push_back({m.name, m.data});
  return files;
}

// On failure out is left untouched and error holds the packer's reason.
bool Build(const std::vector<MixFile>& files, const MixWriteOptions& o, Bytes& out,
           std::string& error) {
  packer::BuiltMix mix;
  if (!packer::WriteMix(files, o, mix, error)) return false;
  out = std::move(mix.bytes);
  return true;
}

// The game's palette file: 256 × red, green, blue in 6-bit levels.
Bytes PalFile() {
  // Each 8-bit level is shifted down to 6 bits, so 255 becomes 63 and 4 becomes 1; 768 bytes for
  // 256 colours.
  Bytes out;
  for (const pal::Rgb& c : pal::Colours()) {
    for (int v : {c.r, c.g, c.b}) out.push_back(static_cast<std::uint8_t>(v >> 2));
  }
  return out;
}

std::string FindProgram(const char* name) {
  const char* path = std::getenv("PATH");
  // An unset or empty PATH falls back to the usual system folders.
  std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  // Using <= lets the last entry, which has no trailing colon, be tried; end > start skips empty
  // entries such as "::".
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string candidate = dirs.substr(start, end - start) + "/" + name;
    // Only files the process may execute count; the first match in PATH order wins.
    if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

bool Write(const fs::path& path, const Bytes& bytes, std::string& error) {
  return gpf::WriteFileBytes(path.string(), bytes, error);
}

}  // namespace

bool WriteRealLayoutGame(const std::string& outDir, bool& iso, std::string& error) {
  iso = false;
  DemoData data;
  if (!BuildDemoData(data, error)) return false;
  const Bytes pal = PalFile();

  std::vector<MixFile> mainFiles;
  Bytes conquer;
  // CONQUER.MIX is encrypted without a digest and nested inside MAIN.MIX.
  if (!Build(Files(data.archiveMembers.at("CONQUER.MIX")), Encrypted(false), conquer, error))
    return false;
  mainFiles.push_back({"CONQUER.MIX", conquer});
  for (const vesk::Theater& theater : kTheaters) {
    const std::string name(theater.archive);
    std::vector<MixFile> files = Files(data.archiveMembers.at(name));
    // Every theater archive also carries the shared palette under that theater's palette name, and
    // is written with default (old-style, plain) options.
    files.push_back({std::string(theater.gamePalette), pal});
    Bytes archive;
    if (!Build(files, MixWriteOptions{}, archive, error)) return false;
    mainFiles.push_back({name, archive});
  }
  Bytes mainMix;
  if (!Build(mainFiles, Encrypted(false), mainMix, error)) return false;

  std::string rules;
  // Each fake structure code gets an Image= line naming a real code, so RULES.INI sections read
  // like "[FACF]\r\nImage=FACT" with CRLF endings and a blank line between them.
  for (const auto& [fake, real] :
       {std::pair{"FACF", "FACT"}, std::pair{"WEAF", "WEAP"}, std::pair{"SYRF", "SYRD"},
        std::pair{"SPEF", "SPEN"}, std::pair{"DOMF", "DOME"}}) {
    rules += std::string("[") + fake + "]\r\nImage=" + real + "\r\n\r\n";
  }
  std::vector<MixFile> localFiles = Files(data.archiveMembers.at("REDALERT.MIX"));
  localFiles.push_back({"RULES.INI", Bytes(rules.begin(), rules.end())});
  Bytes local, redalert;
  // LOCAL.MIX must be built first because the outer REDALERT.MIX holds it as its one member, and
  // only the outer archive gets the digest.
  if (!Build(localFiles, Encrypted(false), local, error) ||
      !Build({{"LOCAL.MIX", local}}, Encrypted(true), redalert, error))
    return false;
  // EXPAND.MIX is used as built by the demo data, not repacked here.
  const Bytes& expand = data.archives.at("EXPAND.MIX");

  const fs::path root(outDir);
  const fs::path cd = root / kRealCdFolder;
  const fs::path install = root / kRealInstallFolder;
  std::error_code ec;
  fs::create_directories(cd / "INSTALL", ec);
  fs::create_directories(install, ec);
  if (ec) {
    error = "cannot create folders in " + outDir + ": " + ec.message();
    return false;
  }
  // The CD and the installation receive identical bytes for all three archives; the first failed
  // write stops the rest.
  if (!Write(cd / "MAIN.MIX", mainMix, error) ||
      !Write(cd / "INSTALL" / "REDALERT.MIX", redalert, error) ||
      !Write(cd / "EXPAND.MIX", expand, error) || !Write(install / "MAIN.MIX", mainMix, error) ||
      !Write(install / "REDALERT.MIX", redalert, error) ||
      !Write(install / "EXPAND.MIX", expand, error))
    return false;

  std::string maker = FindProgram("genisoimage");
  std::vector<std::string> argv;
  const std::string image = (root / kRealIsoImage).string();
  if (!maker.empty()) {
    // The volume label is RA_DEMO and the whole cd folder, including INSTALL, goes into the image.
    argv = {maker, "-quiet", "-V", "RA_DEMO", "-o", image, cd.string()};
  } else if (!(maker = FindProgram("xorriso")).empty()) {
    argv = {maker, "-as", "mkisofs", "-quiet", "-V", "RA_DEMO", "-o", image, cd.string()};
  } else {
    // No image maker found: the layout is complete, so this is success with iso left false.
    return true;
  }
  const ProcessResult result = RunProcess(argv);
  // A maker that could not start, was killed or returned a non-zero status all count as failure.
  if (!result.started || !result.exited || result.exitCode != 0) {
    error = "the CD image maker " + maker + " failed" +
            (result.error.empty() ? std::string() : ": " + result.error);
    return false;
  }
  iso = true;
  return true;
}

}  // namespace vesk::demogen
