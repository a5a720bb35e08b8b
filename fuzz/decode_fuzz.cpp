// Decode of the graphics library on arbitrary streams, and the LCW encoder's
// round trip on arbitrary data.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gfxlib/include/vesk.h"
#include "gfxlib/lcw.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The first two bytes choose the output length, the rest is the stream.
  const std::int32_t length = data[0] | (data[1] << 8);
  VeskString packed = VeskAllocString(data + 2, static_cast<std::uint32_t>(size - 2));
  VeskString out = Decode(packed, length);
  if (out != nullptr && VeskStringByteLen(out) != static_cast<std::uint32_t>(length)) std::abort();
  VeskFree(out);
  VeskFree(packed);

  const auto encoded = vesk::lcw::Encode(data, size);
  std::uint8_t* back = static_cast<std::uint8_t*>(std::malloc(size));
  const auto r = vesk::lcw::Decode(encoded.data(), encoded.size(), back, size);
  if (r.status != vesk::lcw::Status::Ok || r.produced != size || std::memcmp(back, data, size)) {
    std::fprintf(stderr, "LCW round trip differs\n");
    std::abort();
  }
  std::free(back);
  return 0;
}
