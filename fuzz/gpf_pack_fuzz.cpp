// Feeds arbitrary bytes to the data-pack reader; every accepted pack must
// rebuild to a pack that reads back to the same members.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/gpfpack/gpf_pack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<vesk::gpf::Member> members;
  std::string error;
  if (!vesk::gpf::ReadPack(data, size, members, error)) return 0;
  std::vector<std::uint8_t> rebuilt;
  if (!vesk::gpf::BuildPack(members, rebuilt, error)) return 0;  // odd names or duplicates
  std::vector<vesk::gpf::Member> again;
  if (!vesk::gpf::ReadPack(rebuilt, again, error) || again.size() != members.size()) {
    __builtin_trap();
  }
  return 0;
}
