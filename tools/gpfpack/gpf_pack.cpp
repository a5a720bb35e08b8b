/*
 * Turns named members into data-pack bytes and back, and opens a pack file for the command-line
 * tool. BuildPack checks every name, the member count and the 32-bit size before it touches out,
 * then writes the header, the table sorted by name and the members' bytes combined with
 * kPackScrambleByte. ReadPack and OpenPack leave the signature, table and range checks to the
 * loaders' helpers (HasPackSignature, ParsePackTable, PackMemberFits, PackFile) and only turn
 * their answers into messages. The file helpers at the end wrap whole-file reads and safe writes
 * with a path in the error text.
 */
#include "tools/gpfpack/gpf_pack.h"

#include <algorithm>

#include "platform/byte_order.h"
#include "platform/vesk_constants.h"

namespace vesk::gpf {
namespace {

// Shared by ReadPack and OpenPack, so a member whose offset plus length passes the end gives the
// same wording from both.
std::string MemberRangeError(const PackMember& m) {
  return "truncated data pack: member \"" + m.name + "\" (offset " + std::to_string(m.offset) +
         ", length " + std::to_string(m.length) + ") runs past the end of the file";
}

// Always appends exactly kNameSize bytes: a longer text is cut there and a shorter one is filled
// with spaces, e.g. "MAP" becomes "MAP" plus nine blanks when kNameSize is 12.
void PutPadded(std::vector<std::uint8_t>& out, const std::string& text) {
  for (std::size_t i = 0; i < kNameSize; ++i) {
    out.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ');
  }
}

}  // namespace

// The rules are tried in order and the first one broken gives the message, so an empty name never
// reaches the character loop.
std::string CheckMemberName(const std::string& name) {
  if (name.empty()) return "empty member name";
  if (name.size() > kNameSize) {
    return "member name \"" + name + "\" is longer than 12 characters";
  }
  // Joined to a folder path, these two would name the folder itself or its parent rather than a
  // file.
  if (name == "." || name == "..") return "member name \"" + name + "\" is not a file name";
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes up to 0x20 cover the space and control characters, and bytes from 0x7F cover DEL and
    // everything outside ASCII.
    if (u <= 0x20 || u >= 0x7F || c == '/' || c == '\\') {
      return "member name \"" + name + "\" holds a blank, a path separator or a non-ASCII byte";
    }
  }
  return {};
}

bool BuildPack(std::vector<Member> members, std::vector<std::uint8_t>& out, std::string& error) {
  // The count must fit the single count byte written below.
  if (members.size() > kMaxMembers) {
    error = "a pack holds at most 255 members, got " + std::to_string(members.size());
    return false;
  }
  for (const Member& m : members) {
    if (std::string why = CheckMemberName(m.name); !why.empty()) {
      error = why;
      return false;
    }
  }
  // Sorting gives the same bytes for the same members in any order, and it puts equal names side
  // by side, so the adjacent comparison below finds every duplicate.
  std::sort(members.begin(), members.end(),
            [](const Member& a, const Member& b) { return a.name < b.name; });
  for (std::size_t i = 1; i < members.size(); ++i) {
    if (members[i].name == members[i - 1].name) {
      error = "member \"" + members[i].name + "\" appears twice";
      return false;
    }
  }
  // Summed in 64 bits so the total cannot wrap before it is compared; with the layout's 17-byte
  // header and 20-byte entries, two members' data starts at 57.
  std::uint64_t offset = kHeaderSize + kEntrySize * members.size();
  for (const Member& m : members) {
    offset += m.data.size();
    if (offset > 0xFFFFFFFFull) {
      error = "member \"" + m.name + "\" does not fit: the pack would pass 4 GiB";
      return false;
    }
  }
  // Every check has passed by here, so on failure out is left as the caller gave it.
  out.clear();
  out.reserve(static_cast<std::size_t>(offset));
  out.insert(out.end(), {'G', 'P', 'F', 1});
  PutPadded(out, kDataPackName);
  out.push_back(static_cast<std::uint8_t>(members.size()));
  // Fits 32 bits because the same sums were bounded above; each entry's offset is the previous
  // offset plus that member's length.
  std::uint32_t at = static_cast<std::uint32_t>(kHeaderSize + kEntrySize * members.size());
  for (const Member& m : members) {
    PutPadded(out, m.name);
    AppendLe32(out, at);
    AppendLe32(out, static_cast<std::uint32_t>(m.data.size()));
    at += static_cast<std::uint32_t>(m.data.size());
  }
  // Data follows in the same sorted order as the table, which is what makes the offsets written
  // above correct.
  for (const Member& m : members) {
    for (std::uint8_t b : m.data) out.push_back(b ^ kPackScrambleByte);
  }
  return true;
}

bool ReadPack(const std::uint8_t* bytes, std::size_t size, std::vector<Member>& members,
              std::string& error) {
  // Cleared here and again on a bad member, so a failed read never leaves a partial list.
  members.clear();
  if (size < kHeaderSize) {
    error = "not a data pack: " + std::to_string(size) + " bytes, shorter than the header";
    return false;
  }
  if (!HasPackSignature(bytes, size)) {
    error = "not a data pack: the header does not start with \"GPF\"";
    return false;
  }
  std::vector<PackMember> table;
  if (!ParsePackTable(bytes, size, table)) {
    // Byte 16 holds the member count, and it can be read because size is at least kHeaderSize.
    error = "truncated data pack: the member table of " + std::to_string(bytes[16]) +
            " entries runs past the end of the file";
    return false;
  }
  for (const PackMember& entry : table) {
    // Each entry's range is checked before its bytes are copied, so the copy below stays within
    // size.
    if (!PackMemberFits(entry, size)) {
      error = MemberRangeError(entry);
      members.clear();
      return false;
    }
    Member m;
    m.name = entry.name;
    m.data.resize(entry.length);
    for (std::size_t k = 0; k < m.data.size(); ++k) {
      // The 32-bit offset is widened before k is added.
      m.data[k] = bytes[static_cast<std::size_t>(entry.offset) + k] ^ kPackScrambleByte;
    }
    members.push_back(std::move(m));
  }
  return true;
}

// Only the table is checked; no member's data is read here.
bool OpenPack(const std::string& path, PackFile& pack, std::string& error) {
  if (!pack.Open(path, &error)) {
    error = path + ": " + error;
    return false;
  }
  if (!pack.HasSignature()) {
    error = path + ": not a data pack: the header does not start with \"GPF\"";
    return false;
  }
  for (const PackMember& m : pack.Members()) {
    if (!PackMemberFits(m, pack.Size())) {
      error = path + ": " + MemberRangeError(m);
      return false;
    }
  }
  return true;
}

bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& out, std::string& error) {
  out.clear();
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) {
    error = "cannot read " + path;
    return false;
  }
  // Copies the read text byte for byte; on failure out stays empty.
  out.assign(bytes.begin(), bytes.end());
  return true;
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes,
                    std::string& error, const SafeWriteOptions& options) {
  std::string reason;
  // The vector is viewed as characters without a copy; the safe writer's reason is kept in the
  // message.
  if (!WriteFileSafely(path,
                       std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                       options, &reason)) {
    error = "cannot write " + path + ": " + reason;
    return false;
  }
  return true;
}

}  // namespace vesk::gpf
