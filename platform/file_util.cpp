#include "platform/file_util.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "platform/ascii.h"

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

bool PreadAll(int fd, char* data, std::size_t size, std::uint64_t offset) {
  while (size > 0) {
    ssize_t n = ::pread(fd, data, size, static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
    offset += static_cast<std::uint64_t>(n);
  }
  return true;
}

// Creates a uniquely named hidden file beside path; returns its fd or -1.
int CreateSibling(const std::string& path, std::string& tempPath) {
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".part%08x", static_cast<unsigned>(rd()));
    tempPath = path + suffix;
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) return fd;
    if (errno != EEXIST) return -1;
  }
  return -1;
}

bool Commit(int fd, const std::string& tempPath, const std::string& path, bool ok) {
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(tempPath.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) ::unlink(tempPath.c_str());
  return ok;
}

}  // namespace

std::uint64_t FileSize(const std::string& path) {
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

bool ReadWholeFile(const std::string& path, std::string& out) {
  out.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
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
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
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

bool WriteFileAtomically(const std::string& path, std::string_view data,
                         const AtomicWriteOptions& options, std::string* reason) {
  auto fail = [&](int err) {
    if (reason) *reason = std::strerror(err);
    return false;
  };
  if (path.empty()) return fail(ENOENT);
  std::string target = path;
  struct stat st {};
  if (options.followLink && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    std::error_code ec;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(path, ec);
    if (ec) return fail(ec.value());
    target = resolved.string();
  }
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) return fail(EISDIR);

  std::string tempPath;
  int fd = CreateSibling(target, tempPath);
  if (fd < 0) return fail(errno);
  int err = 0;
  if (!WriteAll(fd, data.data(), data.size())) err = errno ? errno : EIO;
  unsigned mode = options.mode ? *options.mode : (exists ? (st.st_mode & 07777) : 0);
  if (!err && (options.mode || exists) && ::fchmod(fd, static_cast<mode_t>(mode)) != 0) err = errno;
  if (!err && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && !err) err = errno;
  if (!err && ::rename(tempPath.c_str(), target.c_str()) != 0) err = errno;
  if (err) {
    ::unlink(tempPath.c_str());
    return fail(err);
  }
  // Make the rename itself durable; a failure here no longer endangers data.
  std::string::size_type slash = target.find_last_of('/');
  std::string dir = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

bool WriteFileAtomic(const std::string& path, std::string_view data) {
  AtomicWriteOptions options;
  options.followLink = false;
  return WriteFileAtomically(path, data, options);
}

bool CopyFileAtomic(const std::string& source, const std::string& dest) {
  int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  std::string tempPath;
  int out = CreateSibling(dest, tempPath);
  if (out < 0) {
    ::close(in);
    return false;
  }
  std::string buffer(1 << 20, '\0');
  bool ok = true;
  for (;;) {
    ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    if (!WriteAll(out, buffer.data(), static_cast<std::size_t>(n))) {
      ok = false;
      break;
    }
  }
  ::close(in);
  return Commit(out, tempPath, dest, ok);
}

MappedFile::~MappedFile() { Close(); }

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
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  size_ = static_cast<std::size_t>(st.st_size);
  if (size_ > 0) {
    void* p = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
    if (p == MAP_FAILED) {
      ::close(fd);
      size_ = 0;
      return false;
    }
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
