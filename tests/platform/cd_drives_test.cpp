/*
 * Checks how mount-table text in the /proc/mounts format becomes the list of CD-ROM roots. Also
 * checks that roots found on the running machine can be used as folder prefixes.
 */
#include "platform/cd_drives.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

TEST(CdDrives, MountTableGivesIsoAndUdfMountPoints) {
  const char* mounts =
      "/dev/sda1 / ext4 rw,relatime 0 0\n"
      "/dev/sr0 /media/user/RA\\040CD iso9660 ro,nosuid 0 0\n"
      "proc /proc proc rw 0 0\n"
      "/dev/sr1 /mnt/dvd/ udf ro 0 0\n"
      "/dev/loop0 /mnt/a\\134b iso9660 ro 0 0\n"
      "broken line\n"
      "/dev/sr2 /mnt/iso iso9660fake ro 0 0";
  // Only iso9660 and udf lines count, so ext4, proc, the unsplit line and "iso9660fake" drop out.
  // The octal escapes \040 and \134 become a space and a backslash, and each root ends in exactly
  // one slash.
  EXPECT_EQ(ParseCdRomMounts(mounts),
            (std::vector<std::string>{"/media/user/RA CD/", "/mnt/dvd/", "/mnt/a\\b/"}));
  EXPECT_TRUE(ParseCdRomMounts("").empty());
}

TEST(CdDrives, MountedRootsEndInASlash) {
  // On a machine with no disc mounted the list is empty and nothing is checked.
  for (const auto& root : CdRomRoots()) EXPECT_EQ(root.back(), '/');
}

}  // namespace
}  // namespace vesk
