#include "tools/vesk-packer/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vesk::packer {

bool ByteSource::ReadAt(std::uint64_t offset, void* out, std::size_t n) {
  const std::uint64_t size = Size();
  if (offset > size || n > size - offset) return false;
  if (n == 0) return true;
  return DoRead(offset, out, n);
}

FileSource::FileSource(const std::string& path) : ByteSource(path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return;
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    return;
  }
  size_ = static_cast<std::uint64_t>(st.st_size);
}

FileSource::~FileSource() {
  if (fd_ >= 0) ::close(fd_);
}

bool FileSource::DoRead(std::uint64_t offset, void* out, std::size_t n) {
  if (fd_ < 0) return false;
  auto* p = static_cast<std::uint8_t*>(out);
  while (n > 0) {
    const ssize_t got = ::pread(fd_, p, n, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    p += got;
    n -= static_cast<std::size_t>(got);
    offset += static_cast<std::uint64_t>(got);
  }
  return true;
}

bool MemorySource::DoRead(std::uint64_t offset, void* out, std::size_t n) {
  std::memcpy(out, data_ + offset, n);
  return true;
}

SliceSource::SliceSource(std::string name, ByteSource& parent, std::uint64_t base,
                         std::uint64_t size)
    : ByteSource(std::move(name)), parent_(parent), base_(base), size_(0) {
  const std::uint64_t total = parent.Size();
  if (base < total) size_ = size < total - base ? size : total - base;
}

bool SliceSource::DoRead(std::uint64_t offset, void* out, std::size_t n) {
  return parent_.ReadAt(base_ + offset, out, n);
}

bool ReadRange(ByteSource& source, std::uint64_t offset, std::uint64_t size,
               std::vector<std::uint8_t>& out) {
  if (offset > source.Size() || size > source.Size() - offset) return false;
  out.resize(static_cast<std::size_t>(size));
  return source.ReadAt(offset, out.data(), out.size());
}

bool CopyRangeToFile(ByteSource& source, std::uint64_t offset, std::uint64_t size,
                     const std::string& path, std::string& error,
                     void (*progress)(void*, std::uint64_t, std::uint64_t), void* context) {
  if (offset > source.Size() || size > source.Size() - offset) {
    error = source.Name() + ": the file ends before the member does";
    return false;
  }
  const std::string temp = path + ".part";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  std::vector<std::uint8_t> chunk(1 << 20);
  std::uint64_t done = 0;
  bool ok = true;
  while (done < size) {
    const std::size_t n =
        static_cast<std::size_t>(size - done < chunk.size() ? size - done : chunk.size());
    if (!source.ReadAt(offset + done, chunk.data(), n)) {
      error = source.Name() + ": read error";
      ok = false;
      break;
    }
    if (std::fwrite(chunk.data(), 1, n, f) != n) {
      error = "cannot write " + path + ": " + std::strerror(errno);
      ok = false;
      break;
    }
    done += n;
    if (progress) progress(context, done, size);
  }
  if (std::fclose(f) != 0 && ok) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    ok = false;
  }
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    ok = false;
  }
  if (!ok) std::remove(temp.c_str());
  return ok;
}

}  // namespace vesk::packer
