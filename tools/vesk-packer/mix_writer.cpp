/*
 * Builds an archive in memory from whole files. WriteMix assigns each file an offset in input
 * order, sorts the index by id compared as signed 32-bit numbers, and refuses duplicate ids. In
 * old style it writes the bare count, body size and index table. In new style it writes a flags
 * word, then, when encrypting, the block EncryptKeyBlock makes from the key followed by the
 * encrypted table; otherwise the plain table. The file bodies follow in input order, then, for new
 * style with a digest, an SHA-1 digest of the bodies. positions maps each name to its absolute
 * start in the output.
 */
#include "tools/vesk-packer/mix_writer.h"

#include <algorithm>

#include "platform/byte_order.h"
#include "resources/mix_header.h"

namespace vesk::packer {
namespace {

struct Entry {
  std::uint32_t id, offset, size;
};

}  // namespace

bool WriteMix(const std::vector<MixFile>& files, const MixWriteOptions& options, BuiltMix& out,
              std::string& error) {
  if (files.size() > 0xFFFF) {
    error = "too many archive members";
    return false;
  }
  std::vector<Entry> index;
  std::uint64_t offset = 0;
  for (const MixFile& f : files) {
    index.push_back({ArchiveMemberId(f.name), static_cast<std::uint32_t>(offset),
                     static_cast<std::uint32_t>(f.data.size())});
    offset += f.data.size();
  }
  if (offset > 0xFFFFFFFFull) {
    error = "archive body past 4 GiB";
    return false;
  }
  std::vector<Entry> sorted = index;
  std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
    return static_cast<std::int32_t>(a.id) < static_cast<std::int32_t>(b.id);
  });
  // Sorting puts equal ids side by side, so one pass finds any duplicate.
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    if (sorted[i].id == sorted[i - 1].id) {
      error = "two archive members share the id of their names";
      return false;
    }
  }
  std::vector<std::uint8_t> table;
  AppendLe16(table, static_cast<std::uint32_t>(files.size()));
  AppendLe32(table, static_cast<std::uint32_t>(offset));
  for (const Entry& e : sorted) {
    AppendLe32(table, e.id);
    AppendLe32(table, e.offset);
    AppendLe32(table, e.size);
  }
  out.bytes.clear();
  out.positions.clear();
  if (!options.newStyle) {
    out.bytes = table;
  } else {
    std::uint32_t flags = 0;
    if (options.digest) flags |= 0x00010000;
    if (options.encrypt) flags |= 0x00020000;
    AppendLe32(out.bytes, flags);
    if (options.encrypt) {
      const auto block = EncryptKeyBlock(options.key);
      out.bytes.insert(out.bytes.end(), block.begin(), block.end());
      // Encryption works on whole 8-byte blocks, so the table of 6 + 12·n bytes is zero-padded.
      // For example, three members give 42 bytes, padded to 48.
      table.resize((table.size() + 7) / 8 * 8, 0);
      BlowfishEncrypt(options.key, table.data(), table.size());
    }
    out.bytes.insert(out.bytes.end(), table.begin(), table.end());
  }
  const std::uint32_t bodyStart = static_cast<std::uint32_t>(out.bytes.size());
  Sha1 sha;
  for (std::size_t i = 0; i < files.size(); ++i) {
    out.positions[files[i].name] = bodyStart + index[i].offset;
    out.bytes.insert(out.bytes.end(), files[i].data.begin(), files[i].data.end());
    sha.Update(files[i].data.data(), files[i].data.size());
  }
  if (options.newStyle && options.digest) {
    const Digest d = sha.Final();
    out.bytes.insert(out.bytes.end(), d.begin(), d.end());
  }
  return true;
}

}  // namespace vesk::packer
