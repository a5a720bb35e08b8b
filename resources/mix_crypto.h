// The cryptography of the game's archive headers, built on Nettle (Blowfish,
// SHA-1, Base64) and GMP (modular exponentiation):
//   - an encrypted header starts with an 80-byte key block: two 40-byte
//     little-endian numbers c, each turned into 39 little-endian bytes by
//     c^65537 mod n with the game's public modulus; the first 56 of the 78
//     bytes are the Blowfish key;
//   - the index behind it is Blowfish-encrypted in ECB mode, whole 8-byte
//     blocks only;
//   - an optional SHA-1 digest of the body follows the body.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vesk {

inline constexpr std::size_t kKeyBlockSize = 80;
inline constexpr std::size_t kBlowfishKeySize = 56;
inline constexpr std::size_t kBlowfishBlock = 8;
inline constexpr std::size_t kDigestSize = 20;

using BlowfishKey = std::array<std::uint8_t, kBlowfishKeySize>;
using Digest = std::array<std::uint8_t, kDigestSize>;

// The game's public key as its constants hold it (Base64 of a DER integer).
inline constexpr char kPublicKeyText[] = "AihRvNoIbTn85FZRYNZRcT+i6KpU+maCsEqr3Q5q+LDB5tH7Tz2qQ38V";
// The matching private exponent, known from the game's own sources; used only
// to make encrypted archives for tests and the demo game.
inline constexpr char kPrivateKeyText[] =
    "AigKVje8mROcR8QixnxUEF5b29Curkq01DNDWCdOG99XBqH79OaCiTCB";

// Turns a key block into the Blowfish key (public exponent 65537).
BlowfishKey DecryptKeyBlock(const std::uint8_t block[kKeyBlockSize]);
// The reverse, with the private exponent: the key block that decrypts to key.
std::array<std::uint8_t, kKeyBlockSize> EncryptKeyBlock(const BlowfishKey& key);

// One RSA block: the 40 little-endian bytes of c^e mod n as 39 (decrypt) or
// the 39 bytes of m^d mod n as 40 (encrypt). Exposed for the test vectors.
std::vector<std::uint8_t> RsaBlock(const std::uint8_t* in, std::size_t inSize, bool decrypt);

// Blowfish in ECB mode over whole 8-byte blocks, in place; size must be a
// multiple of 8.
void BlowfishDecrypt(const BlowfishKey& key, std::uint8_t* data, std::size_t size);
void BlowfishEncrypt(const BlowfishKey& key, std::uint8_t* data, std::size_t size);

// Incremental SHA-1.
class Sha1 {
 public:
  Sha1();
  void Update(const std::uint8_t* data, std::size_t size);
  Digest Final();

 private:
  alignas(8) std::uint8_t state_[128];
};

}  // namespace vesk
