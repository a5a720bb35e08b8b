// Building JSON text: string escaping and a small writer for nested objects
// and arrays.
#pragma once

#include <string>
#include <string_view>

namespace vesk::cli {

// s as a JSON string literal, quotes included. Valid UTF-8 passes through;
// '"', '\\' and control characters are escaped, and every byte that is not
// part of a valid UTF-8 sequence becomes \u00XX (the byte as a code point).
std::string JsonString(std::string_view s);

// Writes one JSON value with two-blank indentation. Members and elements are
// separated automatically; the caller opens and closes what it nests.
class JsonWriter {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // The key of the next member of the object being written.
  void Key(std::string_view key);
  void String(std::string_view value);
  void Number(long long value);
  void Number(double value);  // a non-finite value is written as null
  void Bool(bool value);
  void Null();

  const std::string& Text() const { return text_; }

 private:
  void BeforeValue();
  void NewLine();

  std::string text_;
  int depth_ = 0;
  bool first_ = true;      // nothing written yet at the current depth
  bool afterKey_ = false;  // a key was written; its value follows on the same line
};

}  // namespace vesk::cli
