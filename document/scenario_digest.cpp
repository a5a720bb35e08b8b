#include "document/scenario_digest.h"

#include <nettle/base64.h>
#include <nettle/sha1.h>

#include <array>
#include <cstdint>

namespace vesk {

std::string ScenarioDigest(std::string_view text) {
  sha1_ctx ctx;
  sha1_init(&ctx);
  constexpr std::uint8_t kCr = '\r';
  // Hashes runs of the text as they stand, and a CR ahead of each LF that
  // lacks one.
  std::size_t from = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' || (i > 0 && text[i - 1] == '\r')) continue;
    sha1_update(&ctx, i - from, reinterpret_cast<const std::uint8_t*>(text.data() + from));
    sha1_update(&ctx, 1, &kCr);
    from = i;
  }
  sha1_update(&ctx, text.size() - from, reinterpret_cast<const std::uint8_t*>(text.data() + from));
  std::array<std::uint8_t, SHA1_DIGEST_SIZE> digest{};
  sha1_digest(&ctx, digest.size(), digest.data());
  std::array<char, BASE64_ENCODE_RAW_LENGTH(SHA1_DIGEST_SIZE)> encoded{};
  base64_encode_raw(encoded.data(), digest.size(), digest.data());
  return std::string(encoded.data(), encoded.size());
}

}  // namespace vesk
