#include "platform/editor_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/vesk_constants.h"

namespace vesk {

std::string ProgramDirectory() {
  std::vector<char> buf(4096);
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return "./";
  std::string path(buf.data(), static_cast<size_t>(n));
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return "./";
  return path.substr(0, slash + 1);
}

std::string HomeDirectory() {
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* user = ::getpwuid(::getuid());
    home = user && user->pw_dir && *user->pw_dir ? user->pw_dir : ".";
  }
  std::string dir(home);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

std::string EditorDirectory() {
  const char* env = std::getenv(kEditorDirEnv);
  if (env && *env) {
    std::string dir(env);
    if (dir.back() != '/') dir += '/';
    return dir;
  }
  return ProgramDirectory();
}

}  // namespace vesk
