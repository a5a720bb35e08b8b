/*
 * Creates and cleans up the editor's temporary files and folders under TempDirectory().
 * MakeTempFile claims a free GPF number by exclusive creation. RemoveLeftoverTempFiles deletes
 * this user's regular files with such names. Private folders pair MakePrivateDirectory with
 * RemovePrivateDirectory.
 */
#include "platform/temp_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "platform/ascii.h"
#include "platform/path_helpers.h"

namespace vesk {

std::string TempDirectory() {
  const char* env = std::getenv("TMPDIR");
  std::string dir = (env && *env) ? std::string(env) : std::string("/tmp");
  std::string::size_type zero = dir.find('\0');
  if (zero != std::string::npos) dir.resize(zero);
  AddBackslash(dir);
  return dir;
}

std::string MakeTempFile() {
  std::string dir = TempDirectory();
  std::random_device rd;
  // Starts at a random number and walks all 65536 in turn, wrapping around: from 0xFFFE it tries
  // FFFE, FFFF, 0000 and so on. EEXIST means the name is taken; any other error ends the search.
  unsigned start = rd() & 0xFFFF;
  for (unsigned i = 0; i < 0x10000; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "GPF%04X.TMP", (start + i) & 0xFFFF);
    std::string path = dir + name;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      return path;
    }
    if (errno != EEXIST) return std::string();
  }
  return std::string();
}

bool IsLeftoverTempName(const std::string& name) {
  if (name.size() != 11) return false;
  const std::string_view n(name);
  return EqualNoCase(n.substr(0, 3), "GPF") && EqualNoCase(n.substr(7), ".TMP");
}

void RemoveLeftoverTempFiles() {
  std::string dir = TempDirectory();
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return;
  DIR* d = ::fdopendir(dfd);
  if (!d) {
    ::close(dfd);
    return;
  }
  uid_t me = ::geteuid();
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (!IsLeftoverTempName(name)) continue;
    struct stat st;
    // AT_SYMLINK_NOFOLLOW examines the entry itself, so a link with a temp-file name is judged as
    // a link and skipped.
    if (::fstatat(dfd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != me) continue;
    ::unlinkat(dfd, name.c_str(), 0);
  }
  ::closedir(d);
}

}  // namespace vesk

namespace vesk {

std::string MakePrivateDirectory() {
  std::string pattern = TempDirectory() + "vesk-XXXXXX";
  // mkdtemp replaces the six X characters and creates the folder with mode 0700.
  if (::mkdtemp(pattern.data()) == nullptr) return std::string();
  return pattern + "/";
}

void RemovePrivateDirectory(const std::string& dir) {
  if (dir.empty()) return;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (const dirent* entry = ::readdir(d)) {
      const std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      struct stat st {};
      const std::string path = dir + name;
      // dir must end in "/", as MakePrivateDirectory returns it. lstat keeps links unfollowed, and
      // any entry left behind makes the final rmdir fail silently.
      if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
    }
    ::closedir(d);
  }
  ::rmdir(dir.c_str());
}

}  // namespace vesk
