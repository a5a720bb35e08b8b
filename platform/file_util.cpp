/*
 * Reads, maps and atomically writes files with POSIX calls. Every write goes through WriteWith:
 * CheckTarget resolves the path, optionally following a final link, and refuses directories,
 * links, special and read-only files. ReplaceWith then fills a hidden sibling temporary file
 * through a callback, gives it the requested or the old file's mode, optionally syncs it, and
 * renames it over the target. Reads retry interrupted calls and treat a short file as failure.
 * MappedFile owns a read-only private mapping released on Close, destruction or move-assignment.
 */
#include "platform/file_util.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>

#include "platform/ascii.h"

namespace vesk {
namespace {

// write may take only part of the buffer, so the loop advances by what it took; EINTR retries, any
// other error fails.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool PreadAll(int fd, char* data, std::size_t size, std::uint64_t offset) {
  while (size > 0) {
    ssize_t n = ::pread(fd, data, size, static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A zero read means the file ended before size bytes were read, e.g. it shrank after fstat,
    // which counts as failure.
    if (n == 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
    offset += static_cast<std::uint64_t>(n);
  }
  return true;
}

std::string DirPartOf(const std::string& path) {
  // Keeps the trailing slash: "a/b.txt" gives "a/", and "b.txt" gives the empty string, which
  // stands for the current folder.
  std::string::size_type slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Creates a uniquely named hidden file in the folder of path: "." + the
// file's name (shortened so the name stays within the system's limit) + a
// random part, created with createMode less the umask. Returns its fd or -1
// with errno set.
int CreateSibling(const std::string& path, std::string& tempPath, mode_t createMode = 0644) {
  const std::string dir = DirPartOf(path);
  std::string base = path.substr(dir.size());
  // 200 bytes, plus the leading dot and the 14-byte ".xxxxxxxx.part" suffix, keep the name at most
  // 215 bytes long.
  if (base.size() > 200) base.resize(200);
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%08x.part", static_cast<unsigned>(rd()));
    tempPath = dir + "." + base + suffix;
    // O_EXCL fails with EEXIST on a name clash instead of reusing a file, and O_NOFOLLOW refuses a
    // link at that name; a clash draws a new random part, for up to 100 tries.
    int fd =
        ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, createMode);
    if (fd >= 0) return fd;
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

// What kind of node a non-regular file is, for messages.
const char* NodeKind(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "a special file";
}

// Follows the links at the last component of path (the folders on the way
// are the system's business). A dangling last link gives the path it names.
bool FollowLinks(const std::string& path, std::string& target, int& err) {
  target = path;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st;
    if (::lstat(target.c_str(), &st) != 0) {
      // A missing name ends the walk successfully, so a new file is created where a dangling link
      // points.
      if (errno == ENOENT) return true;
      err = errno;
      return false;
    }
    if (!S_ISLNK(st.st_mode)) return true;
    // A link's st_size is its target's length, and 255 is tried when it reports 0; the extra byte
    // catches a target that no longer fits, since a result filling the whole buffer is refused.
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
    if (n < 0) {
      err = errno;
      return false;
    }
    if (static_cast<std::size_t>(n) >= link.size()) {
      err = ENAMETOOLONG;
      return false;
    }
    link.resize(static_cast<std::size_t>(n));
    if (link.empty()) {
      err = ENOENT;
      return false;
    }
    // A relative target is joined to the link's own folder, not to the current directory; e.g.
    // "dir/map" pointing to "old/map" becomes "dir/old/map".
    target = link[0] == '/' ? link : DirPartOf(target) + link;
  }
  err = ELOOP;
  return false;
}

// Read-only for the effective user as an editor judges it: the system denies
// write access, or the mode grants it to nobody.
bool IsReadOnlyFor(const std::string& path, const struct stat& st) {
  // A mode with no write bit for anyone counts as read-only even for root, whom the access check
  // would let write.
  if ((st.st_mode & 0222) == 0) return true;
  // AT_EACCESS checks with the effective ids; a failure other than EACCES, such as EROFS, does not
  // count as read-only here.
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

// Writes the temporary file through fill, gives it its mode (and the old
// file's owner where allowed), syncs it and renames it over target. On
// failure the temporary file is removed and err set.
bool ReplaceWith(const std::string& target, const struct stat* old,
                 const AtomicWriteOptions& options, const std::function<bool(int)>& fill,
                 int& err) {
  // A file whose mode is set afterwards starts private, so its new content
  // is never readable by more users than the old file was.
  const bool setMode = options.mode || old;
  std::string tempPath;
  // Without a mode to set afterwards, the 0644 given here, less the umask, is the new file's final
  // mode.
  int fd = CreateSibling(target, tempPath, setMode ? 0600 : 0644);
  if (fd < 0) {
    err = errno;
    return false;
  }
  err = 0;
  // errno is cleared so that a fill failing without setting it is reported as EIO rather than with
  // a stale error.
  errno = 0;
  if (!fill(fd)) err = errno ? errno : EIO;
  if (!err && setMode) {
    // options.mode wins over the old file's permission, set-id and sticky bits; when it is unset,
    // old is non-null, since setMode needed one of the two.
    const unsigned mode = options.mode ? *options.mode : (old->st_mode & 07777);
    if (old && (old->st_uid != ::geteuid() || old->st_gid != ::getegid())) {
      // Keep the owner and group when the system lets us; the group alone
      // when only that is allowed. The mode is set afterwards, as chown
      // clears the set-id bits.
      if (::fchown(fd, old->st_uid, old->st_gid) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), old->st_gid);
    }
    if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) err = errno;
  }
  // The data is synced before the rename, so the name never points at content not yet on disk.
  if (!err && options.durable && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && !err) err = errno;
  if (!err && ::rename(tempPath.c_str(), target.c_str()) != 0) err = errno;
  // On any failure the temporary file is removed and the target stays as it was.
  if (err) {
    ::unlink(tempPath.c_str());
    return false;
  }
  if (!options.durable) return true;
  // Make the rename itself durable; a failure here no longer endangers data.
  const std::string dir = DirPartOf(target);
  int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

// CheckWriteTarget's work, also handing over what stands at the target.
bool CheckTarget(const std::string& path, const AtomicWriteOptions& options, std::string& target,
                 bool& exists, struct stat& st, std::string& why) {
  exists = false;
  target.clear();
  // An empty path reads as ENOENT and a trailing slash as EISDIR, before any system call.
  if (path.empty()) {
    why = std::strerror(ENOENT);
    return false;
  }
  if (path.back() == '/') {
    why = std::strerror(EISDIR);
    return false;
  }
  int err = 0;
  if (options.followLink) {
    if (!FollowLinks(path, target, err)) {
      why = std::strerror(err);
      return false;
    }
  } else {
    target = path;
  }
  // lstat rather than stat, so that with followLink off a link at the path is seen and refused
  // rather than written through.
  if (::lstat(target.c_str(), &st) != 0) {
    if (errno == ENOENT) return true;  // a new file
    why = std::strerror(errno);
    return false;
  }
  exists = true;
  if (S_ISDIR(st.st_mode)) {
    why = std::strerror(EISDIR);
    return false;
  }
  if (S_ISLNK(st.st_mode)) {
    why = "Is a symbolic link";
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    why = std::string("Not a regular file (") + NodeKind(st.st_mode) + ")";
    return false;
  }
  if (IsReadOnlyFor(target, st)) {
    why = std::string(std::strerror(EACCES)) + " (the file is read-only)";
    return false;
  }
  return true;
}

bool WriteWith(const std::string& path, const AtomicWriteOptions& options, std::string* reason,
               const std::function<bool(int)>& fill) {
  std::string target, why;
  bool exists = false;
  struct stat st {};
  if (!CheckTarget(path, options, target, exists, st, why)) {
    if (reason) *reason = why;
    return false;
  }
  int err = 0;
  // st is passed only for an existing file; that is what makes ReplaceWith carry over its mode and
  // owner.
  if (!ReplaceWith(target, exists ? &st : nullptr, options, fill, err)) {
    if (reason) *reason = std::strerror(err);
    return false;
  }
  return true;
}

}  // namespace

std::uint64_t FileSize(const std::string& path) {
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

bool ReadWholeFile(const std::string& path, std::string& out) {
  out.clear();
  // O_NONBLOCK keeps the open from hanging on a FIFO with no writer; the fstat check then refuses
  // anything but a regular file.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (ok) {
    out.resize(static_cast<std::size_t>(st.st_size));
    ok = PreadAll(fd, out.data(), out.size(), 0);
  }
  ::close(fd);
  if (!ok) out.clear();
  return ok;
}

bool ReadFileRange(const std::string& path, std::uint64_t offset, std::size_t size,
                   std::string& out) {
  out.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  // The range must lie wholly in the file; it is tested as size <= length - offset, after offset
  // <= length, so that offset + size cannot overflow.
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            offset <= static_cast<std::uint64_t>(st.st_size) &&
            size <= static_cast<std::uint64_t>(st.st_size) - offset;
  if (ok) {
    out.resize(size);
    ok = PreadAll(fd, out.data(), size, offset);
  }
  ::close(fd);
  if (!ok) out.clear();
  return ok;
}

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
  // An exact match is tried first with lstat, so any existing entry, even a dangling link, is
  // returned without a folder scan.
  if (::lstat(exact.c_str(), &st) == 0) return exact;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return std::string();
  std::string found;
  while (dirent* e = ::readdir(d)) {
    // The first entry equal without regard to ASCII case wins, in the order readdir gives.
    if (EqualNoCase(e->d_name, name)) {
      found = dir + e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

std::string ResolvePathNoCase(const std::string& root, std::string_view relative) {
  // root is joined without a separator, so it must end in "/" or be empty for the current folder.
  std::string path = root;
  std::size_t start = 0;
  // The <= lets the part after the last separator be processed; empty parts from doubled or
  // trailing separators are skipped.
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
      // A slash follows each folder part but not the final one, e.g. root "/g/" and "DATA\map.ini"
      // may give "/g/data/Map.ini".
      if (!last) path += '/';
    }
    start = end + 1;
  }
  return path;
}

bool CheckWriteTarget(const std::string& path, const AtomicWriteOptions& options,
                      std::string* reason, std::string* resolved) {
  std::string target, why;
  bool exists = false;
  struct stat st {};
  const bool ok = CheckTarget(path, options, target, exists, st, why);
  if (!ok && reason) *reason = why;
  if (ok && resolved) *resolved = target;
  return ok;
}

bool WriteFileAtomically(const std::string& path, std::string_view data,
                         const AtomicWriteOptions& options, std::string* reason) {
  // data is captured by reference; the fill runs inside this call, so the view stays valid while
  // it is used.
  return WriteWith(path, options, reason,
                   [&](int fd) { return WriteAll(fd, data.data(), data.size()); });
}

bool WriteFileAtomic(const std::string& path, std::string_view data) {
  AtomicWriteOptions options;
  options.followLink = false;
  return WriteFileAtomically(path, data, options);
}

bool CopyFileAtomic(const std::string& source, const std::string& dest, std::string* reason) {
  AtomicWriteOptions options;
  options.followLink = false;
  return CopyFileAtomically(source, dest, options, reason);
}

bool CopyFileAtomically(const std::string& source, const std::string& dest,
                        const AtomicWriteOptions& options, std::string* reason) {
  int in = ::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st;
  if (in < 0 || ::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (reason) *reason = in < 0 ? std::strerror(errno) : "Not a regular file";
    if (in >= 0) ::close(in);
    return false;
  }
  const bool ok = WriteWith(dest, options, reason, [&](int out) {
    std::string buffer(1 << 20, '\0');
    for (;;) {
      ssize_t n = ::read(in, buffer.data(), buffer.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return false;
      if (n == 0) return true;
      if (!WriteAll(out, buffer.data(), static_cast<std::size_t>(n))) return false;
    }
  });
  ::close(in);
  return ok;
}

MappedFile::~MappedFile() { Close(); }

// A move leaves the source closed, so only one object ever unmaps the region.
MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(other.data_), size_(other.size_), open_(other.open_) {
  other.data_ = nullptr;
  other.size_ = 0;
  other.open_ = false;
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    Close();
    data_ = other.data_;
    size_ = other.size_;
    open_ = other.open_;
    other.data_ = nullptr;
    other.size_ = 0;
    other.open_ = false;
  }
  return *this;
}

bool MappedFile::Open(const std::string& path) {
  Close();
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  size_ = static_cast<std::size_t>(st.st_size);
  // mmap refuses a zero length, so an empty file opens with data_ null and size 0.
  if (size_ > 0) {
    void* p = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
    if (p == MAP_FAILED) {
      ::close(fd);
      size_ = 0;
      return false;
    }
    // The mapping stays valid after the descriptor is closed below.
    data_ = static_cast<const std::uint8_t*>(p);
  }
  ::close(fd);
  open_ = true;
  return true;
}

void MappedFile::Close() {
  if (data_) ::munmap(const_cast<std::uint8_t*>(data_), size_);
  data_ = nullptr;
  size_ = 0;
  open_ = false;
}

}  // namespace vesk
