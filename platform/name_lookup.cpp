/*
 * Finds files by name without regard to ASCII case. FindFileNoCase tries the exact spelling with
 * lstat, then scans the folder for the first entry that matches. ResolvePathNoCase repeats that
 * for each component, building on the path found so far.
 */
#include "platform/name_lookup.h"

#include <dirent.h>
#include <sys/stat.h>

#include "platform/ascii.h"

namespace vesk {

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

std::string FindFileNoCase(const std::string& dir, const std::string& name) {
  if (!IsPlainFileName(name)) return std::string();
  std::string exact = dir + name;
  struct stat st;
  // lstat is used, so a dangling link with the exact name still counts as found.
  if (::lstat(exact.c_str(), &st) == 0) return exact;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return std::string();
  std::string found;
  while (dirent* e = ::readdir(d)) {
    if (EqualNoCase(e->d_name, name)) {
      found = dir + e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

std::string ResolvePathNoCase(const std::string& root, std::string_view relative) {
  std::string path = root;
  std::size_t start = 0;
  // The <= lets a final empty part run: "a/b/" splits into "a", "b" and "", the last one skipped,
  // and an empty relative path leaves root unchanged.
  while (start <= relative.size()) {
    std::size_t end = relative.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = relative.size();
    std::string_view part = relative.substr(start, end - start);
    bool last = end == relative.size();
    if (!part.empty()) {
      if (!IsPlainFileName(part)) return std::string();
      std::string found = FindFileNoCase(path, std::string(part));
      if (found.empty()) return std::string();
      path = found;
      if (!last) path += '/';
    }
    start = end + 1;
  }
  return path;
}

}  // namespace vesk
