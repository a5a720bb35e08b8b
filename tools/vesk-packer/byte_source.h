// Random-access byte sources for reading archives without loading them whole:
// a file, bytes in memory, a window of another source, a file inside a CD
// image (iso_source.h). Every read is checked against the source's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vesk::packer {

class ByteSource {
 public:
  explicit ByteSource(std::string name) : name_(std::move(name)) {}
  virtual ~ByteSource() = default;
  ByteSource(const ByteSource&) = delete;
  ByteSource& operator=(const ByteSource&) = delete;

  // The name used in messages (a path, or "image.iso:MAIN.MIX").
  const std::string& Name() const { return name_; }
  virtual std::uint64_t Size() const = 0;
  // Reads n bytes at offset into out; false (out unspecified) when the range
  // does not lie inside the source or the read fails.
  bool ReadAt(std::uint64_t offset, void* out, std::size_t n);

 protected:
  virtual bool DoRead(std::uint64_t offset, void* out, std::size_t n) = 0;

 private:
  std::string name_;
};

class FileSource final : public ByteSource {
 public:
  // Opens path as platform/read_file.h's OpenInputFile opens (never waiting,
  // regular files only); IsOpen() says whether that worked and OpenError()
  // why not.
  explicit FileSource(const std::string& path);
  ~FileSource() override;
  bool IsOpen() const { return fd_ >= 0; }
  const std::string& OpenError() const { return openError_; }
  std::uint64_t Size() const override { return size_; }

 private:
  bool DoRead(std::uint64_t offset, void* out, std::size_t n) override;
  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::string openError_;
};

class MemorySource final : public ByteSource {
 public:
  // The bytes are borrowed: they must outlive the source.
  MemorySource(std::string name, const std::uint8_t* data, std::size_t size)
      : ByteSource(std::move(name)), data_(data), size_(size) {}
  std::uint64_t Size() const override { return size_; }

 private:
  bool DoRead(std::uint64_t offset, void* out, std::size_t n) override;
  const std::uint8_t* data_;
  std::size_t size_;
};

// size bytes of parent from base on, clipped to the parent's end.
class SliceSource final : public ByteSource {
 public:
  SliceSource(std::string name, ByteSource& parent, std::uint64_t base, std::uint64_t size);
  std::uint64_t Size() const override { return size_; }

 private:
  bool DoRead(std::uint64_t offset, void* out, std::size_t n) override;
  ByteSource& parent_;
  std::uint64_t base_;
  std::uint64_t size_;
};

// Reads size bytes at offset into a vector; false when they are not there.
// progress, when given, is called with the bytes done so far after each
// chunk of a large range.
bool ReadRange(ByteSource& source, std::uint64_t offset, std::uint64_t size,
               std::vector<std::uint8_t>& out,
               void (*progress)(void* context, std::uint64_t done, std::uint64_t total) = nullptr,
               void* context = nullptr);

}  // namespace vesk::packer
