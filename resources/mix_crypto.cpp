#include "resources/mix_crypto.h"

#include <gmp.h>
#include <nettle/base64.h>
#include <nettle/blowfish.h>
#include <nettle/sha1.h>

#include <cstring>

namespace vesk {
namespace {

inline constexpr std::size_t kCipherBlock = 40;
inline constexpr std::size_t kPlainBlock = 39;

static_assert(sizeof(sha1_ctx) <= 128, "SHA-1 state room");

// A DER integer (tag 2, short length) given as Base64 text, as a GMP number.
void DerInteger(const char* text, mpz_t out) {
  base64_decode_ctx ctx;
  base64_decode_init(&ctx);
  std::uint8_t der[128];
  std::size_t length = sizeof der;
  const std::size_t textLength = std::strlen(text);
  mpz_set_ui(out, 0);
  if (!base64_decode_update(&ctx, &length, der, textLength, text) || !base64_decode_final(&ctx))
    return;
  if (length < 2 || der[0] != 0x02 || der[1] + 2u > length) return;
  mpz_import(out, der[1], 1, 1, 0, 0, der + 2);
}

// The game's key pair, made afresh for each use: an RSA block is worked
// once or twice per archive opened, and nothing is kept between calls.
struct Keys {
  mpz_t modulus, publicExponent, privateExponent;
  Keys() {
    mpz_inits(modulus, publicExponent, privateExponent, nullptr);
    DerInteger(kPublicKeyText, modulus);
    mpz_set_ui(publicExponent, 65537);
    DerInteger(kPrivateKeyText, privateExponent);
  }
  ~Keys() { mpz_clears(modulus, publicExponent, privateExponent, nullptr); }
  Keys(const Keys&) = delete;
  Keys& operator=(const Keys&) = delete;
};

}  // namespace

std::vector<std::uint8_t> RsaBlock(const std::uint8_t* in, std::size_t inSize, bool decrypt) {
  const Keys keys;
  mpz_t value;
  mpz_init(value);
  mpz_import(value, inSize, -1, 1, 0, 0, in);
  mpz_powm(value, value, decrypt ? keys.publicExponent : keys.privateExponent, keys.modulus);
  const std::size_t outSize = decrypt ? kPlainBlock : kCipherBlock;
  std::vector<std::uint8_t> out(outSize + kCipherBlock, 0);  // room for any value below n
  std::size_t written = 0;
  mpz_export(out.data(), &written, -1, 1, 0, 0, value);
  mpz_clear(value);
  out.resize(outSize);
  return out;
}

BlowfishKey DecryptKeyBlock(const std::uint8_t block[kKeyBlockSize]) {
  std::vector<std::uint8_t> plain;
  for (std::size_t b = 0; b < 2; ++b) {
    const std::vector<std::uint8_t> part = RsaBlock(block + b * kCipherBlock, kCipherBlock, true);
    plain.insert(plain.end(), part.begin(), part.end());
  }
  BlowfishKey key{};
  std::memcpy(key.data(), plain.data(), key.size());
  return key;
}

std::array<std::uint8_t, kKeyBlockSize> EncryptKeyBlock(const BlowfishKey& key) {
  std::uint8_t plain[2 * kPlainBlock] = {};
  std::memcpy(plain, key.data(), key.size());
  std::array<std::uint8_t, kKeyBlockSize> out{};
  for (std::size_t b = 0; b < 2; ++b) {
    const std::vector<std::uint8_t> part = RsaBlock(plain + b * kPlainBlock, kPlainBlock, false);
    std::memcpy(out.data() + b * kCipherBlock, part.data(), kCipherBlock);
  }
  return out;
}

void BlowfishDecrypt(const BlowfishKey& key, std::uint8_t* data, std::size_t size) {
  blowfish_ctx ctx;
  // Nettle reports weak keys but sets the schedule up all the same; the game
  // uses whatever key the archive carries.
  blowfish_set_key(&ctx, key.size(), key.data());
  blowfish_decrypt(&ctx, size - size % kBlowfishBlock, data, data);
}

void BlowfishEncrypt(const BlowfishKey& key, std::uint8_t* data, std::size_t size) {
  blowfish_ctx ctx;
  blowfish_set_key(&ctx, key.size(), key.data());
  blowfish_encrypt(&ctx, size - size % kBlowfishBlock, data, data);
}

Sha1::Sha1() { sha1_init(reinterpret_cast<sha1_ctx*>(state_)); }

void Sha1::Update(const std::uint8_t* data, std::size_t size) {
  sha1_update(reinterpret_cast<sha1_ctx*>(state_), size, data);
}

Digest Sha1::Final() {
  Digest d{};
  sha1_digest(reinterpret_cast<sha1_ctx*>(state_), d.size(), d.data());
  return d;
}

}  // namespace vesk
