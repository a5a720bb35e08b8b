// Feeds arbitrary bytes to the archive reader as an outermost archive: the
// index (plain, old-style or encrypted), nested archives, the digest check
// and the listing must never read outside the bytes or crash, and every
// member the tree reports must lie where its archive says. The tree is opened
// a second time under a small member budget, so that small inputs reach the
// refusal of trees past their budget: a tree either stays within it or is
// refused with an error naming the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/vesk-packer/mix_listing.h"
#include "tools/vesk-packer/mix_reader.h"

namespace {

std::uint64_t Check(const vesk::packer::ArchiveNode& node) {
  std::uint64_t members = node.members.size();
  for (const auto& m : node.members) {
    if (m.position != node.position + node.index.bodyStart + m.entry.offset) __builtin_trap();
    if (m.nested) members += Check(*m.nested);
  }
  return members;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vesk::packer::MemorySource source("FUZZ.MIX", data, size);
  vesk::packer::ArchiveNode root;
  std::string error;

  constexpr std::uint64_t kSmallBudget = 64;
  vesk::packer::MemberBudget budget(kSmallBudget);
  if (vesk::packer::OpenArchiveTree(source, "FUZZ.MIX", vesk::packer::KnownNames(), root, error,
                                    budget)) {
    if (Check(root) > kSmallBudget - budget.Left()) __builtin_trap();
  } else if (error.rfind("FUZZ.MIX: ", 0) != 0 || !root.members.empty()) {
    __builtin_trap();
  }

  if (!vesk::packer::OpenArchiveTree(source, "FUZZ.MIX", vesk::packer::KnownNames(), root, error)) {
    if (error.rfind("FUZZ.MIX: ", 0) != 0) __builtin_trap();
    return 0;
  }
  if (Check(root) > vesk::packer::kMaxTreeMembers) __builtin_trap();
  vesk::packer::VerifyDigest(source, root.index, error);
  const std::string listing = vesk::packer::ListArchive(root, size);
  if (listing.empty()) __builtin_trap();
  return 0;
}
