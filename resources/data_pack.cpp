/*
 * Reads the editor's data pack. The pack has a header whose byte 16 counts the members, then one
 * fixed-size entry per member holding a name, a little-endian offset and a length. The member
 * bytes are stored XORed with kPackScrambleByte. PackFile keeps an open descriptor, the file size
 * and the parsed table; ReadMember checks a member against that size, reads it and unscrambles it.
 * The free functions either open the pack at DataPackPath on each call or use an opened PackFile,
 * and return a member as bytes, as a temporary file, or by extracting it, reading it back and
 * deleting the file.
 */
#include "resources/data_pack.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/ascii.h"
#include "platform/byte_order.h"
#include "platform/editor_dir.h"
#include "platform/read_file.h"
#include "platform/temp_files.h"
#include "platform/vesk_constants.h"

namespace vesk {
bool ParsePackTable(const std::uint8_t* data, std::size_t size, std::vector<PackMember>& members) {
  members.clear();
  if (size < kPackHeaderSize) return false;
  // The count is one byte, so a pack holds at most 255 members.
  std::size_t count = data[16];
  // The whole table must lie within the buffer before any entry is read.
  if (size < kPackHeaderSize + kPackEntrySize * count) return false;
  members.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* e = data + kPackHeaderSize + kPackEntrySize * i;
    // Names are fixed-width fields with the surrounding blanks trimmed.
    std::string name(TrimView(std::string_view(reinterpret_cast<const char*>(e), kPackNameSize)));
    // Offset at byte 12 and length at byte 16 of the entry, both little-endian; they are checked
    // against the file only when a member is read.
    members.push_back(PackMember{std::move(name), LoadLe32(e + 12), LoadLe32(e + 16)});
  }
  return true;
}

bool HasPackSignature(const std::uint8_t* data, std::size_t size) {
  // Open records this, but a pack opens without it.
  return size >= 3 && data[0] == 'G' && data[1] == 'P' && data[2] == 'F';
}

const PackMember* FindPackMember(const std::vector<PackMember>& members, const std::string& name) {
  const PackMember* found = nullptr;
  // Every entry is compared, so among duplicate names the last one wins.
  for (const auto& m : members)
    if (m.name == name) found = &m;
  return found;
}

PackFile::~PackFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool PackFile::Open(const std::string& path, std::string* error) {
  // Reopening closes any previous file and clears all state, so a failed Open leaves the object
  // empty.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
  signature_ = false;
  members_.clear();
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    members_.clear();
    return false;
  };
  const OpenedInput in = OpenInputFile(path);
  if (!in.Ok()) return fail("cannot open " + path + ": " + in.error);
  fd_ = in.fd;
  size_ = in.size;
  std::uint8_t table[kPackMaxTableSize];
  // The header is read first because its byte 16 gives the length of the rest of the table.
  if (size_ < kPackHeaderSize || !PreadAll(fd_, table, kPackHeaderSize, 0)) {
    return fail("not a data pack: " + std::to_string(size_) + " bytes, shorter than the header");
  }
  const std::size_t tableSize = kPackHeaderSize + kPackEntrySize * table[16];
  if (size_ < tableSize ||
      !PreadAll(fd_, table + kPackHeaderSize, tableSize - kPackHeaderSize, kPackHeaderSize) ||
      !ParsePackTable(table, tableSize, members_)) {
    return fail("truncated data pack: the member table of " + std::to_string(table[16]) +
                " entries runs past the end of the file");
  }
  signature_ = HasPackSignature(table, tableSize);
  return true;
}

bool PackFile::ReadMember(const PackMember& member, std::string& bytes) const {
  bytes.clear();
  if (fd_ < 0 || !PackMemberFits(member, size_)) return false;
  bytes.resize(member.length);
  if (!PreadAll(fd_, bytes.data(), bytes.size(), member.offset)) {
    bytes.clear();
    return false;
  }
  // The same XOR that scrambled each byte restores it.
  for (char& c : bytes) c = static_cast<char>(static_cast<std::uint8_t>(c) ^ kPackScrambleByte);
  return true;
}

std::string DataPackPath() { return EditorDirectory() + kDataPackName; }

LoadStatus ReadPackMember(const std::string& name, std::string& bytes) {
  bytes.clear();
  PackFile pack;
  // The pack is opened anew on each call; every failure, from a missing pack to a short read,
  // gives the same kIoErrorText.
  const PackMember* member =
      pack.Open(DataPackPath()) ? FindPackMember(pack.Members(), name) : nullptr;
  if (!member || !pack.ReadMember(*member, bytes)) return LoadFailure(kIoErrorText);
  return LoadStatus{};
}

LoadStatus ExtractPackFile(const std::string& name, std::string& tempPath) {
  tempPath.clear();
  PackFile pack;
  if (!pack.Open(DataPackPath())) return LoadFailure(kIoErrorText);
  return ExtractPackFile(pack, name, tempPath);
}

LoadStatus ExtractPackFile(const PackFile& pack, const std::string& name, std::string& tempPath) {
  tempPath.clear();
  std::string bytes;
  const PackMember* member = FindPackMember(pack.Members(), name);
  if (!member || !pack.ReadMember(*member, bytes)) return LoadFailure(kIoErrorText);
  std::string path = MakeTempFile();
  // MakeTempFile signals failure with an empty path.
  if (path.empty()) return LoadFailure(kIoErrorText);
  // The file was just created exclusively for us; reopen it without following
  // a link in case something replaced the name meanwhile.
  int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
  bool ok = fd >= 0;
  std::size_t done = 0;
  // Writes until every byte is out; an interrupted write is retried, and a write of zero bytes
  // counts as failure so the loop can't spin.
  while (ok && done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      ok = false;
    else
      done += static_cast<std::size_t>(n);
  }
  // A failing close also fails the extraction, and any failure removes the temporary file so no
  // partial copy remains.
  if (fd >= 0 && ::close(fd) != 0) ok = false;
  if (!ok) {
    ::unlink(path.c_str());
    return LoadFailure(kIoErrorText);
  }
  // tempPath is set only on success, and the file is left for the caller.
  tempPath = path;
  return LoadStatus{};
}

namespace {

LoadStatus ReadAndDelete(const LoadStatus& extracted, const std::string& path, std::string& bytes) {
  if (!extracted.ok) return extracted;
  // The temporary file is deleted whether or not the read succeeded.
  bool ok = ReadWholeFile(path, bytes);
  ::unlink(path.c_str());
  return ok ? LoadStatus{} : LoadFailure(kIoErrorText);
}

}  // namespace

LoadStatus ReadExtractedMember(const std::string& name, std::string& bytes) {
  bytes.clear();
  std::string path;
  const LoadStatus status = ExtractPackFile(name, path);
  // A failed extraction leaves path empty, and ReadAndDelete returns that status before touching
  // any file.
  return ReadAndDelete(status, path, bytes);
}

LoadStatus ReadExtractedMember(const PackFile& pack, const std::string& name, std::string& bytes) {
  bytes.clear();
  std::string path;
  const LoadStatus status = ExtractPackFile(pack, name, path);
  return ReadAndDelete(status, path, bytes);
}

}  // namespace vesk
