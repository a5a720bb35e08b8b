#include "resources/data_pack.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/editor_dir.h"
#include "platform/file_util.h"
#include "platform/temp_files.h"
#include "platform/vesk_constants.h"

namespace vesk {
namespace {

constexpr std::size_t kHeaderSize = 17;
constexpr std::size_t kEntrySize = 20;
constexpr std::size_t kNameSize = 12;

std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool PreadAll(int fd, void* buffer, std::size_t size, std::uint64_t offset) {
  auto* p = static_cast<char*>(buffer);
  while (size > 0) {
    ssize_t n = ::pread(fd, p, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
    offset += static_cast<std::uint64_t>(n);
  }
  return true;
}

}  // namespace

bool ParsePackTable(const std::uint8_t* data, std::size_t size, std::vector<PackMember>& members) {
  members.clear();
  if (size < kHeaderSize) return false;
  std::size_t count = data[16];
  if (size < kHeaderSize + kEntrySize * count) return false;
  members.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* e = data + kHeaderSize + kEntrySize * i;
    std::string name(reinterpret_cast<const char*>(e), kNameSize);
    std::string::size_type first = name.find_first_not_of(' ');
    std::string::size_type last = name.find_last_not_of(' ');
    name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
    members.push_back(PackMember{std::move(name), Le32(e + 12), Le32(e + 16)});
  }
  return true;
}

const PackMember* FindPackMember(const std::vector<PackMember>& members, const std::string& name) {
  const PackMember* found = nullptr;
  for (const auto& m : members)
    if (m.name == name) found = &m;
  return found;
}

std::string DataPackPath() { return EditorDirectory() + kDataPackName; }

LoadStatus ReadPackMember(const std::string& name, std::string& bytes) {
  bytes.clear();
  int fd = ::open(DataPackPath().c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return LoadFailure(kIoErrorText);
  struct stat st;
  std::uint8_t table[kHeaderSize + kEntrySize * 255];
  std::vector<PackMember> members;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  std::uint64_t packSize = ok ? static_cast<std::uint64_t>(st.st_size) : 0;
  std::size_t tableSize = 0;
  if (ok && packSize >= kHeaderSize && PreadAll(fd, table, kHeaderSize, 0)) {
    tableSize = kHeaderSize + kEntrySize * table[16];
    ok = packSize >= tableSize &&
         PreadAll(fd, table + kHeaderSize, tableSize - kHeaderSize, kHeaderSize) &&
         ParsePackTable(table, tableSize, members);
  } else {
    ok = false;
  }
  const PackMember* member = ok ? FindPackMember(members, name) : nullptr;
  ok = member && static_cast<std::uint64_t>(member->offset) + member->length <= packSize;
  if (ok) {
    bytes.resize(member->length);
    ok = PreadAll(fd, bytes.data(), bytes.size(), member->offset);
  }
  ::close(fd);
  if (!ok) {
    bytes.clear();
    return LoadFailure(kIoErrorText);
  }
  for (char& c : bytes) c = static_cast<char>(static_cast<std::uint8_t>(c) ^ kPackScrambleByte);
  return LoadStatus{};
}

LoadStatus ExtractPackFile(const std::string& name, std::string& tempPath) {
  tempPath.clear();
  std::string bytes;
  LoadStatus status = ReadPackMember(name, bytes);
  if (!status.ok) return status;
  std::string path = MakeTempFile();
  if (path.empty()) return LoadFailure(kIoErrorText);
  // The file was just created exclusively for us; reopen it without following
  // a link in case something replaced the name meanwhile.
  int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
  bool ok = fd >= 0;
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      ok = false;
    else
      done += static_cast<std::size_t>(n);
  }
  if (fd >= 0 && ::close(fd) != 0) ok = false;
  if (!ok) {
    ::unlink(path.c_str());
    return LoadFailure(kIoErrorText);
  }
  tempPath = path;
  return LoadStatus{};
}

LoadStatus ReadExtractedMember(const std::string& name, std::string& bytes) {
  bytes.clear();
  std::string path;
  LoadStatus status = ExtractPackFile(name, path);
  if (!status.ok) return status;
  bool ok = ReadWholeFile(path, bytes);
  ::unlink(path.c_str());
  return ok ? LoadStatus{} : LoadFailure(kIoErrorText);
}

}  // namespace vesk
