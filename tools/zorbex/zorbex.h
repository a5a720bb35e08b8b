// The map-pack decoder program: unpacks a scenario or map file's [MapPack]
// and [OverlayPack] sections into the binary map file (<base>.MAP, 49152
// bytes) and overlay file (<base>.OVL, 16384 bytes) beside it, where <base>
// is the file's path without its last four characters. Both are written with
// the platform's safe writer: a reader sees a whole old file or a whole new
// one, a link or anything but a regular file the user may write at an output
// name is refused and left alone, and nothing is deleted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::zorbex {

enum ExitCode : int {
  kOk = 0,
  kUsage = 1,        // not exactly one argument, or it lacks the access token; nothing written
  kBadPath = 2,      // no output path can be formed safely; nothing written
  kUnreadable = 3,   // the input file cannot be read whole; nothing written
  kInvalidPack = 4,  // a pack section is invalid; an ERROR map file, no overlay file
  kWriteFailed = 5,  // an output name is refused or cannot be written; what stands there stays
};

struct Outcome {
  int exitCode = kOk;
  std::string message;  // empty on success, else one line for standard error
};

// The argument of a command line (program name first): the only argument,
// or nullopt when there is not exactly one.
std::optional<std::string> ParseArguments(int argc, const char* const* argv);

// The output base path: path without its last four characters. nullopt when
// that cannot be done safely: a path shorter than five characters, a "/"
// among the last four (the cut would reach into a folder name) or a base
// ending in "/" (a nameless file).
std::optional<std::string> OutputBase(std::string_view path);

struct Decoded {
  bool ok = false;
  std::string error;                  // why not, when !ok
  std::vector<std::uint8_t> map;      // 49152 bytes when ok
  std::vector<std::uint8_t> overlay;  // 16384 bytes when ok
};

// Unpacks the two sections of a scenario file's text. A section that is
// missing, or holds no pack text, gives the blank map (template 65535,
// icon 0) or no overlays (255).
Decoded DecodeScenarioText(std::string_view text);

// The whole program for one argument: access token, then the path.
Outcome Run(std::string_view argument);

}  // namespace vesk::zorbex
