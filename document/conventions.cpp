/*
 * Parses and formats the number texts of scenario files. TextNumber reads a leading decimal number
 * after blanks and ignores what follows, giving 0 when it finds no digit. RoundToInt16 and
 * RoundToInt32 round the result and clamp it to the type's range, and HexNumber reads hex digits
 * up to the first other character. DecimalText and the NumberText pair write numbers back, whole
 * values as integers and others with 15 significant digits.
 */
#include "document/conventions.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>

#include "platform/ascii.h"

namespace vesk {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

template <typename Int>
Int RoundAndClamp(double value) {
  // NaN compares false with both limits, so it is mapped to 0 here.
  if (std::isnan(value)) return 0;
  // nearbyint rounds in the current mode, which is round-to-nearest-even.
  double r = std::nearbyint(value);
  // The value is clamped before the cast, because casting a double outside the type's range is
  // undefined behaviour; 40000.0 gives 32767 for int16.
  if (r <= static_cast<double>(std::numeric_limits<Int>::min())) {
    return std::numeric_limits<Int>::min();
  }
  if (r >= static_cast<double>(std::numeric_limits<Int>::max())) {
    return std::numeric_limits<Int>::max();
  }
  return static_cast<Int>(r);
}

}  // namespace

double TextNumber(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && IsAsciiBlank(text[i])) ++i;
  bool negative = false;
  // Only one sign is taken: "+-5" leaves '-' as the next character, finds no digits and gives 0.
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t start = i;
  std::size_t digits = 0;
  while (i < n && IsDigit(text[i])) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && IsDigit(text[i])) ++i, ++digits;
  }
  // A text with no digits gives positive zero, even after a minus sign: "-" gives 0.0.
  if (digits == 0) return 0.0;
  // end stops before an exponent letter that no digit follows, so "12e" and "12e+" both read as
  // 12.
  std::size_t end = i;
  // An exponent counts only when digits follow the letter (and its sign).
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < n && IsDigit(text[j])) {
      while (j < n && IsDigit(text[j])) ++j;
      end = j;
    }
  }
  double value = 0.0;
  const char* first = text.data() + start;
  const char* last = text.data() + end;
  // Whole numbers of up to 15 digits (nearly every number of a scenario) are
  // exact in a double, so they need no general conversion.
  if (digits == end - start && digits <= 15) {
    std::uint64_t whole = 0;
    for (const char* p = first; p != last; ++p)
      whole = whole * 10 + static_cast<unsigned>(*p - '0');
    value = static_cast<double>(whole);
    return negative ? -value : value;
  }
  // The range handed to from_chars starts after the sign, which is applied at the end.
  auto result = std::from_chars(first, last, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: find out which from the exponent.
    std::string_view mantissa_and_exp(first, static_cast<std::size_t>(last - first));
    // The exponent's sign decides the direction: "1e-400" gives 0 and "1e400" gives infinity.
    std::size_t e = mantissa_and_exp.find_first_of("eE");
    bool tiny = e != std::string_view::npos && e + 1 < mantissa_and_exp.size() &&
                mantissa_and_exp[e + 1] == '-';
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  } else if (result.ec != std::errc()) {
    value = 0.0;
  }
  return negative ? -value : value;
}

std::int16_t RoundToInt16(double value) { return RoundAndClamp<std::int16_t>(value); }
std::int32_t RoundToInt32(double value) { return RoundAndClamp<std::int32_t>(value); }

std::uint32_t HexNumber(std::string_view text) {
  std::uint32_t value = 0;
  // TrimView drops surrounding blanks, and reading stops at the first non-hex character: "1Fz3"
  // gives 0x1F, 31, and "0x1F" gives 0 because 'x' stops it.
  for (char c : TrimView(text)) {
    int d;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      d = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      d = c - 'A' + 10;
    } else {
      break;
    }
    // With more than eight digits, the high ones are shifted out: "123456789" gives 0x23456789.
    value = (value << 4) | static_cast<std::uint32_t>(d);  // keeps the low 32 bits
  }
  return value;
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }
std::string ToUpper(std::string_view text) { return AsciiUpper(text); }
std::string ToLower(std::string_view text) { return AsciiLower(text); }

std::string NumberText(long long value) { return std::to_string(value); }

void AppendNumberText(std::string& out, long long value) {
  // Any long long fits in 20 characters with its sign, so 24 is enough.
  char digits[24];
  const auto result = std::to_chars(std::begin(digits), std::end(digits), value);
  out.append(digits, result.ptr);
}

std::string DecimalText(double value) {
  if (std::isnan(value)) return "0";
  // Infinities are written as the number text ±1E+308 rather than as a word.
  if (std::isinf(value)) return value < 0 ? "-1E+308" : "1E+308";
  // -0.0 compares equal to 0.0, so it is also written as "0".
  if (value == 0.0) return "0";
  // Whole values below 1e15 in magnitude are written as integers, so 3.0 gives "3"; others use
  // %.15G, so 1e15 gives "1E+15" and 0.1 gives "0.1".
  if (std::nearbyint(value) == value && std::fabs(value) < 1e15) {
    return NumberText(static_cast<long long>(value));
  }
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.15G", value);
  return buffer;
}

}  // namespace vesk
