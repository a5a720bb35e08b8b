/*
 * Tests the LCW decoder and encoder, and the suffix sort SortSuffixes, using GoogleTest. A
 * byte-at-a-time reference decoder spells out the six command kinds and serves as the oracle for
 * random streams. Hand-built streams pin down each command's operands, overlapping copies and the
 * point where a malformed stream stops. Round trips through Encode and Decode require output that
 * ends with the end command and decodes to exactly the input. EncodeBlocks must match Encode of
 * each block on its own, and the suffix sort must match std::sort over every suffix, the empty one
 * included.
 */
#include "lcw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "suffix_array.h"

namespace {

using vesk::lcw::Decode;
using vesk::lcw::Encode;
using vesk::lcw::Status;
using Bytes = std::vector<std::uint8_t>;

// The command table executed one byte at a time, as the format defines it;
// the fast decoder must agree with it on every input.
vesk::lcw::Result ReferenceDecode(const Bytes& in, Bytes& out) {
  // ip reads the stream and op counts bytes written; op is also the produced count on every exit,
  // so a failing command leaves it at the bytes written before that command.
  std::size_t ip = 0, op = 0;
  auto copy = [&](std::size_t src, std::size_t n) {
    // A copy may read only bytes already written (src below op) and must fit the space left; it
    // copies one byte at a time, so an overlapping source repeats bytes, e.g. distance 1, count 3
    // after one 0x2A gives four 0x2A.
    if (src >= op || n > out.size() - op) return false;
    for (std::size_t k = 0; k < n; ++k, ++op) out[op] = out[src + k];
    return true;
  };
  const Status bad = Status::Malformed;
  while (ip < in.size()) {
    std::uint8_t c = in[ip++];
    std::size_t left = in.size() - ip;
    // Below 0x80 is a relative copy: the distance is the low nibble and the next byte (1 to 4095),
    // the count is bits 4 to 6 plus 3 (3 to 10).
    if (c < 0x80) {
      if (left < 1) return {bad, op};
      std::size_t back = ((c & 15) << 8) | in[ip++];
      // Distance 0 and a distance reaching before the first output byte are both malformed.
      if (back == 0 || back > op || !copy(op - back, ((c >> 4) & 7) + 3)) return {bad, op};
    } else if (c == 0x80) {
      // The end command is the only way to get Ok; any input after it is left unread.
      return {Status::Ok, op};
    } else if (c < 0xC0) {
      // 0x81 to 0xBF copy the next c & 0x3F literal bytes (1 to 63); input and output must both
      // hold all of them before any is written.
      std::size_t n = c & 0x3F;
      if (n > left || n > out.size() - op) return {bad, op};
      while (n--) out[op++] = in[ip++];
    } else if (c < 0xFE) {
      if (left < 2) return {bad, op};
      // 0xC0 to 0xFD copy (c & 0x3F) + 3 bytes, 3 to 64, from a little-endian 16-bit output
      // position that must lie below op.
      std::size_t p = in[ip] | (in[ip + 1] << 8);
      ip += 2;
      if (!copy(p, (c & 0x3F) + 3)) return {bad, op};
    } else if (c == 0xFE) {
      if (left < 3) return {bad, op};
      // 0xFE fills: a 16-bit count, then the value at in[ip + 2]; a count of 0 writes nothing but
      // still consumes three operand bytes.
      std::size_t n = in[ip] | (in[ip + 1] << 8);
      if (n > out.size() - op) return {bad, op};
      while (n--) out[op++] = in[ip + 2];
      ip += 3;
    } else {
      if (left < 4) return {bad, op};
      // 0xFF is the long absolute copy: a 16-bit count, then a 16-bit position.
      std::size_t n = in[ip] | (in[ip + 1] << 8), p = in[ip + 2] | (in[ip + 3] << 8);
      ip += 4;
      // With count 0 the position is never checked.
      if (n && !copy(p, n)) return {bad, op};
    }
  }
  // Input that runs out without an end command gets its own status, distinct from Malformed.
  return {Status::InputEnded, op};
}

// Decodes into a buffer prefilled with 0xEE and trims it to the produced count, so the result
// compares directly against the expected bytes.
Bytes DecodeAll(const Bytes& in, std::size_t outSize, Status* status = nullptr) {
  Bytes out(outSize, 0xEE);
  auto r = Decode(in.data(), in.size(), out.data(), out.size());
  if (status) *status = r.status;
  out.resize(r.produced);
  return out;
}

TEST(LcwDecode, CommandTable) {
  struct Case {
    const char* name;
    Bytes in;
    Bytes expected;
  };
  // Each case decodes into 1024 bytes, more than any case needs, so only the end command decides
  // the length.
  const Case cases[] = {
      {"relative copy of one byte back repeats it", {0x81, 0x2A, 0x00, 0x01, 0x80}, Bytes(4, 0x2A)},
      {"fill keeps value 4 (replacement is the caller's)",
       {0xFE, 0x00, 0x01, 0x04, 0x80},
       Bytes(256, 4)},
      {"fill of zero count", {0x81, 7, 0xFE, 0, 0, 9, 0x80}, {7}},
      {"absolute short copy overlapping its destination",
       {0x83, 'a', 'b', 'c', 0xC4, 0x00, 0x00, 0x80},
       {'a', 'b', 'c', 'a', 'b', 'c', 'a', 'b', 'c', 'a'}},
      {"absolute long copy, count 0 copies nothing",
       {0x82, 1, 2, 0xFF, 0, 0, 0, 0, 0xFF, 5, 0, 0, 0, 0x80},
       {1, 2, 1, 2, 1, 2, 1}},
  };
  for (const auto& c : cases) {
    Status status;
    EXPECT_EQ(DecodeAll(c.in, 1024, &status), c.expected) << c.name;
    EXPECT_EQ(status, Status::Ok) << c.name;
  }

  // Longest relative reach: 4095 bytes of filler then copy 10 from the start.
  Bytes in = {0x8A, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0xFE, 0xF5, 0x0F, 0xAA, 0x7F, 0xFF, 0x80};
  // A 10-byte literal plus a fill of 0x0FF5 = 4085 bytes puts op at 4095; then 0x7F 0xFF copies
  // count 7 + 3 = 10 from distance 0x0FFF = 4095, that is from position 0, for 4105 bytes in all.
  Bytes out = DecodeAll(in, 8192);
  ASSERT_EQ(out.size(), 4105u);
  EXPECT_EQ(Bytes(out.end() - 10, out.end()), Bytes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(LcwDecode, MalformedStreamsStopInsideTheirBuffers) {
  struct Case {
    const char* name;
    Bytes in;
    std::size_t outSize;
    Status status;
    std::size_t produced;
  };
  // produced counts the bytes written before the rejected command, e.g. 1 for a bad copy after a
  // one-byte literal; a rejected literal or fill writes none of its bytes.
  const Case cases[] = {
      {"input ends before end command", {0x82, 1, 2}, 16, Status::InputEnded, 2},
      {"empty input", {}, 16, Status::InputEnded, 0},
      {"relative copy from distance 0", {0x81, 1, 0x00, 0x00, 0x80}, 16, Status::Malformed, 1},
      {"relative copy before the start", {0x81, 1, 0x00, 0x02, 0x80}, 16, Status::Malformed, 1},
      {"relative copy missing its operand", {0x81, 1, 0x00}, 16, Status::Malformed, 1},
      {"literal past the input", {0x85, 1, 2}, 16, Status::Malformed, 0},
      {"literal past the output", {0x85, 1, 2, 3, 4, 5, 0x80}, 4, Status::Malformed, 0},
      {"absolute copy from unwritten output",
       {0x81, 1, 0xC0, 0x01, 0x00},
       16,
       Status::Malformed,
       1},
      {"absolute copy past the output", {0x81, 1, 0xC5, 0x00, 0x00}, 4, Status::Malformed, 1},
      {"absolute copy missing operands", {0x81, 1, 0xC0, 0x00}, 16, Status::Malformed, 1},
      {"fill past the output", {0xFE, 0x11, 0x00, 1}, 16, Status::Malformed, 0},
      {"fill missing operands", {0xFE, 0x01, 0x00}, 16, Status::Malformed, 0},
      {"long copy from unwritten output", {0x81, 1, 0xFF, 1, 0, 1, 0}, 16, Status::Malformed, 1},
      {"long copy past the output", {0x81, 1, 0xFF, 20, 0, 0, 0}, 16, Status::Malformed, 1},
      {"long copy missing operands", {0x81, 1, 0xFF, 1, 0, 0}, 16, Status::Malformed, 1},
  };
  for (const auto& c : cases) {
    // Exact-size buffers so that AddressSanitizer sees any stray access.
    Bytes in = c.in;
    std::vector<std::uint8_t> out(c.outSize);
    // Empty input is passed as a null pointer with length 0.
    auto r = Decode(in.empty() ? nullptr : in.data(), in.size(), out.data(), out.size());
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(r.produced, c.produced) << c.name;
  }
}

TEST(LcwDecode, AgreesWithByteAtATimeDecoderOnRandomStreams) {
  std::mt19937 rng(1234);
  for (int round = 0; round < 3000; ++round) {
    // Streams built mostly from valid-looking commands so that long copies
    // with overlap actually run, and some plain noise.
    Bytes in;
    // Up to 39 commands of five kinds, with operands kept small (literal values 0 to 3, distances
    // and positions under a few hundred), so copies often land inside bytes already written.
    int commands = rng() % 40;
    for (int k = 0; k < commands; ++k) {
      switch (rng() % 5) {
        case 0: {
          int n = 1 + rng() % 63;
          in.push_back(0x80 | n);
          for (int j = 0; j < n; ++j) in.push_back(rng() % 4);
          break;
        }
        case 1:
          in.push_back(rng() % 0x80);
          in.push_back(1 + rng() % 40);
          break;
        case 2:
          in.push_back(0xC0 + rng() % 62);
          in.push_back(rng() % 60);
          in.push_back(0);
          break;
        case 3:
          in.insert(in.end(), {0xFE, std::uint8_t(rng() % 300), 0, std::uint8_t(rng())});
          break;
        default:
          in.insert(in.end(), {0xFF, std::uint8_t(rng()), std::uint8_t(rng() % 2),
                               std::uint8_t(rng() % 200), 0});
      }
    }
    // Half the streams get an end command, and one in eight is cut at a random point, which can
    // split a command from its operands.
    if (rng() % 2) in.push_back(0x80);
    if (rng() % 8 == 0) in.resize(rng() % (in.size() + 1));
    std::size_t outSize = rng() % 4096;
    // Both buffers start zeroed and are compared whole, so the fast decoder must also leave alone
    // every byte the reference leaves alone, including after a failure.
    Bytes fast(outSize, 0), slow(outSize, 0);
    auto a = Decode(in.data(), in.size(), fast.data(), fast.size());
    auto b = ReferenceDecode(in, slow);
    ASSERT_EQ(a.status, b.status) << "round " << round;
    ASSERT_EQ(a.produced, b.produced) << "round " << round;
    ASSERT_EQ(fast, slow) << "round " << round;
  }
}

Bytes RandomBytes(std::mt19937& rng, std::size_t n, int alphabet) {
  Bytes b(n);
  // Values run from 0 to alphabet - 1; small alphabets give many short repeats.
  for (auto& v : b) v = static_cast<std::uint8_t>(rng() % alphabet);
  return b;
}

// A 128 x 128 terrain file: 16-bit template numbers, then one icon byte per
// cell, with open ground (65535) around patches of templates.
Bytes MapLike(std::mt19937& rng) {
  // 49152 bytes: 16384 little-endian template numbers fill the first 32768, then 16384 icon bytes
  // start at offset 32768.
  Bytes map(49152);
  for (int cell = 0; cell < 16384; ++cell) {
    int x = cell % 128, y = cell / 128;
    // Patches follow 8-wide, 6-tall tiles, shifted by a random 0 to 2 per cell; outside them the
    // template is 65535 and the icon 0.
    bool patch = ((x / 8 + y / 6 + static_cast<int>(rng() % 3)) % 5) == 0;
    int tmpl = patch ? 1 + static_cast<int>(rng() % 200) : 65535;
    map[2 * cell] = tmpl & 0xFF;
    map[2 * cell + 1] = tmpl >> 8;
    map[32768 + cell] = patch ? rng() % 16 : 0;
  }
  return map;
}

void ExpectRoundTrip(const Bytes& data, const char* what) {
  Bytes packed = Encode(data.data(), data.size());
  ASSERT_FALSE(packed.empty()) << what;
  EXPECT_EQ(packed.back(), 0x80) << what;
  Bytes out(data.size() + 1, 0xEE);  // one byte spare: the stream must stop exactly
  // With one spare byte, Ok together with produced == data.size() shows the end command comes
  // right after the last data byte.
  auto r = Decode(packed.data(), packed.size(), out.data(), out.size());
  EXPECT_EQ(r.status, Status::Ok) << what;
  ASSERT_EQ(r.produced, data.size()) << what;
  out.resize(r.produced);
  EXPECT_TRUE(out == data) << what;
}

TEST(LcwEncode, RoundTripsAreByteIdentical) {
  std::mt19937 rng(99);
  ExpectRoundTrip({}, "empty");
  // 63 and 64 are the longest literal and one past it; 127 is two full literals plus one byte.
  for (std::size_t n : {1, 2, 3, 4, 63, 64, 65, 127, 8192}) {
    ExpectRoundTrip(RandomBytes(rng, n, 256), "random, full range");
    ExpectRoundTrip(RandomBytes(rng, n, 3), "random, three values");
  }
  // 100000 bytes exceed a fill's 16-bit count of 65535, so the run needs more than one command.
  ExpectRoundTrip(Bytes(100000, 0x42), "one long run beyond a fill's count");
  for (int k = 0; k < 5; ++k) ExpectRoundTrip(MapLike(rng), "map-like");

  // Past 65535 only relative copies may reach back; a repeat of the start
  // sits beyond the absolute range.
  Bytes far = RandomBytes(rng, 70000, 256);
  // Bytes 0 to 2999 repeat at 67000: the source is 67000 back, far past the 4095 relative reach,
  // but its position fits a 16-bit absolute copy.
  std::copy(far.begin(), far.begin() + 3000, far.begin() + 67000);
  // Bytes 66000 to 66499 repeat at 69000: the source position no longer fits 16 bits, but it is
  // only 3000 back, within relative reach.
  std::copy(far.begin() + 66000, far.begin() + 66500, far.begin() + 69000);
  ExpectRoundTrip(far, "repeats past the absolute range");

  Bytes pattern;
  // A period-7 pattern whose values all rise by one every 500 bytes.
  for (int k = 0; k < 20000; ++k) pattern.push_back(static_cast<std::uint8_t>(k % 7 + (k / 500)));
  ExpectRoundTrip(pattern, "short periodic patterns");
}

// The suffix sort against a plain comparison sort, on inputs that take its
// recursion deep (Fibonacci words, long periods, runs) and on random ones.
TEST(SuffixArray, AgreesWithAPlainSort) {
  std::mt19937 rng(5);
  std::vector<std::pair<std::string, Bytes>> inputs = {
      {"empty", {}}, {"one byte", {7}}, {"run", Bytes(300, 0xFF)}, {"two runs", Bytes(50, 0)}};
  inputs.back().second.insert(inputs.back().second.end(), 50, 0xFF);
  Bytes fib0{'a'}, fib1{'a', 'b'};
  // Each step appends the previous word to the current one, so lengths grow as Fibonacci numbers
  // until at least 2000.
  while (fib1.size() < 2000) {
    Bytes next = fib1;
    next.insert(next.end(), fib0.begin(), fib0.end());
    fib0 = std::move(fib1);
    fib1 = std::move(next);
  }
  inputs.push_back({"Fibonacci word", fib1});
  for (int period : {2, 3, 7, 64}) {
    Bytes periodic(1000);
    // 37 is odd, so i % period * 37 wrapped to a byte gives period distinct values for each of
    // these periods.
    for (std::size_t i = 0; i < periodic.size(); ++i) periodic[i] = std::uint8_t(i % period * 37);
    inputs.push_back({"period " + std::to_string(period), periodic});
  }
  for (int k = 0; k < 300; ++k) {
    // Every third input uses all 256 values; the rest use alphabets of 1 to 4.
    const int alphabet = k % 3 == 0 ? 256 : 1 + k % 4;
    inputs.push_back({"random " + std::to_string(k), RandomBytes(rng, rng() % 700, alphabet)});
  }
  // Scratch and output are reused across inputs, so state left by a longer input must not change a
  // later result.
  vesk::lcw::SuffixScratch scratch;
  std::vector<std::int32_t> sa;
  for (const auto& input : inputs) {
    const Bytes& data = input.second;
    // n + 1 start positions: position n is the empty suffix, which lexicographical_compare sorts
    // first.
    std::vector<std::int32_t> expected(data.size() + 1);
    std::iota(expected.begin(), expected.end(), 0);
    std::sort(expected.begin(), expected.end(), [&](std::int32_t a, std::int32_t b) {
      return std::lexicographical_compare(data.begin() + a, data.end(), data.begin() + b,
                                          data.end());
    });
    vesk::lcw::SortSuffixes(data.data(), data.size(), sa, scratch);
    EXPECT_EQ(sa, expected) << input.first;
  }
}

// Blocks as packs are made: each the same as Encode of the block alone, and
// hard cases for the match search (long overlapping repeats, runs broken
// every few bytes, a de Bruijn-like walk with no repeat of three bytes).
TEST(LcwEncode, BlocksAndWorstCases) {
  std::mt19937 rng(3);
  Bytes mixed = MapLike(rng);
  const Bytes noise = RandomBytes(rng, 5000, 256);
  mixed.insert(mixed.end(), noise.begin(), noise.end());
  const auto blocks = vesk::lcw::EncodeBlocks(mixed.data(), mixed.size(), 8192);
  // 54152 bytes (a 49152-byte map plus 5000 of noise) in blocks of 8192 make 7 blocks, the last
  // holding 5000.
  ASSERT_EQ(blocks.size(), (mixed.size() + 8191) / 8192);
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    const std::size_t n = std::min<std::size_t>(8192, mixed.size() - 8192 * b);
    EXPECT_EQ(blocks[b], Encode(mixed.data() + 8192 * b, n)) << b;
  }
  // A zero-length input yields no blocks at all, not one empty block.
  EXPECT_TRUE(vesk::lcw::EncodeBlocks(mixed.data(), 0, 8192).empty());

  Bytes broken(8192), walk, overlap(8192);
  // Runs of four 0xFF broken every fifth byte by a changing value.
  for (std::size_t i = 0; i < broken.size(); ++i) broken[i] = i % 5 == 4 ? i & 0xFF : 0xFF;
  // Byte pairs (a, b) with b below 32, for a rising from 0 until 8192 bytes are filled, which
  // takes a up to 127.
  for (int a = 0; a < 256 && walk.size() < 8192; ++a)
    for (int b = 0; b < 32; ++b) walk.insert(walk.end(), {std::uint8_t(a), std::uint8_t(b)});
  walk.resize(8192);
  // (i * i) % 7 repeats with period 7, so nearly the whole buffer is one long overlapping repeat.
  for (std::size_t i = 0; i < overlap.size(); ++i) overlap[i] = std::uint8_t((i * i) % 7);
  for (const Bytes* data : {&broken, &walk, &overlap}) ExpectRoundTrip(*data, "worst case");
}

TEST(LcwEncode, CompressesRunsAndMaps) {
  Bytes clear(8192, 0xFF);
  EXPECT_LE(Encode(clear.data(), clear.size()).size(), 6u);  // one fill + end

  std::mt19937 rng(7);
  Bytes map = MapLike(rng);
  std::size_t total = 0;
  // The 49152-byte map, encoded as six separate 8192-byte chunks, must take under 16000 bytes in
  // total.
  for (int chunk = 0; chunk < 6; ++chunk) total += Encode(map.data() + chunk * 8192, 8192).size();
  EXPECT_LT(total, 16000u) << "map-like data";

  // A short pattern repeated: three literals and one long overlapping copy.
  Bytes abc;
  for (int k = 0; k < 3000; ++k) abc.push_back("abc"[k % 3]);
  // Literal 0x83 with a, b, c, then 0xFF with count 0x0BB5 = 2997 from position 0, making 3 + 2997
  // = 3000 bytes, then the end command.
  EXPECT_EQ(Encode(abc.data(), abc.size()),
            Bytes({0x83, 'a', 'b', 'c', 0xFF, 0xB5, 0x0B, 0x00, 0x00, 0x80}));

  // Random bytes cost at most one header byte per 63.
  Bytes noise = RandomBytes(rng, 8192, 256);
  // 8192 bytes need 131 literal headers (130 of 63 bytes and one of 2) plus the end byte: 8192 +
  // 132, exactly the bound 8192 + 130 + 2.
  EXPECT_LE(Encode(noise.data(), noise.size()).size(), 8192u + 8192u / 63 + 2);
}

}  // namespace
