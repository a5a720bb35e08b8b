// The decoder's output files and the data pack's member table.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "resources/data_pack.h"
#include "resources/terrain.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto decoded = std::make_unique<vesk::DecodedTerrain>();
  // Odd-sized inputs decode as INTERIOR and even-sized ones as TEMPERAT, so both theaters are
  // reached.
  const char* theater = size % 2 ? "INTERIOR" : "TEMPERAT";
  // Allocated once with default contents and kept for every input.
  static const auto* landTypes = new vesk::TileLandTypeTable{};
  vesk::LoadStatus status = vesk::DecodeMapFile(bytes, theater, *landTypes, *decoded);
  // A success from fewer than kMapFileSize bytes aborts.
  if (status.ok && size < vesk::kMapFileSize) std::abort();
  vesk::OverlayArray overlay;
  // Its result is not checked; only the call on the same bytes is run.
  vesk::DecodeOverlayFile(bytes, overlay);

  std::vector<vesk::PackMember> members;
  if (vesk::ParsePackTable(data, size, members)) {
    // The parsed member count must equal the input's byte at offset 16.
    if (members.size() != data[16]) std::abort();
    vesk::FindPackMember(members, "PLACE.INI");
  }
  return 0;
}
