// MemorySHP: one sprite frame read from a file in two bulk reads (header and
// frame table, then the frame's data), or from bytes in memory.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "error_report.h"
#include "sprite_frame.h"
#include "vesk.h"

namespace vesk::gfx {

namespace {

// Closes the descriptor on every return path, including an exception thrown while building the
// frame. A negative value means there is nothing to close, and copying is deleted so two handles
// never close one descriptor.
class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads up to size bytes at offset; returns how many were read (fewer at the
// end of the file or on an error).
std::size_t ReadAt(int fd, std::uint8_t* buffer, std::size_t size, off_t offset) {
  std::size_t done = 0;
  // pread may return fewer bytes than asked, so the loop resumes at offset + done. EINTR is
  // retried, while end of file (0) or any other error stops the loop, so the caller must check the
  // count.
  while (done < size) {
    const ssize_t n = ::pread(fd, buffer + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

VeskString FromFile(const char* fileName, std::int32_t fileOffset, std::int32_t frameNumber,
                    void* description, std::int32_t padRows) {
  // A null name becomes -1 and so takes the same error report. O_NONBLOCK keeps open from waiting
  // on a FIFO, which S_ISREG then rejects.
  FileHandle file(fileName != nullptr ? ::open(fileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1);
  struct stat info;
  if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    ReportIoError(fileName);
    return nullptr;
  }
  // A negative offset gives null without any I/O error report.
  if (fileOffset < 0) return nullptr;
  const off_t base = fileOffset;

  std::uint8_t table[kMaxTableBytes];
  // One read takes the header and as much of the frame table as fits. It may stop short at the end
  // of the file, which is why both size checks use got.
  const std::size_t got = ReadAt(file.get(), table, sizeof table, base);
  if (got < kSpriteHeaderSize) return nullptr;
  const SpriteHeader header = ReadSpriteHeader(table);
  if (!Decodable(header) || got < TableEnd(header)) return nullptr;
  const long offset = FrameDataOffset(table + kSpriteHeaderSize, header, frameNumber);
  if (offset < 0) return nullptr;

  const off_t start = base + offset;
  // This check keeps st_size - start positive, so the size_t cast below cannot wrap.
  if (start >= info.st_size) return nullptr;
  // The window is capped at what remains in the file. For example, with a stream window of 10,000
  // bytes and 4,000 left, only 4,000 are read, and BuildFrame still accepts the frame if they fill
  // it.
  const std::size_t window =
      std::min<std::size_t>(StreamWindow(header), static_cast<std::size_t>(info.st_size - start));
  std::vector<std::uint8_t> stream(window);
  const std::size_t n = ReadAt(file.get(), stream.data(), window, start);
  return BuildFrame(header, stream.data(), n, description, padRows);
}

VeskString FromBytes(const std::uint8_t* data, std::size_t size, std::int32_t frameNumber,
                     void* description, std::int32_t padRows) {
  if (data == nullptr || size < kSpriteHeaderSize) return nullptr;
  const SpriteHeader header = ReadSpriteHeader(data);
  if (!Decodable(header) || size < TableEnd(header)) return nullptr;
  const long offset = FrameDataOffset(data + kSpriteHeaderSize, header, frameNumber);
  // The offset must point inside the given bytes; it counts from the header's start, like in the
  // file.
  if (offset < 0 || static_cast<std::size_t>(offset) >= size) return nullptr;
  const std::size_t available = size - static_cast<std::size_t>(offset);
  return BuildFrame(header, data + offset, std::min(available, StreamWindow(header)), description,
                    padRows);
}

}  // namespace

}  // namespace vesk::gfx

extern "C" {

VESK_API VeskString MemorySHP(const char* fileName, int32_t fileOffset, int32_t frameNumber,
                              int32_t /*reserved1*/, int32_t /*reserved2*/, int32_t /*reserved3*/,
                              int32_t /*reserved4*/, void* description, int32_t padRows) {
  // Any exception, such as an allocation failure, becomes null instead of crossing the C boundary.
  try {
    return vesk::gfx::FromFile(fileName, fileOffset, frameNumber, description, padRows);
  } catch (...) {
    return nullptr;
  }
}

VESK_API VeskString VeskMemorySHPFromBytes(const void* data, size_t size, int32_t frameNumber,
                                           void* description, int32_t padRows) {
  try {
    return vesk::gfx::FromBytes(static_cast<const std::uint8_t*>(data), size, frameNumber,
                                description, padRows);
  } catch (...) {
    return nullptr;
  }
}

}  // extern "C"
