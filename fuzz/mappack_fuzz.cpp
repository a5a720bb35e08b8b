// Map-pack decoding: whole scenario texts through the decoder's unpacking,
// and raw chunk chains below the Base64 layer.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "tools/mappack/map_pack.h"
#include "tools/zorbex/zorbex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const vesk::zorbex::Decoded d = vesk::zorbex::DecodeScenarioText(text);
  if (d.ok && (d.map.size() != 49152 || d.overlay.size() != 16384)) std::abort();

  const std::vector<std::uint8_t> chain(data, data + size);
  const auto r = vesk::mappack::UnpackChunks(chain, vesk::mappack::kOverlayChunks);
  if (r.status == vesk::mappack::UnpackStatus::Ok) {
    if (r.bytes.size() != vesk::mappack::kOverlayFileSize) std::abort();
    // What unpacks packs again and unpacks to the same bytes.
    const auto again = vesk::mappack::UnpackSection(vesk::mappack::PackSection(r.bytes),
                                                    vesk::mappack::kOverlayChunks);
    if (again.status != vesk::mappack::UnpackStatus::Ok || again.bytes != r.bytes) std::abort();
  }
  return 0;
}
