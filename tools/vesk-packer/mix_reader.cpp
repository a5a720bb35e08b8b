/*
 * Reads archive headers and indexes from a ByteSource and opens the archives nested inside them.
 * ReadIndex parses the head, checks it against IndexLimits and checks every entry against the body
 * size; ReadMixIndex calls it with no limits. OpenArchiveTree reads the root index, then
 * OpenMembers records each member and recursively probes candidates through SliceSource windows.
 * One TreeBudget is shared across the whole tree, which bounds probes, kept archives and index
 * entries. The entries the tree read are afterwards charged to the caller's MemberBudget.
 */
#include "tools/vesk-packer/mix_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/byte_order.h"
#include "resources/mix_crypto.h"

namespace vesk::packer {
namespace {

// The root's members are opened at depth 1. A node at depth 8 still gets its members listed but
// none probed, so at most seven levels nest below the root.
inline constexpr int kMaxDepth = 8;
// Bounds on the work one tree may cost, whatever the bytes say.
inline constexpr int kMaxNestedArchives = 512;
// Counts every member tried as an archive, kept or not; kMaxNestedArchives counts only those kept.
inline constexpr int kMaxProbes = 4096;

std::string Hex(std::uint64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(v));
  return buf;
}

bool Fail(const ByteSource& source, const std::string& reason, std::string& error) {
  error = source.Name() + ": " + reason;
  return false;
}

bool EndsWithMix(const std::string& name) {
  return name.size() >= 4 && name.compare(name.size() - 4, 4, ".MIX") == 0;
}

// Passed by reference through every recursive OpenMembers call of one tree, so the limits hold
// across all depths rather than per archive.
struct TreeBudget {
  int archives = 0;
  int probes = 0;
  std::uint64_t entriesLeft = 0;
  bool exceeded = false;
};

}  // namespace

namespace {

// What ReadIndex may spend: the index is read only when the header's count
// fits entriesLeft, and, when exactSize is set, only when header, body and
// digest fill exactly that many bytes. The entries read are subtracted.
struct IndexLimits {
  std::uint64_t entriesLeft = UINT64_MAX;
  std::uint64_t exactSize = 0;  // 0: any size
};

enum class IndexRead { kRead, kFailed, kNotExact, kOverBudget };

IndexRead ReadIndex(ByteSource& source, MixIndex& index, std::string& error, IndexLimits& limits) {
  index = MixIndex{};
  std::uint8_t bytes[kMixHeadBytes];
  // Reads at most the fixed head size, or fewer bytes for a shorter source, and leaves it to
  // ReadMixHead to decide whether they suffice.
  const std::size_t available =
      static_cast<std::size_t>(source.Size() < kMixHeadBytes ? source.Size() : kMixHeadBytes);
  MixHead head;
  const MixHeadRead headRead = source.ReadAt(0, bytes, available)
                                   ? ReadMixHead(bytes, available, head)
                                   : MixHeadRead::kTooShort;
  if (headRead != MixHeadRead::kRead) {
    Fail(source,
         headRead == MixHeadRead::kEncryptedTooShort
             ? "truncated: the encrypted header runs past the end of the file"
             : "too short for an archive header",
         error);
    return IndexRead::kFailed;
  }
  index.newStyle = head.newStyle;
  index.flags = head.flags;
  index.bodySize = head.bodySize;
  index.bodyStart = head.bodyStart;
  const std::uint32_t count = head.count;
  const std::uint64_t end = head.End();
  // Checked before the table is read, so a candidate of the wrong size costs nothing from the
  // budget.
  if (limits.exactSize != 0 && end != limits.exactSize) return IndexRead::kNotExact;
  // An over-budget count also returns before reading and leaves entriesLeft untouched; callers
  // treat it as refusing the whole tree.
  if (count > limits.entriesLeft) return IndexRead::kOverBudget;
  std::vector<std::uint8_t> table;
  if (!ReadRange(source, head.tableAt, head.tableLength, table)) {
    Fail(source,
         std::string("truncated: the ") + (index.Encrypted() ? "encrypted " : "") + "index of " +
             std::to_string(count) + " members runs past the end of the file",
         error);
    return IndexRead::kFailed;
  }
  // The charge is taken once the table is read, and it stays even if a later entry fails the body
  // check.
  limits.entriesLeft -= count;
  index.entries.reserve(count);
  for (const MixEntry& e : DecodeMixTable(head, table)) {
    // Widened to 64 bits so offset plus size cannot wrap. For example, offset 0xFFFFFFF0 with size
    // 0x20 gives 0x100000010, which lies past any 32-bit body.
    if (static_cast<std::uint64_t>(e.offset) + e.size > index.bodySize) {
      Fail(source,
           "member " + Hex(e.id) + " (offset " + Hex(e.offset) + ", size " + Hex(e.size) +
               ") lies outside the body of " + Hex(index.bodySize) +
               " bytes; the header is damaged" +
               (index.Encrypted() ? " or not encrypted with the game's key" : ""),
           error);
      return IndexRead::kFailed;
    }
    // Compares ids as signed numbers, like the writer's sort. Equal ids also clear sorted, which
    // makes FillsExactly refuse the index.
    if (!index.entries.empty() &&
        static_cast<std::int32_t>(index.entries.back().id) >= static_cast<std::int32_t>(e.id))
      index.sorted = false;
    index.entries.push_back(e);
  }
  index.truncated = end > source.Size();
  return IndexRead::kRead;
}

}  // namespace

