// The one way the programs open a file they read: without waiting and only
// when it is a regular file, so that a FIFO, a device or a folder at an input
// path is refused at once instead of hanging or reading without end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vesk {

// An input file opened for reading, or why it was not.
struct OpenedInput {
  int fd = -1;             // the caller's to close; -1 when refused
  std::uint64_t size = 0;  // the file's length when opened
  bool missing = false;    // the path names nothing (ENOENT)
  // One line without the path: the system's text ("No such file or
  // directory", "Permission denied") or "not a regular file (a folder)",
  // "... (a FIFO)", "... (a device)", "... (a socket)".
  std::string error;

  bool Ok() const { return fd >= 0; }
};

// Opens path read-only without blocking (O_NONBLOCK, so opening a FIFO never
// waits for a writer) and close-on-exec, then checks the opened file itself
// (fstat, so nothing can be swapped in between the check and the read).
// Anything but a regular file is closed again and refused.
OpenedInput OpenInputFile(const std::string& path);

// Length of a regular file; 0 when the path is missing, is not a regular file
// (a directory counts as 0) or cannot be asked.
std::uint64_t FileSize(const std::string& path);

// Reads a whole regular file in one go. False (and out emptied) when it cannot
// be opened as OpenInputFile opens or not read; error and missing (when
// given) receive OpenedInput's error and missing.
bool ReadWholeFile(const std::string& path, std::string& out, std::string* error = nullptr,
                   bool* missing = nullptr);

// Reads size bytes at offset. False when the file is shorter or unreadable.
bool ReadFileRange(const std::string& path, std::uint64_t offset, std::size_t size,
                   std::string& out);

// pread until size bytes are in or the file ends. False on an error or a
// short file.
bool PreadAll(int fd, void* data, std::size_t size, std::uint64_t offset);

}  // namespace vesk
