/*
 * Works out where the editor finds its data pack, its program files and its user guide. The Choose
 * functions hold the rules and work only on facts passed in. The functions without arguments
 * gather those facts from this process (VESK_HOME, the packer folder, the executable's own folder,
 * and whether the data pack or the graphics library in them is a non-empty regular file) and then
 * apply the rules.
 */
#include "platform/editor_dir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/vesk_constants.h"
#include "vesk_build_info.h"

namespace vesk {

std::string ProgramDirectory() {
  std::vector<char> buf(4096);
  // readlink does not terminate the buffer, so one byte is held back and the returned length
  // builds the string; a failure falls back to the current directory.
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
    // An empty HOME counts as unset, and the password entry is used only when it holds a non-empty
    // directory string.
    home = user && user->pw_dir && *user->pw_dir ? user->pw_dir : ".";
  }
  // Trailing slashes are stripped, but a lone "/" stays the root.
  std::string dir(home);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

namespace {

std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

bool IsNonEmptyFile(const std::string& path) {
  struct stat st {};
  // stat follows symbolic links, so a link to a non-empty regular file also counts; an empty file
  // counts as absent.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

constexpr char kUserGuideName[] = "vesk-guide.html";

}  // namespace

InstalledLayout InstalledPaths() {
  return {VESK_INSTALLED_PROGRAM_FILES, VESK_INSTALLED_DATA, VESK_INSTALLED_GUIDE};
}

std::string BesideProgram(const std::string& programDir, const char* relative) {
  const std::filesystem::path joined = std::filesystem::path(WithSlash(programDir)) / relative;
  // lexically_normal folds e.g. "/opt/vesk/bin/../share/vesk" into "/opt/vesk/share/vesk" without
  // touching the disk, so the result does not depend on the folder existing.
  return WithSlash(joined.lexically_normal().string());
}

EditorDirectoryChoice ChooseEditorDirectory(const char* veskHome, const std::string& packerDir,
                                            bool packerDirHasPack, const std::string& programDir,
                                            bool programDirHasPack) {
  if (veskHome && *veskHome) return {WithSlash(veskHome), EditorDirectoryOrigin::kVeskHome};
  if (packerDirHasPack && !packerDir.empty())
    return {WithSlash(packerDir), EditorDirectoryOrigin::kPackerData};
  if (programDirHasPack) return {WithSlash(programDir), EditorDirectoryOrigin::kProgram};
  return {BesideProgram(programDir, InstalledPaths().data), EditorDirectoryOrigin::kInstalled};
}

std::string ChooseProgramFilesDirectory(const char* veskHome, const std::string& programDir,
                                        bool programDirHasLibrary) {
  if (veskHome && *veskHome) return WithSlash(veskHome);
  if (programDirHasLibrary) return WithSlash(programDir);
  return BesideProgram(programDir, InstalledPaths().programFiles);
}

std::string ChooseUserGuidePath(const char* veskHome, const std::string& programDir,
                                bool programDirHasLibrary) {
  if ((veskHome && *veskHome) || programDirHasLibrary)
    return ChooseProgramFilesDirectory(veskHome, programDir, programDirHasLibrary) + kUserGuideName;
  // With a guide folder of "../share/doc/vesk" and a program in /usr/bin/, this gives
  // /usr/share/doc/vesk/vesk-guide.html.
  return BesideProgram(programDir, InstalledPaths().guide) + kUserGuideName;
}

std::string PackerDataDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // An empty XDG_DATA_HOME counts as unset; trailing slashes are then stripped so that exactly one
  // separates the base from "vesk/".
  std::string base = xdg && *xdg ? std::string(xdg) : HomeDirectory() + "/.local/share";
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base + "/vesk/";
}

EditorDirectoryChoice CurrentEditorDirectory() {
  const std::string packer = PackerDataDirectory();
  const std::string program = ProgramDirectory();
  // The pack is looked for in both candidate folders before the rule runs, even when VESK_HOME
  // will win.
  return ChooseEditorDirectory(std::getenv(kEditorDirEnv), packer,
                               IsNonEmptyFile(packer + kDataPackName), program,
                               IsNonEmptyFile(program + kDataPackName));
}

std::string EditorDirectory() { return CurrentEditorDirectory().dir; }

std::string DataPackLogLine(const EditorDirectoryChoice& choice) {
  // kProgram, the one origin left, reads "beside the program".
  const char* from = choice.origin == EditorDirectoryOrigin::kVeskHome     ? "from VESK_HOME"
                     : choice.origin == EditorDirectoryOrigin::kPackerData ? "made by vesk-packer"
                     : choice.origin == EditorDirectoryOrigin::kInstalled  ? "installed"
                                                                           : "beside the program";
  return std::string("Data pack: ") + choice.dir + kDataPackName + " (" + from + ")";
}

std::string ProgramFilesDirectory() {
  const std::string program = ProgramDirectory();
  // Whether the program's folder counts is judged by the graphics library beside it, not by the
  // data pack.
  return ChooseProgramFilesDirectory(std::getenv(kEditorDirEnv), program,
                                     IsNonEmptyFile(program + kGraphicsLibrary));
}

std::string UserGuidePath() {
  const std::string program = ProgramDirectory();
  return ChooseUserGuidePath(std::getenv(kEditorDirEnv), program,
                             IsNonEmptyFile(program + kGraphicsLibrary));
}

std::string GraphicsLibraryPath() { return ProgramFilesDirectory() + kGraphicsLibrary; }

std::string DecoderProgramPath() { return ProgramFilesDirectory() + kDecoderProgram; }

}  // namespace vesk
