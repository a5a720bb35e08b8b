// File helpers for the game's files: sizes that never fail, whole-file reads,
// file names matched without regard to case, atomic writes and read-only maps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

// Length of a regular file; 0 when the path is missing, is not a regular file
// (a directory counts as 0) or cannot be asked.
std::uint64_t FileSize(const std::string& path);

// Reads a whole file in one go. False (and out emptied) when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& out);

// Reads size bytes at offset. False when the file is shorter or unreadable.
bool ReadFileRange(const std::string& path, std::uint64_t offset, std::size_t size,
                   std::string& out);

// True for a name that can only mean a file inside one directory: not empty,
// not "." or "..", without "/", "\" or NUL.
bool IsPlainFileName(std::string_view name);

// The path of the entry of dir whose name equals name without regard to ASCII
// case; the exact spelling wins over other spellings. dir ends in "/". Empty
// when there is none or name is not a plain file name.
std::string FindFileNoCase(const std::string& dir, const std::string& name);

// Resolves relative (components separated by "/" or "\") below root (ending
// in "/"), each component matched without regard to case. An empty relative
// path gives root itself. Empty when a component is missing, is ".." or "."
// or is otherwise not a plain file name.
std::string ResolvePathNoCase(const std::string& root, std::string_view relative);

// How WriteFileAtomically treats what is already at the path.
struct AtomicWriteOptions {
  // A symbolic link at the path: true replaces the file it names and keeps
  // the link; false replaces the link itself.
  bool followLink = true;
  // When set, the file gets exactly this mode. Otherwise an existing file
  // keeps its mode and a new one gets 0644 less the umask.
  std::optional<unsigned> mode;
};

// Replaces the file at path with data so that readers see the old file or
// the new one, never a part of either: a temporary file beside the target,
// synced, renamed over it, then the directory synced. On failure the old
// file is untouched, no temporary file is left, and reason (when given)
// receives the system's description of the failure.
bool WriteFileAtomically(const std::string& path, std::string_view data,
                         const AtomicWriteOptions& options = {}, std::string* reason = nullptr);

// WriteFileAtomically that replaces a link at the path instead of writing
// through it: for files the editor puts into its own directory.
bool WriteFileAtomic(const std::string& path, std::string_view data);

// Copies a whole file to dest the same way.
bool CopyFileAtomic(const std::string& source, const std::string& dest);

// A read-only memory map of a whole file. Empty files map to an empty view.
class MappedFile {
 public:
  MappedFile() = default;
  explicit MappedFile(const std::string& path) { Open(path); }
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;

  bool Open(const std::string& path);  // false when missing or not a regular file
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
