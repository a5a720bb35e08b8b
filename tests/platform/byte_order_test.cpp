/*
 * Checks the little-endian byte helpers. Load and Store work on raw pointers, Read works on a span
 * and gives an empty optional when the bytes do not fit, and Append grows a vector. Writing values
 * and then reading them back from the same offsets must return the same values.
 */
#include "platform/byte_order.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace vesk {
namespace {

TEST(ByteOrder, ReadsLowByteFirst) {
  const std::array<std::uint8_t, 5> b = {0x01, 0x82, 0x03, 0xF4, 0x55};
  // Starting from bytes 01 82 03, the lowest address holds the lowest byte: 16 bits give 0x8201
  // and 24 bits give 0x038201.
  EXPECT_EQ(LoadLe16(b.data()), 0x8201u);
  EXPECT_EQ(LoadLe24(b.data()), 0x038201u);
  EXPECT_EQ(LoadLe32(b.data()), 0xF4038201u);  // top bit set: no sign extension
  // Offset 1 reads bytes 82 03 F4 55, the last four of the five.
  EXPECT_EQ(ReadLe32(b, 1), 0x55F40382u);
}

TEST(ByteOrder, ChecksTheSpanBeforeReading) {
  const std::array<std::uint8_t, 4> b = {1, 2, 3, 4};
  struct Case {
    std::size_t at;
    bool le16, le24, le32;
  } cases[] = {
      {0, true, true, true},    {1, true, true, false},
      {2, true, false, false},  {3, false, false, false},
      {4, false, false, false}, {static_cast<std::size_t>(-1), false, false, false},
  };
  // With four bytes, a read of width w fits only when at + w <= 4. The largest size_t offset
  // checks that adding the width does not wrap the bound.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    EXPECT_EQ(ReadLe16(b, c.at).has_value(), c.le16);
    EXPECT_EQ(ReadLe24(b, c.at).has_value(), c.le24);
    EXPECT_EQ(ReadLe32(b, c.at).has_value(), c.le32);
  }
  // An empty span holds no bytes, so even offset 0 fails.
  EXPECT_FALSE(ReadLe16(std::span<const std::uint8_t>(), 0));
}

TEST(ByteOrder, WritesWhatItReads) {
  std::vector<std::uint8_t> out;
  // The nine expected bytes come from appends of 2, 3 and 4 bytes, each written low byte first.
  AppendLe16(out, 0x12345678);  // only the low bytes go out
  AppendLe24(out, 0xABCDEF);
  AppendLe32(out, 0xDEADBEEF);
  EXPECT_EQ(out, (std::vector<std::uint8_t>{0x78, 0x56, 0xEF, 0xCD, 0xAB, 0xEF, 0xBE, 0xAD, 0xDE}));
  // The stores overwrite exactly the three slots the appends laid down, at offsets 0, 2 and 5.
  StoreLe16(out.data(), 0xBEEF);
  StoreLe24(out.data() + 2, 0x010203);
  StoreLe32(out.data() + 5, 0xCAFEF00D);
  EXPECT_EQ(LoadLe16(out.data()), 0xBEEFu);
  EXPECT_EQ(LoadLe24(out.data() + 2), 0x010203u);
  EXPECT_EQ(LoadLe32(out.data() + 5), 0xCAFEF00Du);
}

}  // namespace
}  // namespace vesk
