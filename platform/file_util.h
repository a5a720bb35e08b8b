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

// Reads a whole regular file in one go. False (and out emptied) when it cannot
// be read or is not a regular file; never waits on a FIFO or device.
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

// How the safe writer treats what is already at the path.
struct AtomicWriteOptions {
  // A symbolic link at the path: true writes the file the link names (through
  // a chain of links, creating the file when the last link dangles) and keeps
  // the link; false refuses the path and leaves the link alone. False suits
  // names a program forms itself (decoder output, extracted members, copies
  // into its own folder), where a link is nothing the user chose.
  bool followLink = true;
  // When set, the file gets exactly this mode. Otherwise an existing file
  // keeps its mode and a new one gets 0644 less the umask.
  std::optional<unsigned> mode;
  // True flushes the file and the rename to disk before returning. False
  // suits scratch files that are read back at once and deleted (a private
  // copy, the decoder's output): the rename still shows other processes the
  // whole file or nothing.
  bool durable = true;
};

// Checks that the safe writer may replace or create the file at path, without
// writing anything: a target that exists must be a regular file (not a folder,
// FIFO, device or socket, and with followLink false not a link) that the user
// may write. A file is read-only for the user when the system denies the
// effective user write access or when its mode grants write access to nobody
// (so a file marked 0444 is refused even for root, as editors do). False with
// the reason (when given) otherwise. resolved (when given) receives the path
// that would be written: path itself, or where its links lead.
bool CheckWriteTarget(const std::string& path, const AtomicWriteOptions& options = {},
                      std::string* reason = nullptr, std::string* resolved = nullptr);

// The one way the programs write a file. Replaces the file at path with data
// so that readers see the old file or the new one, never a part of either:
// after CheckWriteTarget, the data goes to a new temporary file in the
// target's own folder, is synced and renamed over the target, then the folder
// is synced. A replaced file keeps its mode (unless options.mode says
// otherwise) and, where the system allows, its owner and group. On failure
// nothing at path changes, no temporary file is left, and reason (when given)
// receives a one-line description: the system's text, or "Is a directory",
// "Not a regular file (a FIFO)", "Is a symbolic link", "Permission denied
// (the file is read-only)". Nothing is ever deleted but the writer's own
// temporary file.
bool WriteFileAtomically(const std::string& path, std::string_view data,
                         const AtomicWriteOptions& options = {}, std::string* reason = nullptr);

// WriteFileAtomically that refuses a link at the path instead of writing
// through it: for files the editor puts into its own directory.
bool WriteFileAtomic(const std::string& path, std::string_view data);

// Copies a whole regular file to dest the same way (a link at dest refused).
bool CopyFileAtomic(const std::string& source, const std::string& dest,
                    std::string* reason = nullptr);
// The same with the writer's options.
bool CopyFileAtomically(const std::string& source, const std::string& dest,
                        const AtomicWriteOptions& options, std::string* reason = nullptr);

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
