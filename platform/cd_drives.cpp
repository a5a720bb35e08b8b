/*
 * Finds CD-ROM roots by reading the kernel's mounts table whole and keeping the mount points of
 * iso9660 and udf entries, with their octal escapes undone and a slash appended.
 */
#include "platform/cd_drives.h"

#include <fstream>
#include <sstream>

#include "platform/ascii.h"
#include "platform/text_lines.h"

namespace vesk {
namespace {

// Mount points escape blanks, tabs, newlines and backslashes as \ooo.
std::string Unescape(std::string_view field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    // Only a backslash followed by three octal digits is decoded, the first digit at most 3 so the
    // value fits a byte; e.g. \040 gives 32, a space. Any other backslash is kept as it is.
    if (field[i] == '\\' && i + 3 < field.size()) {
      char a = field[i + 1], b = field[i + 2], c = field[i + 3];
      if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && c >= '0' && c <= '7') {
        out += static_cast<char>((a - '0') * 64 + (b - '0') * 8 + (c - '0'));
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

}  // namespace

std::vector<std::string> ParseCdRomMounts(std::string_view mounts) {
  std::vector<std::string> roots;
  for (const std::string_view line : SplitLines(mounts)) {
    std::vector<std::string_view> fields;
    std::size_t f = 0;
    // Only the first three blank-separated fields are split out: device, mount point and type.
    while (f < line.size() && fields.size() < 3) {
      while (f < line.size() && IsAsciiBlank(line[f])) ++f;
      std::size_t g = f;
      while (g < line.size() && !IsAsciiBlank(line[g])) ++g;
      if (g > f) fields.push_back(line.substr(f, g - f));
      f = g;
    }
    // Lines with fewer than three fields, such as blank ones, are skipped.
    if (fields.size() < 3) continue;
    if (fields[2] != "iso9660" && fields[2] != "udf") continue;
    std::string root = Unescape(fields[1]);
    if (root.empty() || root.find('\0') != std::string::npos) continue;
    if (root.back() != '/') root += '/';
    roots.push_back(root);
  }
  return roots;
}

std::vector<std::string> CdRomRoots() {
  std::ifstream in("/proc/self/mounts", std::ios::binary);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  return ParseCdRomMounts(text.str());
}

}  // namespace vesk
