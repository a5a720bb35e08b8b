// Feeds arbitrary bytes to the archive reader as an outermost archive: the
// index (plain, old-style or encrypted), nested archives, the digest check
// and the listing must never read outside the bytes or crash, and every
// member the tree reports must lie where its archive says.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/vesk-packer/mix_listing.h"
#include "tools/vesk-packer/mix_reader.h"

namespace {

void Check(const vesk::packer::ArchiveNode& node) {
  for (const auto& m : node.members) {
    if (m.position != node.position + node.index.bodyStart + m.entry.offset) __builtin_trap();
    if (m.nested) Check(*m.nested);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vesk::packer::MemorySource source("FUZZ.MIX", data, size);
  vesk::packer::ArchiveNode root;
  std::string error;
  if (!vesk::packer::OpenArchiveTree(source, "FUZZ.MIX", vesk::packer::KnownNames(), root, error)) {
    if (error.rfind("FUZZ.MIX: ", 0) != 0) __builtin_trap();
    return 0;
  }
  Check(root);
  vesk::packer::VerifyDigest(source, root.index, error);
  const std::string listing = vesk::packer::ListArchive(root, size);
  if (listing.empty()) __builtin_trap();
  return 0;
}
