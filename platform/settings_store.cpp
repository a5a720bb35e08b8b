/*
 * Implements the registry-style store over one settings file. Each call loads the whole file into
 * SettingsData through LoadStoreFile, and each change writes all of it back through SaveStoreFile,
 * so no key data lives between calls. The object keeps only the file path and openKeys_, which
 * maps each issued handle to the key path it names. The four root handles are never stored;
 * RootName resolves them. OpenOrCreate serves both open calls. The editor's string helpers are
 * built on the store calls, each opening, using and closing its own handle.
 */
#include "platform/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "platform/editor_dir.h"
#include "platform/safe_write.h"

namespace vesk {
namespace {

constexpr char kStoreFolder[] = "vesk";
constexpr char kStoreFile[] = "settings.conf";
// Far beyond anything the editor stores; a bigger file is not ours.
constexpr std::size_t kMaxStoreBytes = 4u << 20;

// Null for every handle that is not one of the four roots, so callers also use it as a root test.
const char* RootName(RegHandle root) {
  switch (root) {
    case HKEY_CLASSES_ROOT:
      return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER:
      return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE:
      return "HKEY_LOCAL_MACHINE";
    case HKEY_USERS:
      return "HKEY_USERS";
    default:
      return nullptr;
  }
}

// Reads the store. A missing file is an empty, writable store; a file that
// cannot be read or parsed, or anything but a regular file in its place,
// gives an empty store and kRegCorrupt. Never waits: the file is opened
// without blocking, so a FIFO there is refused rather than waited on.
RegStatus LoadStoreFile(const std::string& path, SettingsData& data) {
  data = SettingsData{};
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  // ENOTDIR means some part of the path is not a folder; like ENOENT, it counts as no store yet.
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? kRegSuccess : kRegCorrupt;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return kRegCorrupt;
  }
  std::string text;
  char buf[8192];
  bool ok = true;
  for (;;) {
    // Reads in 8 KiB pieces and retries on EINTR. A read error or a total beyond kMaxStoreBytes (4
    // << 20, i.e. 4194304 bytes) marks the load failed, and a 0-byte read ends the loop.
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || text.size() + static_cast<std::size_t>(n) > kMaxStoreBytes) ok = false;
    if (n <= 0 || !ok) break;
    text.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (!ok || !ParseSettingsText(text, data)) return kRegCorrupt;
  return kRegSuccess;
}

// Creates `dir` and its missing parents (mode 0700).
bool MakeDirectories(const std::string& dir) {
  // Recurses up to the first existing ancestor, then creates downward; an existing non-folder
  // fails. Example: with only "/h/u" present, "/h/u/.config/vesk" first makes "/h/u/.config".
  // EEXIST is accepted for a folder created in between.
  if (dir.empty()) return true;
  struct stat st;
  if (::stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  std::string::size_type slash = dir.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !MakeDirectories(dir.substr(0, slash))) {
    return false;
  }
  return ::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

// Replaces the file with the text of `data`: readers see the old file or the
// new one, never a part of either.
RegStatus SaveStoreFile(std::string path, const SettingsData& data) {
  // A store file that is a link (say, into a dotfiles folder) is replaced at
  // its target, so the link survives.
  if (char* target = ::realpath(path.c_str(), nullptr)) {
    // realpath succeeds only for an existing path, so a first save keeps the given path.
    path = target;
    std::free(target);
  }
  std::string::size_type slash = path.find_last_of('/');
  // A bare file name is saved in the current folder.
  std::string dir = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
  if (!MakeDirectories(dir)) return kRegIoFailed;
  SafeWriteOptions options(LinkAtTarget::kWriteThrough);
  options.mode = 0600;
  return WriteFileSafely(path, FormatSettingsText(data), options) ? kRegSuccess : kRegIoFailed;
}

}  // namespace

std::string SettingsStorePath() {
  std::string dir;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // A relative or unset XDG_CONFIG_HOME is ignored.
  if (xdg && xdg[0] == '/') {
    dir = xdg;
  } else {
    dir = HomeDirectory() + "/.config";
  }
  if (dir.back() != '/') dir += '/';
  return dir + kStoreFolder + '/' + kStoreFile;
}

bool SettingsStore::HandlePath(RegHandle handle, std::string& path) const {
  if (const char* root = RootName(handle)) {
    path = root;
    return true;
  }
  auto it = openKeys_.find(handle);
  if (it == openKeys_.end()) return false;
  path = it->second;
  return true;
}

RegHandle SettingsStore::NewHandle(const std::string& path) {
  while (nextHandle_ == 0 || RootName(nextHandle_) || openKeys_.count(nextHandle_)) ++nextHandle_;
  RegHandle h = nextHandle_++;
  openKeys_[h] = path;
  return h;
}

RegStatus SettingsStore::Load(SettingsData& data) const { return LoadStoreFile(Path(), data); }

RegStatus SettingsStore::Save(const SettingsData& data) const {
  return SaveStoreFile(Path(), data);
}

RegStatus SettingsStore::OpenOrCreate(RegHandle parent, const std::string& path, RegHandle& handle,
                                      bool create) {
  handle = 0;
  std::string base, rel, full;
  if (!HandlePath(parent, base)) return kRegInvalidHandle;
  // An empty path, or one made only of "\", names the parent itself.
  if (path.find_first_not_of('\\') == std::string::npos) {
    full = base;
  } else {
    if (!NormalizeKeyPath(path, rel)) return kRegInvalidParameter;
    full = base + '\\' + rel;
  }
  SettingsData data;
  RegStatus status = Load(data);
  // A found key's handle takes its stored spelling. The parent itself always opens, even when it
  // is a root or a key absent from the file, and even after a failed load.
  if (const SettingsKey* key = data.FindKey(full); key || full == base) {
    handle = NewHandle(key ? key->path : full);
    return kRegSuccess;
  }
  if (!create) return kRegNotFound;
  // Creating is refused while the file is unreadable or malformed, so it is never overwritten
  // then.
  if (status != kRegSuccess) return status;
  data.CreateKey(full);
  status = Save(data);
  if (status == kRegSuccess) handle = NewHandle(full);
  return status;
}

RegStatus SettingsStore::RegOpenKey(RegHandle parent, const std::string& path, RegHandle& handle) {
  return OpenOrCreate(parent, path, handle, false);
}

RegStatus SettingsStore::RegCreateKey(RegHandle parent, const std::string& path,
                                      RegHandle& handle) {
  return OpenOrCreate(parent, path, handle, true);
}

RegStatus SettingsStore::RegQueryValueEx(RegHandle handle, const std::string& name,
                                         std::uint32_t* type, std::uint8_t* data,
                                         std::uint32_t* size) const {
  std::string path;
  if (!HandlePath(handle, path)) return kRegInvalidHandle;
  if (data && !size) return kRegInvalidParameter;
  SettingsData store;
  // The load status is ignored here, so an unreadable file simply yields kRegNotFound.
  Load(store);
  const SettingsKey* key = store.FindKey(path);
  const SettingsValue* value = key ? SettingsData::FindValue(*key, name) : nullptr;
  if (!value) return kRegNotFound;
  auto needed = static_cast<std::uint32_t>(value->data.size());
  if (type) *type = value->type;
  if (data) {
    // Example: a 5-byte value with a capacity of 3 sets size to 5 and returns kRegMoreData without
    // copying, so the caller can retry with 5 bytes.
    std::uint32_t capacity = *size;
    *size = needed;
    if (capacity < needed) return kRegMoreData;
    std::memcpy(data, value->data.data(), needed);
  } else if (size) {
    *size = needed;
  }
  return kRegSuccess;
}

RegStatus SettingsStore::RegSetValueEx(RegHandle handle, const std::string& name,
                                       std::uint32_t type, const std::uint8_t* data,
                                       std::uint32_t size) {
  std::string path;
  if (!HandlePath(handle, path)) return kRegInvalidHandle;
  if (!data && size > 0) return kRegInvalidParameter;
  SettingsData store;
  if (RegStatus status = Load(store); status != kRegSuccess) return status;
  SettingsKey* key = store.FindKey(path);
  // A handle may name a key the file does not hold, such as a root or a key gone since it was
  // opened, so the key is created here.
  if (!key) key = &store.CreateKey(path);
  SettingsData::SetValue(*key, name, type,
                         std::string_view(reinterpret_cast<const char*>(data), size));
  return Save(store);
}

RegStatus SettingsStore::RegCloseKey(RegHandle handle) {
  // Roots are never in openKeys_, so closing one always succeeds.
  if (RootName(handle)) return kRegSuccess;
  return openKeys_.erase(handle) ? kRegSuccess : kRegInvalidHandle;
}

bool SettingsStore::OpenRegKey(RegHandle root, const std::string& keyPath, RegHandle& handle) {
  return RegOpenKey(root, keyPath, handle) == kRegSuccess;
}

bool SettingsStore::CreateRegKey(RegHandle root, const std::string& keyPath,
                                 const std::string& subPath, RegHandle& handle) {
  handle = 0;
  if (keyPath.empty()) return false;
  // Example: keyPath "A" with subPath "\B" gives "A\B"; an empty subPath gives just "A".
  std::string sub = !subPath.empty() && subPath[0] == '\\' ? subPath.substr(1) : subPath;
  std::string full = sub.empty() ? keyPath : keyPath + '\\' + sub;
  return RegCreateKey(root, full, handle) == kRegSuccess;
}

bool SettingsStore::QueryRegString(RegHandle handle, const std::string& valueName,
                                   std::string& text) const {
  text.clear();
  std::uint32_t type = REG_NONE, size = 0;
  // The first call learns only the type and size. The second fetches the bytes, and it checks the
  // type again because each call rereads the file, which may have changed in between.
  if (RegQueryValueEx(handle, valueName, &type, nullptr, &size) != kRegSuccess) return false;
  if (type != REG_SZ) return false;
  // One byte beyond size is allocated. strnlen is bounded by the size the second call returned, so
  // the text stops at the first NUL or after that many bytes. Example: "abc" stored with its NUL
  // has size 4 and gives "abc".
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(size) + 1, ' ');
  if (RegQueryValueEx(handle, valueName, &type, buffer.data(), &size) != kRegSuccess ||
      type != REG_SZ) {
    return false;
  }
  const char* chars = reinterpret_cast<const char*>(buffer.data());
  text.assign(chars, ::strnlen(chars, size));
  return true;
}

