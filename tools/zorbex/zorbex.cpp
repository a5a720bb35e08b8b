#include "tools/zorbex/zorbex.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/vesk_constants.h"
#include "tools/mappack/map_pack.h"

namespace vesk::zorbex {

namespace {

namespace mp = vesk::mappack;

// Scenario files are small; anything larger is not one.
constexpr std::uintmax_t kMaxInputSize = 64u << 20;

bool ReadInput(const std::string& path, std::string& text) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxInputSize) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.resize(static_cast<std::size_t>(size));
  in.read(text.data(), static_cast<std::streamsize>(size));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return !in.bad();
}

bool WriteOutput(const std::string& path, const void* data, std::size_t size) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (out && out.flush()) return true;
  }
  std::error_code ec;
  std::filesystem::remove(path, ec);  // no half-written output
  return false;
}

// The map file of an invalid pack: its first field is "ERROR"; the reason
// follows as a second field.
Outcome WriteError(const std::string& base, int code, const std::string& reason) {
  const std::string text = "ERROR," + reason + "\r\n";
  if (!WriteOutput(base + ".MAP", text.data(), text.size())) {
    return {kWriteFailed, "cannot write " + base + ".MAP"};
  }
  return {code, reason};
}

// The unpacked section, or the blank content when there is no pack text.
bool UnpackOrBlank(std::string_view text, const char* header, std::size_t chunks,
                   std::vector<std::uint8_t> blank, std::vector<std::uint8_t>& out,
                   std::string& error) {
  const auto lines = mp::FindBlockSection(text, header);
  if (!lines || mp::JoinPackLines(*lines).empty()) {
    out = std::move(blank);
    return true;
  }
  mp::UnpackResult r = mp::UnpackSection(*lines, chunks);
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

  std::string text;
  if (!ReadInput(path, text)) return WriteError(*base, kUnreadable, "cannot read " + path);
  const Decoded d = DecodeScenarioText(text);
  if (!d.ok) return WriteError(*base, kInvalidPack, d.error);
  if (!WriteOutput(*base + ".MAP", d.map.data(), d.map.size())) {
    return {kWriteFailed, "cannot write " + *base + ".MAP"};
  }
  if (!WriteOutput(*base + ".OVL", d.overlay.data(), d.overlay.size())) {
    return {kWriteFailed, "cannot write " + *base + ".OVL"};
  }
  return {};
}

}  // namespace vesk::zorbex
