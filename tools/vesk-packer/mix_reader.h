// Reading the game's archives: the old header (count, body size, index) and
// the newer one (flags word first, optionally an encrypted index and a SHA-1
// digest of the body), and archives nested inside archives at any depth.
// Only the header and index are read to list an archive, so a truncated
// file still lists. Every failure is a message naming the file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resources/mix_header.h"
#include "tools/vesk-packer/byte_source.h"
#include "tools/vesk-packer/known_names.h"

namespace vesk::packer {

inline constexpr std::uint32_t kFlagDigest = kMixFlagDigest;
inline constexpr std::uint32_t kFlagEncrypted = kMixFlagEncrypted;

using MixEntry = MixMemberEntry;

struct MixIndex {
  bool newStyle = false;    // flags word first
  std::uint32_t flags = 0;  // new style only
  std::uint32_t bodySize = 0;
  std::uint64_t bodyStart = 0;
  std::vector<MixEntry> entries;  // file order
  bool truncated = false;         // the body (or digest) runs past the end of the source
  bool sorted = true;             // ids ascend as signed numbers, as the game writes them
  bool Encrypted() const { return newStyle && (flags & kFlagEncrypted); }
  bool HasDigest() const { return newStyle && (flags & kFlagDigest); }
};

// Reads the header and index. False with "<name>: <reason>" when the header
// cannot be read (too short, an index past the end) or an entry lies outside
// the body the header declares.
bool ReadMixIndex(ByteSource& source, MixIndex& index, std::string& error);

// Checks the body's SHA-1 digest when the archive carries one. True when it
// carries none or it matches; false with a reason otherwise (also when the
// archive is truncated). progress, when given, is called as the body is read.
bool VerifyDigest(ByteSource& source, const MixIndex& index, std::string& error,
                  void (*progress)(void* context, std::uint64_t done,
                                   std::uint64_t total) = nullptr,
                  void* context = nullptr);

// An archive with its members; members that are archives themselves carry
// their own node. Positions are absolute: counted from the first byte of the
// outermost file.
struct ArchiveNode {
  std::string name;  // the archive's file name, when known
  std::uint64_t position = 0;
  std::uint64_t size = 0;
  MixIndex index;
  struct Member {
    MixEntry entry;
    std::string name;  // empty when the id is none the packer knows
    std::uint64_t position = 0;
    std::unique_ptr<ArchiveNode> nested;
    std::string nestedError;  // a member named like an archive that did not read as one
    bool pastEnd = false;     // the member's bytes lie (partly) past the end of the file
  };
  std::vector<Member> members;
};

// Index entries one archive tree may hold, its own and those of every archive
// inside it: the game's largest tree holds a few thousand, so this is ten
// times that and more, while a tree of this size stays small in memory.
inline constexpr std::uint32_t kMaxTreeMembers = 50000;

// Index entries that several trees opened together may still read (the
// packer's sources of one run). Every index read is charged, whether or not
// its archive is kept, so the work of opening stays bounded whatever the
// bytes say.
class MemberBudget {
 public:
  explicit MemberBudget(std::uint64_t limit) : limit_(limit), left_(limit) {}
  std::uint64_t Limit() const { return limit_; }
  std::uint64_t Left() const { return left_; }
  // Takes n entries; false (nothing taken) when fewer are left.
  bool Take(std::uint64_t n);

 private:
  std::uint64_t limit_;
  std::uint64_t left_;
};

// Opens an archive and every archive inside it. A member is read as an archive
// when its known name ends in ".MIX", or, with no known name, when its bytes
// hold a well-formed index that fills the member exactly. Nesting stops at a
// depth of 8. A tree that holds more than kMaxTreeMembers index entries, or
// more than the budget has left, is refused with an error naming the file;
// the budget is charged what the tree read.
bool OpenArchiveTree(ByteSource& source, const std::string& name, const NameTable& names,
                     ArchiveNode& root, std::string& error, MemberBudget& budget);
// The same with a budget of kMaxTreeMembers of its own.
bool OpenArchiveTree(ByteSource& source, const std::string& name, const NameTable& names,
                     ArchiveNode& root, std::string& error);

// The member of that file name anywhere in the tree (this archive first, then
// nested archives in index order); nullptr when none.
const ArchiveNode::Member* FindMember(const ArchiveNode& root, const std::string& name);
// The nested archive of that file name anywhere in the tree, or the root itself
// when it carries that name.
const ArchiveNode* FindArchive(const ArchiveNode& root, const std::string& name);

}  // namespace vesk::packer
