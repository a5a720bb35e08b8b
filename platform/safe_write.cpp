#include "platform/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>

#include "platform/read_file.h"

namespace vesk {
namespace {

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

std::string DirPartOf(const std::string& path) {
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
  if (base.size() > 200) base.resize(200);
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%08x.part", static_cast<unsigned>(rd()));
    tempPath = dir + "." + base + suffix;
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

// Whether the writer may follow the link that lstat described at path: the
// user's own link or root's, or one in a folder that is not sticky. In a
// sticky folder (a shared one such as /tmp) anyone may plant a link, and
// following it would write wherever its maker chose with the user's rights.
bool MayFollowLink(const std::string& path, const struct stat& link) {
  if (link.st_uid == ::geteuid() || link.st_uid == 0) return true;
  const std::string dir = DirPartOf(path);
  struct stat folder;
  if (::stat(dir.empty() ? "." : dir.c_str(), &folder) != 0) return false;
  return (folder.st_mode & S_ISVTX) == 0;
}

// Follows the links at the last component of path (the folders on the way
// are the system's business). A dangling last link gives the path it names.
// False with the reason when a link cannot be read or may not be followed.
bool FollowLinks(const std::string& path, std::string& target, std::string& why) {
  target = path;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st;
    if (::lstat(target.c_str(), &st) != 0) {
      if (errno == ENOENT) return true;
      why = std::strerror(errno);
      return false;
    }
    if (!S_ISLNK(st.st_mode)) return true;
    if (!MayFollowLink(target, st)) {
      why = "Refused to follow the symbolic link " + target +
            ": another user made it in a shared folder";
      return false;
    }
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
    if (n < 0) {
      why = std::strerror(errno);
      return false;
    }
    if (static_cast<std::size_t>(n) >= link.size()) {
      why = std::strerror(ENAMETOOLONG);
      return false;
    }
    link.resize(static_cast<std::size_t>(n));
    if (link.empty()) {
      why = std::strerror(ENOENT);
      return false;
    }
    target = link[0] == '/' ? link : DirPartOf(target) + link;
  }
  why = std::strerror(ELOOP);
  return false;
}

// Read-only for the effective user as an editor judges it: the system denies
// write access, or the mode grants it to nobody.
bool IsReadOnlyFor(const std::string& path, const struct stat& st) {
  if ((st.st_mode & 0222) == 0) return true;
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

// Writes the temporary file through fill, gives it its mode (and the old
// file's owner where allowed), syncs it and renames it over target. On
// failure the temporary file is removed and err set.
bool ReplaceWith(const std::string& target, const struct stat* old, const SafeWriteOptions& options,
                 const std::function<bool(int)>& fill, int& err) {
  // A file whose mode is set afterwards starts private, so its new content
  // is never readable by more users than the old file was.
  const bool setMode = options.mode || old;
  std::string tempPath;
  int fd = CreateSibling(target, tempPath, setMode ? 0600 : 0644);
  if (fd < 0) {
    err = errno;
    return false;
  }
  err = 0;
  errno = 0;
  if (!fill(fd)) err = errno ? errno : EIO;
  if (!err && setMode) {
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
  if (!err && options.durable && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && !err) err = errno;
  if (!err && ::rename(tempPath.c_str(), target.c_str()) != 0) err = errno;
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
bool CheckTarget(const std::string& path, const SafeWriteOptions& options, std::string& target,
                 bool& exists, struct stat& st, std::string& why) {
  exists = false;
  target.clear();
  if (path.empty()) {
    why = std::strerror(ENOENT);
    return false;
  }
  if (path.back() == '/') {
    why = std::strerror(EISDIR);
    return false;
  }
  if (options.link == LinkAtTarget::kWriteThrough) {
    if (!FollowLinks(path, target, why)) return false;
  } else {
    target = path;
  }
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

bool WriteWith(const std::string& path, const SafeWriteOptions& options, std::string* reason,
               const std::function<bool(int)>& fill) {
  std::string target, why;
  bool exists = false;
  struct stat st {};
  if (!CheckTarget(path, options, target, exists, st, why)) {
    if (reason) *reason = why;
    return false;
  }
  int err = 0;
  if (!ReplaceWith(target, exists ? &st : nullptr, options, fill, err)) {
    if (reason) *reason = std::strerror(err);
    return false;
  }
  return true;
}

}  // namespace

bool CheckWriteTarget(const std::string& path, const SafeWriteOptions& options, std::string* reason,
                      std::string* resolved) {
  std::string target, why;
  bool exists = false;
  struct stat st {};
  const bool ok = CheckTarget(path, options, target, exists, st, why);
  if (!ok && reason) *reason = why;
  if (ok && resolved) *resolved = target;
  return ok;
}

bool WriteFileSafely(const std::string& path, std::string_view data,
                     const SafeWriteOptions& options, std::string* reason) {
  return WriteWith(path, options, reason,
                   [&](int fd) { return WriteAll(fd, data.data(), data.size()); });
}

bool CopyFileSafely(const std::string& source, const std::string& dest,
                    const SafeWriteOptions& options, std::string* reason) {
  const OpenedInput opened = OpenInputFile(source);
  if (!opened.Ok()) {
    if (reason) *reason = opened.error;
    return false;
  }
  const int in = opened.fd;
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

}  // namespace vesk