bool ReadMixIndex(ByteSource& source, MixIndex& index, std::string& error) {
  IndexLimits limits;
  return ReadIndex(source, index, error, limits) == IndexRead::kRead;
}

bool VerifyDigest(ByteSource& source, const MixIndex& index, std::string& error,
                  void (*progress)(void*, std::uint64_t, std::uint64_t), void* context) {
  if (!index.HasDigest()) return true;
  if (index.truncated) return Fail(source, "truncated: the body and digest are incomplete", error);
  Sha1 sha;
  // Hashes in 1 MiB chunks so memory use stays fixed whatever the body size, and reports progress
  // after each chunk.
  std::vector<std::uint8_t> chunk(1 << 20);
  std::uint64_t done = 0;
  while (done < index.bodySize) {
    const std::size_t n = static_cast<std::size_t>(
        index.bodySize - done < chunk.size() ? index.bodySize - done : chunk.size());
    if (!source.ReadAt(index.bodyStart + done, chunk.data(), n))
      return Fail(source, "read error in the body", error);
    sha.Update(chunk.data(), n);
    done += n;
    if (progress) progress(context, done, index.bodySize);
  }
  Digest stored{};
  // The stored digest follows the body directly.
  if (!source.ReadAt(index.bodyStart + index.bodySize, stored.data(), stored.size()))
    return Fail(source, "read error in the digest", error);
  if (sha.Final() != stored)
    return Fail(source, "the body does not match its SHA-1 digest (damaged file)", error);
  return true;
}

namespace {

bool FillsExactly(const MixIndex& index, std::uint64_t size) {
  return !index.truncated && index.sorted && !index.entries.empty() &&
         index.bodyStart + index.bodySize + (index.HasDigest() ? kDigestSize : 0) == size;
}

// False when the tree holds more index entries than the budget allows.
bool OpenMembers(ByteSource& source, const NameTable& names, ArchiveNode& node, int depth,
                 TreeBudget& budget) {
  node.members.reserve(node.index.entries.size());
  for (const MixEntry& e : node.index.entries) {
    ArchiveNode::Member m;
    m.entry = e;
    m.name = names.Lookup(e.id);
    // The absolute position is the node's position plus its body start plus the entry offset, so
    // members of nested archives still count from the outermost file.
    m.position = node.position + node.index.bodyStart + e.offset;
    // Compared within this node's own source (the outer file or the member's slice), not by
    // absolute position.
    m.pastEnd = node.index.bodyStart + e.offset + e.size > source.Size();
    node.members.push_back(std::move(m));
  }
  if (depth >= kMaxDepth) return true;
  for (ArchiveNode::Member& m : node.members) {
    const bool named = EndsWithMix(m.name);
    // Skips members whose known name is not an archive, unnamed members under 6 bytes, and members
    // that run past the end.
    if ((!named && (!m.name.empty() || m.entry.size < 6)) || m.pastEnd) continue;
    // Once a budget is used up, probing stops but the tree is kept and the call still succeeds.
    if (budget.archives >= kMaxNestedArchives || budget.probes >= kMaxProbes) return true;
    ++budget.probes;
    const std::uint64_t local = m.position - node.position;
    SliceSource slice(source.Name() + ":" + (m.name.empty() ? "member" : m.name), source, local,
                      m.entry.size);
    auto child = std::make_unique<ArchiveNode>();
    std::string error;
    // A member of no known name is taken only when its header claims exactly
    // its bytes, checked before its index is read.
    IndexLimits limits{budget.entriesLeft, named ? 0 : m.entry.size};
    const IndexRead read = ReadIndex(slice, child->index, error, limits);
    // Copied back whatever the outcome, since ReadIndex may have charged entries before failing.
    budget.entriesLeft = limits.entriesLeft;
    if (read == IndexRead::kOverBudget) return false;
    if (read != IndexRead::kRead) {
      // Only a member named like an archive records why it failed; failed unnamed probes leave no
      // trace.
      if (named) m.nestedError = error;
      continue;
    }
    // For an unnamed member a matching size is not enough: its index must also be complete, sorted
    // and non-empty.
    if (!named && !FillsExactly(child->index, m.entry.size)) continue;
    ++budget.archives;
    child->name = m.name;
    child->position = m.position;
    child->size = m.entry.size;
    // A budget breach deep inside unwinds the whole recursion, and the child built so far is
    // dropped.
    if (!OpenMembers(slice, names, *child, depth + 1, budget)) return false;
    m.nested = std::move(child);
  }
  return true;
}

}  // namespace

