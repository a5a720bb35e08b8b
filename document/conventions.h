// Number and text conventions of the scenario files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vesk {

// The number of a text: its leading decimal number (optional blanks, sign,
// digits, fraction, exponent), 0 when it has none.
double TextNumber(std::string_view text);

// Whole numbers: rounded to the nearest integer, ties to even, then clamped
// to the type's range.
std::int16_t RoundToInt16(double value);
std::int32_t RoundToInt32(double value);

// Hexadecimal digits from the start of the trimmed text, stopping at the
// first character that is not one; no digits give 0.
std::uint32_t HexNumber(std::string_view text);

// Owned copies of the ASCII rules of platform/ascii.h (TrimView, AsciiUpper,
// AsciiLower), for the many callers that keep the result.
std::string Trim(std::string_view text);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

// Decimal text of a number as the writer writes it: no leading blank, a
// minus sign for negative values.
std::string NumberText(long long value);
// NumberText appended to out, without a string of its own.
void AppendNumberText(std::string& out, long long value);

// Decimal text of any number: whole values (below 1E+15) without a fraction,
// others with up to 15 significant digits ("12.5", "1.5E+20"); infinities
// are written as the largest magnitude the format shows, NaN as "0". The
// text reads back to the same number through TextNumber, up to 15 digits.
std::string DecimalText(double value);

}  // namespace vesk
