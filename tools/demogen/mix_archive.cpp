/*
 * Adapts the demo generator's member and byte types to the packer's archive writer and reader.
 * BuildMix copies the members into the writer's list in the given order and writes with default
 * options. It then moves the archive bytes and each member's position out. ReadMixIndex parses the
 * index and accepts only old-style archives that are not truncated.
 */
#include "tools/demogen/mix_archive.h"

#include "tools/vesk-packer/byte_source.h"
#include "tools/vesk-packer/mix_reader.h"
#include "tools/vesk-packer/mix_writer.h"

namespace vesk::demogen {

bool BuildMix(const std::vector<MixMember>& members, MixArchive& out, std::string& error) {
  std::vector<packer::MixFile> files;
  files.reserve(members.size());
  for (const MixMember& m : members) files.push_back({m.name, m.data});
  packer::BuiltMix built;
  // On failure out is untouched and error holds the writer's reason.
  if (!packer::WriteMix(files, packer::MixWriteOptions{}, built, error)) return false;
  out.bytes = std::move(built.bytes);
  out.positions = std::move(built.positions);
  return true;
}

bool ReadMixIndex(const Bytes& bytes, std::vector<MixEntry>& entries, std::uint32_t& bodyStart) {
  entries.clear();
  packer::MemorySource source("archive", bytes.data(), bytes.size());
  packer::MixIndex index;
  std::string error;
  // On refusal entries stays cleared and bodyStart is not written.
  if (!packer::ReadMixIndex(source, index, error) || index.newStyle || index.truncated)
    return false;
  entries = std::move(index.entries);
  bodyStart = static_cast<std::uint32_t>(index.bodyStart);
  return true;
}

}  // namespace vesk::demogen