bool MemberBudget::Take(std::uint64_t n) {
  if (n > left_) return false;
  left_ -= n;
  return true;
}

bool OpenArchiveTree(ByteSource& source, const std::string& name, const NameTable& names,
                     ArchiveNode& root, std::string& error, MemberBudget& budget) {
  root = ArchiveNode{};
  root.name = name;
  root.size = source.Size();
  TreeBudget tree;
  // The tree may read no more than the smaller of its own limit and what the run has left. For
  // example, with 30000 left the limit is 30000, and an error then cites the run's limit.
  tree.entriesLeft = std::min<std::uint64_t>(kMaxTreeMembers, budget.Left());
  const std::uint64_t start = tree.entriesLeft;
  IndexLimits limits{tree.entriesLeft, 0};
  const IndexRead read = ReadIndex(source, root.index, error, limits);
  tree.entriesLeft = limits.entriesLeft;
  bool ok = read == IndexRead::kRead;
  if (read == IndexRead::kOverBudget || (ok && !OpenMembers(source, names, root, 1, tree))) {
    // When the run has at least kMaxTreeMembers left, the tree's own limit is the one that bound,
    // so the message names it.
    const bool ownLimit = start == kMaxTreeMembers;
    error = source.Name() + ": more than " +
            std::to_string(ownLimit ? std::uint64_t{kMaxTreeMembers} : budget.Limit()) +
            " archive members " + (ownLimit ? "in this archive and those inside it" : "in all") +
            " (the game's own archives hold a few thousand); the file is damaged or not one of "
            "the game's";
    ok = false;
  }
  // Charges what was read even on failure, so refused trees still spend the run's budget. Take
  // cannot refuse here, because start never exceeds Left().
  budget.Take(start - tree.entriesLeft);
  // A refused tree is cleared so the caller never sees a partial one.
  if (!ok) root = ArchiveNode{};
  return ok;
}

// The budget is local to this call, so nothing carries over between calls.
bool OpenArchiveTree(ByteSource& source, const std::string& name, const NameTable& names,
                     ArchiveNode& root, std::string& error) {
  MemberBudget budget(kMaxTreeMembers);
  return OpenArchiveTree(source, name, names, root, error, budget);
}

// The pointer returned points into root's tree and stays valid only while that tree lives and is
// unchanged.
const ArchiveNode::Member* FindMember(const ArchiveNode& root, const std::string& name) {
  for (const ArchiveNode::Member& m : root.members) {
    if (m.name == name) return &m;
  }
  for (const ArchiveNode::Member& m : root.members) {
    if (m.nested) {
      if (const ArchiveNode::Member* found = FindMember(*m.nested, name)) return found;
    }
  }
  return nullptr;
}

const ArchiveNode* FindArchive(const ArchiveNode& root, const std::string& name) {
  if (root.name == name) return &root;
  for (const ArchiveNode::Member& m : root.members) {
    if (m.nested) {
      if (const ArchiveNode* found = FindArchive(*m.nested, name)) return found;
    }
  }
  return nullptr;
}

}  // namespace vesk::packer
