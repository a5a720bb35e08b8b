// The id under which an archive files a member: the bare file name
// upper-cased (ASCII), zero-padded to whole 4-byte groups, each group read
// little-endian and added after rotating the sum left by one bit.
#pragma once

#include <cstdint>
#include <string_view>

namespace vesk::packer {

std::uint32_t MixId(std::string_view name);

}  // namespace vesk::packer
