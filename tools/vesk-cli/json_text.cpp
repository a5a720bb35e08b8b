/*
 * Turns text into JSON string literals and writes indented JSON through JsonWriter. The writer's
 * depth_, first_ and afterKey_ decide where commas, line breaks and indentation go. Every value
 * method calls BeforeValue first, and the caller must balance each Begin with its End. For
 * example, BeginObject, Key("a"), Number(1LL), EndObject gives "{", a newline, two blanks, "a": 1,
 * a newline and "}".
 */
#include "tools/vesk-cli/json_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace vesk::cli {
namespace {

// Length of the valid UTF-8 sequence starting at s[i], or 0 when there is none.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  std::size_t length;
  // The lead byte narrows the second byte's range. E0 80 80 is refused because 80 is below A0, and
  // C0 or C1 never start a sequence.
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    if (b0 == 0xE0) lo = 0xA0;  // no overlong forms
    if (b0 == 0xED) hi = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    if (b0 == 0xF0) lo = 0x90;  // no overlong forms
    if (b0 == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  // A sequence cut off by the end of s counts as invalid, so each of its bytes is escaped on its
  // own.
  if (i + length > s.size()) return 0;
  if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

void AppendEscape(std::string& out, unsigned char c) {
  static const char kHex[] = "0123456789abcdef";
  out += "\\u00";
  out += kHex[c >> 4];
  out += kHex[c & 0xF];
}

}  // namespace

std::string JsonString(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out += '"';
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      switch (c) {
        case '"':
          out += "\\\"";
          break;
        case '\\':
          out += "\\\\";
          break;
        case '\b':
          out += "\\b";
          break;
        case '\f':
          out += "\\f";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        default:
          // DEL (0x7F) is escaped along with the other control characters.
          if (c < 0x20 || c == 0x7F) {
            AppendEscape(out, c);
          } else {
            out += static_cast<char>(c);
          }
      }
      ++i;
      continue;
    }
    const std::size_t length = Utf8Length(s, i);
    // An invalid byte is escaped alone and scanning resumes at the next byte, so a bad lead byte
    // does not swallow valid bytes after it.
    if (length == 0) {
      AppendEscape(out, c);
      ++i;
    } else {
      out.append(s.substr(i, length));
      i += length;
    }
  }
  out += '"';
  return out;
}

void JsonWriter::NewLine() {
  text_ += '\n';
  // Each nesting level indents by two blanks.
  text_.append(static_cast<std::size_t>(2 * depth_), ' ');
}

void JsonWriter::BeforeValue() {
  // A value right after a key stays on the key's line, without a comma.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  // At depth 0 nothing precedes a value. Inside a container every element after the first gets a
  // comma, and each element goes on its own line.
  if (depth_ > 0) {
    if (!first_) text_ += ',';
    NewLine();
  }
  first_ = false;
}

void JsonWriter::BeginObject() {
  BeforeValue();
  text_ += '{';
  ++depth_;
  first_ = true;
}

void JsonWriter::EndObject() {
  --depth_;
  // An empty object stays "{}" on one line because first_ is still true.
  if (!first_) NewLine();
  text_ += '}';
  first_ = false;
}

void JsonWriter::BeginArray() {
  BeforeValue();
  text_ += '[';
  ++depth_;
  first_ = true;
}

void JsonWriter::EndArray() {
  --depth_;
  if (!first_) NewLine();
  text_ += ']';
  first_ = false;
}

void JsonWriter::Key(std::string_view key) {
  BeforeValue();
  text_ += JsonString(key);
  text_ += ": ";
  // The key itself took the comma and line break, so the value that follows must skip them.
  afterKey_ = true;
}

void JsonWriter::String(std::string_view value) {
  BeforeValue();
  text_ += JsonString(value);
}

void JsonWriter::Number(long long value) {
  BeforeValue();
  text_ += std::to_string(value);
}

void JsonWriter::Number(double value) {
  BeforeValue();
  if (!std::isfinite(value)) {
    text_ += "null";
    return;
  }
  // Integral values below 1e15 are printed as integers, so 3.0 becomes "3". Other values get
  // to_chars' shortest round-trip form.
  if (value == std::trunc(value) && std::fabs(value) < 1e15) {
    text_ += std::to_string(static_cast<long long>(value));
    return;
  }
  std::array<char, 64> buf{};
  auto result = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  text_.append(buf.data(), result.ptr);
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  text_ += value ? "true" : "false";
}

void JsonWriter::Null() {
  BeforeValue();
  text_ += "null";
}

}  // namespace vesk::cli
