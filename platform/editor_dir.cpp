#include "platform/editor_dir.h"

#include <pwd.h>
#include <sys/stat.h>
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

namespace {

std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace

EditorDirectoryChoice ChooseEditorDirectory(const char* veskHome, const std::string& packerDir,
                                            bool packerDirHasPack, const std::string& programDir) {
  if (veskHome && *veskHome) return {WithSlash(veskHome), EditorDirectoryOrigin::kVeskHome};
  if (packerDirHasPack && !packerDir.empty())
    return {WithSlash(packerDir), EditorDirectoryOrigin::kPackerData};
  return {WithSlash(programDir), EditorDirectoryOrigin::kProgram};
}

std::string PackerDataDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string base = xdg && *xdg ? std::string(xdg) : HomeDirectory() + "/.local/share";
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base + "/vesk/";
}

EditorDirectoryChoice CurrentEditorDirectory() {
  const std::string packer = PackerDataDirectory();
  struct stat st {};
  const bool hasPack =
      ::stat((packer + kDataPackName).c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
  return ChooseEditorDirectory(std::getenv(kEditorDirEnv), packer, hasPack, ProgramDirectory());
}

std::string EditorDirectory() { return CurrentEditorDirectory().dir; }

std::string DataPackLogLine(const EditorDirectoryChoice& choice) {
  const char* from = choice.origin == EditorDirectoryOrigin::kVeskHome     ? "from VESK_HOME"
                     : choice.origin == EditorDirectoryOrigin::kPackerData ? "made by vesk-packer"
                                                                           : "beside the program";
  return std::string("Data pack: ") + choice.dir + kDataPackName + " (" + from + ")";
}

std::string ProgramFilesDirectory() {
  const char* env = std::getenv(kEditorDirEnv);
  if (env && *env) return WithSlash(env);
  return ProgramDirectory();
}

std::string GraphicsLibraryPath() { return ProgramFilesDirectory() + kGraphicsLibrary; }

std::string DecoderProgramPath() { return ProgramFilesDirectory() + kDecoderProgram; }

}  // namespace vesk
