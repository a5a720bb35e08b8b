// A read-only memory map of a whole input file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vesk {

// The file is opened as OpenInputFile opens (never waiting, regular files
// only). Empty files map to an empty view.
class MappedFile {
 public:
  MappedFile() = default;
  explicit MappedFile(const std::string& path) { Open(path); }
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;

  // False when the file is missing, not a regular file or cannot be mapped;
  // error (when given) receives OpenInputFile's text or the system's.
  bool Open(const std::string& path, std::string* error = nullptr);
  void Close();
  bool IsOpen() const { return open_; }
  const std::uint8_t* Data() const { return data_; }
  std::size_t Size() const { return size_; }

 private:
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  bool open_ = false;
};

}  // namespace vesk
