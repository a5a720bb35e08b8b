#include "tools/demogen/mix_archive.h"

#include <algorithm>

#include "tools/vesk-packer/mix_id.h"

namespace vesk::demogen {

std::uint32_t MixId(const std::string& name) { return packer::MixId(name); }

bool BuildMix(const std::vector<MixMember>& members, MixArchive& out, std::string& error) {
  if (members.size() > 0xFFFF) {
    error = "too many archive members";
    return false;
  }
  std::vector<MixEntry> index;
  std::uint32_t offset = 0;
  for (const MixMember& m : members) {
    index.push_back({MixId(m.name), offset, static_cast<std::uint32_t>(m.data.size())});
    offset += static_cast<std::uint32_t>(m.data.size());
  }
  std::vector<MixEntry> sorted = index;
  std::sort(sorted.begin(), sorted.end(), [](const MixEntry& a, const MixEntry& b) {
    return static_cast<std::int32_t>(a.id) < static_cast<std::int32_t>(b.id);
  });
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    if (sorted[i].id == sorted[i - 1].id) {
      error = "two archive members share the id of their names";
      return false;
    }
  }
  const std::uint32_t bodyStart = 6 + 12 * static_cast<std::uint32_t>(members.size());
  out.bytes.clear();
  out.positions.clear();
  PutU16(out.bytes, static_cast<unsigned>(members.size()));
  PutU32(out.bytes, offset);
  for (const MixEntry& e : sorted) {
    PutU32(out.bytes, e.id);
    PutU32(out.bytes, e.offset);
    PutU32(out.bytes, e.size);
  }
  for (std::size_t i = 0; i < members.size(); ++i) {
    out.positions[members[i].name] = bodyStart + index[i].offset;
    Append(out.bytes, members[i].data);
  }
  return true;
}

bool ReadMixIndex(const Bytes& bytes, std::vector<MixEntry>& entries, std::uint32_t& bodyStart) {
  entries.clear();
  if (bytes.size() < 6) return false;
  const std::size_t count = GetU16(bytes.data());
  const std::uint64_t bodySize = GetU32(bytes.data() + 2);
  bodyStart = static_cast<std::uint32_t>(6 + 12 * count);
  if (bodyStart + bodySize > bytes.size()) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = bytes.data() + 6 + 12 * i;
    MixEntry e{GetU32(p), GetU32(p + 4), GetU32(p + 8)};
    if (static_cast<std::uint64_t>(e.offset) + e.size > bodySize) return false;
    entries.push_back(e);
  }
  return true;
}

}  // namespace vesk::demogen
