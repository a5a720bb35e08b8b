// CD-ROM drives: the mount points of iso9660 and udf file systems. Each mount
// point stands for a drive's root directory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// The roots of the mounted CD-ROM file systems, each ending in "/", in the
// order of /proc/self/mounts.
std::vector<std::string> CdRomRoots();

// The CD-ROM mount points listed in a mounts table (the format of
// /proc/self/mounts: device, mount point with octal escapes, type, ...).
std::vector<std::string> ParseCdRomMounts(std::string_view mounts);

}  // namespace vesk