bool SettingsStore::SetRegString(RegHandle handle, const std::string& valueName,
                                 const std::string& text) {
  if (handle == 0) return false;
  // The + 1 includes the NUL that c_str provides, so "abc" is stored as 4 bytes.
  return RegSetValueEx(handle, valueName, REG_SZ,
                       reinterpret_cast<const std::uint8_t*>(text.c_str()),
                       static_cast<std::uint32_t>(text.size() + 1)) == kRegSuccess;
}

bool SettingsStore::CloseRegKey(RegHandle handle) { return RegCloseKey(handle) == kRegSuccess; }

std::string SettingsStore::ReadRegString(RegHandle root, const std::string& keyPath,
                                         const std::string& valueName) {
  std::string text;
  RegHandle handle = 0;
  // After a successful open, the handle is closed on every path, so reads leave no handle open.
  if (!OpenRegKey(root, keyPath, handle)) return text;
  if (!QueryRegString(handle, valueName, text)) text.clear();
  CloseRegKey(handle);
  return text;
}

void SettingsStore::WriteRegString(const std::string& keyPath, const std::string& valueName,
                                   const std::string& text) {
  RegHandle handle = 0;
  if (!CreateRegKey(HKEY_LOCAL_MACHINE, keyPath, "", handle)) return;
  SetRegString(handle, valueName, text);
  CloseRegKey(handle);
}

}  // namespace vesk
