#include "tools/zorbex/zorbex.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/read_file.h"
#include "platform/safe_write.h"
#include "platform/vesk_constants.h"
#include "tools/mappack/map_pack.h"

namespace vesk::zorbex {

namespace {

namespace mp = vesk::mappack;

// Scenario files are small; anything larger is not one.
constexpr std::uint64_t kMaxInputSize = 64u << 20;

// The whole input, or false when it is not a regular file that can be read
// whole (missing, a folder, a FIFO, too large).
bool ReadInput(const std::string& path, std::string& text, std::string& why) {
  const std::uint64_t size = FileSize(path);
  if (size > kMaxInputSize) {
    why = "larger than a scenario can be";
    return false;
  }
  return ReadWholeFile(path, text, &why);
}

// The output names are formed from the input's name, so a link standing at
// one is not the user's choice: it is refused, never followed. The files are
// read back at once by the program that started the decoder and deleted:
// they are not flushed to disk.
SafeWriteOptions OutputOptions() {
  SafeWriteOptions options(LinkAtTarget::kRefuse);
  options.durable = false;
  return options;
}

Outcome WriteOutput(const std::string& path, const void* data, std::size_t size) {
  std::string reason;
  if (WriteFileSafely(path, std::string_view(static_cast<const char*>(data), size), OutputOptions(),
                      &reason)) {
    return {};
  }
  return {kWriteFailed, "cannot write " + path + ": " + reason};
}

Outcome CheckOutput(const std::string& path) {
  std::string reason;
  if (CheckWriteTarget(path, OutputOptions(), &reason)) return {};
  return {kWriteFailed, "cannot write " + path + ": " + reason};
}

// The map file of an invalid pack: its first field is "ERROR"; the reason
// follows as a second field.
Outcome WriteError(const std::string& base, int code, const std::string& reason) {
  const std::string text = "ERROR," + reason + "\r\n";
  if (Outcome written = WriteOutput(base + ".MAP", text.data(), text.size()); written.exitCode) {
    return written;
  }
  return {code, reason};
}

// The unpacked section, or the blank content when there is no pack text.
bool UnpackOrBlank(std::string_view text, const char* header, std::size_t chunks,
                   std::vector<std::uint8_t> blank, std::vector<std::uint8_t>& out,
                   std::string& error) {
  const auto lines = mp::FindBlockSectionViews(text, header);
  std::vector<std::string_view> pieces;
  if (lines) pieces = mp::PackLinePieces(*lines);
  if (std::all_of(pieces.begin(), pieces.end(), [](std::string_view p) { return p.empty(); })) {
    out = std::move(blank);
    return true;
  }
  mp::UnpackResult r = mp::UnpackPieces(std::move(pieces), chunks);
  if (r.status != mp::UnpackStatus::Ok) {
    error = std::string(header) + ": " + mp::StatusText(r.status) + " (chunk " +
            std::to_string(r.failedChunk + 1) + ")";
    return false;
  }
  out = std::move(r.bytes);
  return true;
}

}  // namespace

std::optional<std::string> ParseArguments(int argc, const char* const* argv) {
  if (argc != 2 || argv == nullptr || argv[1] == nullptr) return std::nullopt;
  return std::string(argv[1]);
}

std::optional<std::string> OutputBase(std::string_view path) {
  if (path.size() < 5) return std::nullopt;
  const std::string_view tail = path.substr(path.size() - 4);
  const std::string_view base = path.substr(0, path.size() - 4);
  if (tail.find('/') != std::string_view::npos || base.back() == '/') return std::nullopt;
  return std::string(base);
}

Decoded DecodeScenarioText(std::string_view text) {
  Decoded d;
  if (!UnpackOrBlank(text, mp::kMapPackHeader, mp::kMapChunks, mp::EmptyMapFileBytes(), d.map,
                     d.error) ||
      !UnpackOrBlank(text, mp::kOverlayPackHeader, mp::kOverlayChunks, mp::EmptyOverlayFileBytes(),
                     d.overlay, d.error)) {
    d.map.clear();
    d.overlay.clear();
    return d;
  }
  d.ok = true;
  return d;
}

Outcome Run(std::string_view argument) {
  const std::string_view token = kDecoderToken;
  if (argument.substr(0, token.size()) != token) return {kUsage, "missing access token"};
  const std::string path(argument.substr(token.size()));
  const std::optional<std::string> base = OutputBase(path);
  if (!base) return {kBadPath, "no output path can be formed from '" + path + "'"};

  std::string text, why;
  if (!ReadInput(path, text, why)) return {kUnreadable, "cannot read " + path + ": " + why};
  const Decoded d = DecodeScenarioText(text);
  if (!d.ok) return WriteError(*base, kInvalidPack, d.error);
  // Both names are checked before either file is written.
  for (const char* ext : {".MAP", ".OVL"}) {
    if (Outcome checked = CheckOutput(*base + ext); checked.exitCode) return checked;
  }
  if (Outcome written = WriteOutput(*base + ".MAP", d.map.data(), d.map.size()); written.exitCode) {
    return written;
  }
  return WriteOutput(*base + ".OVL", d.overlay.data(), d.overlay.size());
}

}  // namespace vesk::zorbex
