/*
 * Opens input files without blocking and checks their type on the open descriptor. The read
 * helpers build on OpenInputFile, read by offset through PreadAll and close the descriptor
 * themselves.
 */
#include "platform/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vesk {
namespace {

const char* NodeKind(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}

}  // namespace

OpenedInput OpenInputFile(const std::string& path) {
  OpenedInput in;
  // An empty path is reported as missing with the system's ENOENT text, without calling open.
  if (path.empty()) {
    in.missing = true;
    in.error = std::strerror(ENOENT);
    return in;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    in.missing = errno == ENOENT;
    in.error = std::strerror(errno);
    return in;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    in.error = std::strerror(errno);
    ::close(fd);
    return in;
  }
  if (!S_ISREG(st.st_mode)) {
    in.error = std::string("not a regular file (") + NodeKind(st.st_mode) + ")";
    ::close(fd);
    return in;
  }
  in.fd = fd;
  // The size is read only once, here; a file that shrinks later makes PreadAll fail rather than
  // return fewer bytes.
  in.size = static_cast<std::uint64_t>(st.st_size);
  return in;
}

bool PreadAll(int fd, void* data, std::size_t size, std::uint64_t offset) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    ssize_t n = ::pread(fd, p, size, static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A pread result of 0 means the file ended before size bytes arrived.
    if (n == 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
    offset += static_cast<std::uint64_t>(n);
  }
  return true;
}

std::uint64_t FileSize(const std::string& path) {
  struct stat st;
  // Any failure and any non-regular file read as 0, so 0 cannot tell an empty file from a missing
  // one.
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

bool ReadWholeFile(const std::string& path, std::string& out, std::string* error, bool* missing) {
  out.clear();
  OpenedInput in = OpenInputFile(path);
  if (missing) *missing = in.missing;
  if (!in.Ok()) {
    if (error) *error = in.error;
    return false;
  }
  out.resize(static_cast<std::size_t>(in.size));
  // Clearing errno lets a short file, where PreadAll fails without setting errno, be told apart
  // from a read error.
  errno = 0;
  const bool ok = PreadAll(in.fd, out.data(), out.size(), 0);
  if (!ok && error) *error = errno ? std::strerror(errno) : "the file ended early";
  ::close(in.fd);
  if (!ok) out.clear();
  return ok;
}

bool ReadFileRange(const std::string& path, std::uint64_t offset, std::size_t size,
                   std::string& out) {
  out.clear();
  OpenedInput in = OpenInputFile(path);
  if (!in.Ok()) return false;
  // The check is written as size <= in.size - offset so the sum cannot overflow. With size 10 and
  // offset 6 in a 15-byte file, 10 > 9, so the read is refused.
  bool ok = offset <= in.size && size <= in.size - offset;
  if (ok) {
    out.resize(size);
    ok = PreadAll(in.fd, out.data(), size, offset);
  }
  ::close(in.fd);
  if (!ok) out.clear();
  return ok;
}

}  // namespace vesk
