/*
 * Converts between record bytes and UTF-16 display text. Bytes map one-to-one to characters
 * through the 0x80..0x9F table and identity elsewhere. Encoding joins surrogate pairs, turns line
 * breaks into CR LF in line mode, and writes unmappable characters as UTF-8.
 */
#include "shell/settings_text.h"

#include <array>
#include <cstdint>

namespace vesk {
namespace {

// Code page 1252, bytes 0x80..0x9F; the undefined five map to themselves.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Only 0x80..0x9F go through the table; every other byte is its own code point.
char16_t CharOfByte(unsigned char b) {
  return (b >= 0x80 && b <= 0x9F) ? kHigh[b - 0x80] : static_cast<char16_t>(b);
}

// The byte of a character, or -1 when code page 1252 has none.
int ByteOfChar(char32_t c) {
  // ASCII and 0xA0..0xFF map to themselves. The rest are searched linearly in the 32-entry table.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == c) return 0x80 + i;
  return -1;
}

// Callers pass only characters with no single byte, all at least 0x80. U+0100 gives 0xC4 0x80. The
// last line adds the low six bits for every length.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  }
  out += static_cast<char>(0x80 | (c & 0x3F));
}

bool IsLineBreak(char32_t c) { return c == u'\n' || c == 0x2028 || c == 0x2029; }

std::string Encode(std::u16string_view text, bool lines) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // A high surrogate followed by a low one is joined. D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    // In line mode each of the three break characters becomes CR LF, never a byte of its own.
    if (lines && IsLineBreak(c)) {
      out += "\r\n";
      continue;
    }
    const int b = ByteOfChar(c);
    if (b >= 0)
      out += static_cast<char>(b);
    else
      AppendUtf8(out, c);
  }
  return out;
}

}  // namespace

// One character per byte, so the length is kept.
std::u16string DisplayText(std::string_view recordText) {
  std::u16string out;
  out.reserve(recordText.size());
  for (char ch : recordText) out += CharOfByte(static_cast<unsigned char>(ch));
  return out;
}

std::string RecordText(std::u16string_view displayText) { return Encode(displayText, false); }

// "a\r\nb\rc" gives "a\nb\nc". A lone LF byte passes through as LF.
std::u16string DisplayLines(std::string_view recordText) {
  std::u16string out;
  out.reserve(recordText.size());
  for (std::size_t i = 0; i < recordText.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(recordText[i]);
    if (b == '\r') {
      out += u'\n';
      if (i + 1 < recordText.size() && recordText[i + 1] == '\n') ++i;
    } else {
      out += CharOfByte(b);
    }
  }
  return out;
}

std::string RecordLines(std::u16string_view displayText) { return Encode(displayText, true); }

}  // namespace vesk
