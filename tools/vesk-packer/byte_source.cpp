/*
 * ReadAt is the one place a range is checked against the source's size, so each DoRead may assume
 * its range lies inside. FileSource reads the file with pread, MemorySource copies from borrowed
 * bytes, and SliceSource shifts the offset by its base and reads through its parent's ReadAt, so
 * the range is checked again against the parent. ReadRange builds on ReadAt to fill a vector, in
 * chunks when progress is wanted.
 */
#include "tools/vesk-packer/byte_source.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/read_file.h"

namespace vesk::packer {

bool ByteSource::ReadAt(std::uint64_t offset, void* out, std::size_t n) {
  const std::uint64_t size = Size();
  // Written as n > size - offset so offset + n cannot overflow; for size 8, offset 6 and n 3 the
  // read is refused.
  if (offset > size || n > size - offset) return false;
  // An empty read succeeds without calling DoRead, even at offset == size.
  if (n == 0) return true;
  return DoRead(offset, out, n);
}

FileSource::FileSource(const std::string& path) : ByteSource(path) {
  OpenedInput input = OpenInputFile(path);
  fd_ = input.fd;
  size_ = input.size;
  openError_ = std::move(input.error);
}

FileSource::~FileSource() {
  if (fd_ >= 0) ::close(fd_);
}

bool FileSource::DoRead(std::uint64_t offset, void* out, std::size_t n) {
  if (fd_ < 0) return false;
  auto* p = static_cast<std::uint8_t*>(out);
  while (n > 0) {
    // pread leaves the file position alone; a short read loops for the rest.
    const ssize_t got = ::pread(fd_, p, n, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    // A zero return means the file ended before n bytes were read, so the read fails.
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
  // The slice is clipped to the parent's end: with a parent of 100 bytes, base 90 and size 50
  // gives 10, and a base at or past 100 gives an empty slice.
  if (base < total) size_ = size < total - base ? size : total - base;
}

bool SliceSource::DoRead(std::uint64_t offset, void* out, std::size_t n) {
  return parent_.ReadAt(base_ + offset, out, n);
}

bool ReadRange(ByteSource& source, std::uint64_t offset, std::uint64_t size,
               std::vector<std::uint8_t>& out,
               void (*progress)(void*, std::uint64_t, std::uint64_t), void* context) {
  if (offset > source.Size() || size > source.Size() - offset) return false;
  out.resize(static_cast<std::size_t>(size));
  constexpr std::uint64_t kChunk = 1 << 20;
  for (std::uint64_t done = 0; done < size;) {
    // Without progress the whole range is one read; with progress 2.5 MiB takes three reads and
    // three calls.
    const std::uint64_t n = progress ? std::min(kChunk, size - done) : size - done;
    if (!source.ReadAt(offset + done, out.data() + done, static_cast<std::size_t>(n))) return false;
    done += n;
    if (progress) progress(context, done, size);
  }
  return true;
}

}  // namespace vesk::packer
