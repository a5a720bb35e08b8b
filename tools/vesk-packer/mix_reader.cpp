#include "tools/vesk-packer/mix_reader.h"

#include <cstdio>
#include <cstring>

#include "platform/byte_order.h"
#include "tools/vesk-packer/mix_crypto.h"

namespace vesk::packer {
namespace {

inline constexpr int kMaxDepth = 8;
// Bounds on the work one tree may cost, whatever the bytes say.
inline constexpr int kMaxNestedArchives = 512;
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

struct TreeBudget {
  int archives = 0;
  int probes = 0;
};

void OpenMembers(ByteSource& source, const NameTable& names, ArchiveNode& node, int depth,
                 TreeBudget& budget);

}  // namespace

bool ReadMixIndex(ByteSource& source, MixIndex& index, std::string& error) {
  index = MixIndex{};
  std::uint8_t head[10];
  if (source.Size() < 6 || !source.ReadAt(0, head, 6))
    return Fail(source, "too short for an archive header", error);
  std::uint32_t count = 0;
  std::vector<std::uint8_t> table;  // count, body size and the index
  if (LoadLe16(head) != 0) {
    count = LoadLe16(head);
    index.bodyStart = 6 + 12ull * count;
    if (!ReadRange(source, 0, index.bodyStart, table))
      return Fail(source,
                  "truncated: the index of " + std::to_string(count) +
                      " members runs past the end of the file",
                  error);
  } else {
    index.newStyle = true;
    index.flags = LoadLe32(head);
    if (index.Encrypted()) {
      std::uint8_t block[kKeyBlockSize + 8];
      if (!source.ReadAt(4, block, sizeof block))
        return Fail(source, "truncated: the encrypted header runs past the end of the file", error);
      const BlowfishKey key = DecryptKeyBlock(block);
      BlowfishDecrypt(key, block + kKeyBlockSize, 8);
      count = LoadLe16(block + kKeyBlockSize);
      const std::uint64_t length = (6 + 12ull * count + 7) / 8 * 8;
      index.bodyStart = 4 + kKeyBlockSize + length;
      if (!ReadRange(source, 4 + kKeyBlockSize, length, table))
        return Fail(source,
                    "truncated: the encrypted index of " + std::to_string(count) +
                        " members runs past the end of the file",
                    error);
      BlowfishDecrypt(key, table.data(), table.size());
    } else {
      if (source.Size() < 10 || !source.ReadAt(0, head, 10))
        return Fail(source, "too short for an archive header", error);
      count = LoadLe16(head + 4);
      index.bodyStart = 10 + 12ull * count;
      if (!ReadRange(source, 4, 6 + 12ull * count, table))
        return Fail(source,
                    "truncated: the index of " + std::to_string(count) +
                        " members runs past the end of the file",
                    error);
    }
  }
  index.bodySize = LoadLe32(table.data() + 2);
  index.entries.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint8_t* p = table.data() + 6 + 12 * i;
    const MixEntry e{LoadLe32(p), LoadLe32(p + 4), LoadLe32(p + 8)};
    if (static_cast<std::uint64_t>(e.offset) + e.size > index.bodySize) {
      return Fail(source,
                  "member " + Hex(e.id) + " (offset " + Hex(e.offset) + ", size " + Hex(e.size) +
                      ") lies outside the body of " + Hex(index.bodySize) +
                      " bytes; the header is damaged" +
                      (index.Encrypted() ? " or not encrypted with the game's key" : ""),
                  error);
    }
    if (!index.entries.empty() &&
        static_cast<std::int32_t>(index.entries.back().id) >= static_cast<std::int32_t>(e.id))
      index.sorted = false;
    index.entries.push_back(e);
  }
  const std::uint64_t end =
      index.bodyStart + index.bodySize + (index.HasDigest() ? kDigestSize : 0);
  index.truncated = end > source.Size();
  return true;
}

bool VerifyDigest(ByteSource& source, const MixIndex& index, std::string& error,
                  void (*progress)(void*, std::uint64_t, std::uint64_t), void* context) {
  if (!index.HasDigest()) return true;
  if (index.truncated) return Fail(source, "truncated: the body and digest are incomplete", error);
  Sha1 sha;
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

void OpenMembers(ByteSource& source, const NameTable& names, ArchiveNode& node, int depth,
                 TreeBudget& budget) {
  node.members.reserve(node.index.entries.size());
  for (const MixEntry& e : node.index.entries) {
    ArchiveNode::Member m;
    m.entry = e;
    m.name = names.Lookup(e.id);
    m.position = node.position + node.index.bodyStart + e.offset;
    m.pastEnd = node.index.bodyStart + e.offset + e.size > source.Size();
    node.members.push_back(std::move(m));
  }
  if (depth >= kMaxDepth) return;
  for (ArchiveNode::Member& m : node.members) {
    const bool named = EndsWithMix(m.name);
    if ((!named && (!m.name.empty() || m.entry.size < 6)) || m.pastEnd) continue;
    if (budget.archives >= kMaxNestedArchives || budget.probes >= kMaxProbes) return;
    ++budget.probes;
    const std::uint64_t local = m.position - node.position;
    SliceSource slice(source.Name() + ":" + (m.name.empty() ? "member" : m.name), source, local,
                      m.entry.size);
    auto child = std::make_unique<ArchiveNode>();
    std::string error;
    if (!ReadMixIndex(slice, child->index, error)) {
      if (named) m.nestedError = error;
      continue;
    }
    if (!named && !FillsExactly(child->index, m.entry.size)) continue;
    ++budget.archives;
    child->name = m.name;
    child->position = m.position;
    child->size = m.entry.size;
    OpenMembers(slice, names, *child, depth + 1, budget);
    m.nested = std::move(child);
  }
}

}  // namespace

bool OpenArchiveTree(ByteSource& source, const std::string& name, const NameTable& names,
                     ArchiveNode& root, std::string& error) {
  root = ArchiveNode{};
  root.name = name;
  root.size = source.Size();
  if (!ReadMixIndex(source, root.index, error)) return false;
  TreeBudget budget;
  OpenMembers(source, names, root, 1, budget);
  return true;
}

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
