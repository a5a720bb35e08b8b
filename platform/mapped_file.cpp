/*
 * Maps a whole input file read-only and private once OpenInputFile has vetted it, then closes the
 * descriptor at once, since the mapping outlives it. Close unmaps, and the destructor and both
 * moves go through it; a moved-from object is left closed.
 */
#include "platform/mapped_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/read_file.h"

namespace vesk {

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

bool MappedFile::Open(const std::string& path, std::string* error) {
  Close();
  const OpenedInput in = OpenInputFile(path);
  if (!in.Ok()) {
    if (error) *error = in.error;
    return false;
  }
  size_ = static_cast<std::size_t>(in.size);
  // An empty file skips mmap, which refuses a zero length, but still counts as open with a null
  // Data.
  if (size_ > 0) {
    void* p = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, in.fd, 0);
    if (p == MAP_FAILED) {
      if (error) *error = std::strerror(errno);
      ::close(in.fd);
      size_ = 0;
      return false;
    }
    data_ = static_cast<const std::uint8_t*>(p);
  }
  ::close(in.fd);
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
