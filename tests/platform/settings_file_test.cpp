#include "platform/settings_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace vesk {
namespace {

std::string AllBytes() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  return bytes;
}

TEST(SettingsText, RoundTripsEveryByteNameAndType) {
  SettingsData data;
  SettingsKey& key = data.CreateKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenvik");
  SettingsData::SetValue(key, "RApath", REG_SZ, std::string("/games/ra\0", 10));
  SettingsData::SetValue(key, "Blob", REG_BINARY, AllBytes());
  SettingsData::SetValue(key, "a=b\\c", REG_EXPAND_SZ, "%HOME%");
  SettingsData::SetValue(key, ";looks like a comment", 12345, "");
  SettingsData::SetValue(key, "[looks like a key", REG_DWORD, std::string("\x01\0\0\0", 4));
  SettingsData::SetValue(key, "", REG_MULTI_SZ, std::string("a\0b\0\0", 5));
  SettingsData::SetValue(key, "trailing blanks", REG_SZ, std::string("/x/  \0", 6));
  data.CreateKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\Empty leaf");

  std::string text = FormatSettingsText(data);
  EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenvik]\nRApath=REG_SZ:/games/ra\\0\n"),
            std::string::npos)
      << text;
  // A parent that holds nothing is implied by its children and not written.
  EXPECT_EQ(text.find("[HKEY_LOCAL_MACHINE\\SOFTWARE]"), std::string::npos) << text;

  SettingsData back;
  ASSERT_TRUE(ParseSettingsText(text, back)) << text;
  EXPECT_EQ(FormatSettingsText(back), text);
  ASSERT_NE(back.FindKey("HKEY_LOCAL_MACHINE\\SOFTWARE"), nullptr);
  ASSERT_NE(back.FindKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\Empty leaf"), nullptr);
  const SettingsKey* readKey = back.FindKey("hkey_local_machine\\software\\brenvik");
  ASSERT_NE(readKey, nullptr);
  ASSERT_EQ(readKey->values.size(), key.values.size());
  for (std::size_t i = 0; i < key.values.size(); ++i) {
    EXPECT_EQ(readKey->values[i].name, key.values[i].name);
    EXPECT_EQ(readKey->values[i].type, key.values[i].type) << key.values[i].name;
    EXPECT_EQ(readKey->values[i].data, key.values[i].data) << key.values[i].name;
  }
}

TEST(SettingsText, ReadsHandWrittenFiles) {
  const char text[] =
      "; comment\r\n"
      "# another\n"
      "\n"
      "[HKEY_LOCAL_MACHINE\\\\SOFTWARE\\Brenvik\\]\r\n"
      "RApath=REG_SZ:/home/me/R\xC3\xA9\\x41\n"
      "[hkey_local_machine\\software\\brenvik]\n"
      "rapath=2:%HOME%\n"
      "Path=REG_SZ:/opt/vesk/";  // no final line end
  SettingsData data;
  ASSERT_TRUE(ParseSettingsText(text, data));
  const SettingsKey* key = data.FindKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\BRENVIK");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->path, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenvik");
  // The same key twice is one key; the later value wins and keeps the first name's case.
  ASSERT_EQ(key->values.size(), 2u);
  const SettingsValue* value = SettingsData::FindValue(*key, "RAPATH");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->name, "RApath");
  EXPECT_EQ(value->type, REG_EXPAND_SZ);
  EXPECT_EQ(value->data, "%HOME%");
  EXPECT_EQ(SettingsData::FindValue(*key, "Path")->data, "/opt/vesk/");
}

// A hostile file of many values in one key reads in linear time: 80,000
// values took tens of seconds when every line searched the key's list.
TEST(SettingsText, ReadsEightyThousandValuesQuickly) {
  constexpr int kValues = 80000;
  std::string text = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenvik]\n";
  for (int i = 0; i < kValues; ++i) text += "Value" + std::to_string(i) + "=REG_SZ:x\\0\n";
  text += "VALUE17=REG_SZ:again\\0\n";  // a repeated name still replaces in place
  const auto start = std::chrono::steady_clock::now();
  SettingsData data;
  ASSERT_TRUE(ParseSettingsText(text, data));
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(took.count(), 10.0);
  const SettingsKey* key = data.FindKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenvik");
  ASSERT_NE(key, nullptr);
  ASSERT_EQ(key->values.size(), static_cast<std::size_t>(kValues));
  EXPECT_EQ(key->values[17].name, "Value17");
  EXPECT_EQ(key->values[17].data, std::string("again\0", 6));
  EXPECT_EQ(key->values.back().name, "Value79999");
}

TEST(SettingsText, RejectsMalformedTextsWhole) {
  const char* cases[] = {
      "RApath=REG_SZ:x\n",            // value before any key
      "[K]\nRApath\n",                // no "="
      "[K]\nRApath=REG_SZ\n",         // no type separator
      "[K]\nRApath=REG_TEXT:x\n",     // unknown type
      "[K]\nRApath=99999999999:x\n",  // type out of range
      "[K]\nRApath=:x\n",             // empty type
      "[K]\nRApath=REG_SZ:a\\qb\n",   // unknown escape
      "[K]\nRApath=REG_SZ:a\\x4\n",   // cut hex escape
      "[K]\nRApath=REG_SZ:a\\xG0\n",  // bad hex digit
      "[K]\nRApath=REG_SZ:a\\\n",     // escape at the end
      "[K]\nRApath=REG_SZ:a\tb\n",    // raw control byte
      "[K] junk\n",                   // text after the key
      "[]\n",                         // no levels
      "[\\\\]\n",                     // only separators
      "[K\n",                         // unclosed
      "[K]\nok=REG_SZ:x\nbroken\n",   // a bad line late in the file
  };
  for (const char* text : cases) {
    SettingsData data;
    data.CreateKey("LEFTOVER");
    EXPECT_FALSE(ParseSettingsText(text, data)) << text;
    EXPECT_TRUE(data.keys.empty()) << text;
  }
  SettingsData data;
  EXPECT_FALSE(ParseSettingsText(std::string_view("[K]\nv=REG_SZ:\0", 14), data));  // raw NUL
}

TEST(SettingsText, NormalizesKeyPaths) {
  std::string out;
  EXPECT_TRUE(NormalizeKeyPath("\\SOFTWARE\\\\Brenvik\\", out));
  EXPECT_EQ(out, "SOFTWARE\\Brenvik");
  EXPECT_FALSE(NormalizeKeyPath("", out));
  EXPECT_FALSE(NormalizeKeyPath("\\\\", out));
  EXPECT_FALSE(NormalizeKeyPath("A\nB", out));
}

}  // namespace
}  // namespace vesk
