/*
 * Searches for an archive by file name: first as a whole file in the editor's directory, then in
 * the game directory, then on each CD root that holds MAIN.MIX. On a CD, REDALERT.MIX is copied
 * whole from INSTALL; any other name is cut out of a disc layout's archive into the editor's
 * directory. ArchiveLookup caches each answer and each damage report by key, so one load searches
 * for and checks each name only once.
 */
#include "resources/archive_locator.h"

#include "document/conventions.h"
#include "platform/cd_drives.h"
#include "platform/editor_dir.h"
#include "platform/name_lookup.h"
#include "platform/progress_seam.h"
#include "platform/read_file.h"
#include "platform/safe_write.h"
#include "resources/mix_header.h"

namespace vesk {
namespace {

// The size of a name inside dir, matched without regard to case; 0 when
// missing. path receives the file's path when found.
std::uint64_t SizeIn(const std::string& dir, const std::string& name, std::string& path) {
  // A file that is found but empty gives 0 and is treated like a missing one.
  path = FindFileNoCase(dir, name);
  return path.empty() ? 0 : FileSize(path);
}

// Copies one member of a CD archive into the editor's directory.
bool CopyMember(const Ui& ui, const std::string& archive, const DiscLayoutEntry& entry,
                const std::string& name, std::string& dest) {
  // The wait dialog stays open through the read and is closed whether the read or the write fails.
  InitDlg(ui, name + " not found, copying from CDROM", 2);
  std::string bytes;
  bool ok = ReadFileRange(archive, entry.offset, entry.size, bytes);
  UpdateWait(ui);
  dest = EditorDirectory() + name;
  // The member lands in the editor's directory, so the next search finds it there first.
  ok = ok && WriteFileSafely(dest, bytes, SafeWriteOptions(LinkAtTarget::kRefuse));
  CloseWaitDlg(ui);
  return ok;
}

}  // namespace

std::string LocateArchive(const std::string& name, const Session& session, const GameData& game) {
  // An empty name skips the directory searches and only scans the CDs for a fallback archive.
  if (!IsPlainFileName(name) && !name.empty()) return std::string();
  const std::string upper = ToUpper(name);
  std::string path;
  if (!name.empty()) {
    if (SizeIn(EditorDirectory(), name, path) != 0) return path;
    std::string gameDir = session.EditorConfig.RApath;
    if (!gameDir.empty() && gameDir.back() != '/') gameDir += '/';
    // A '/' is added to the configured game directory when missing, and a root of "/" is skipped.
    if (gameDir != "/" && SizeIn(gameDir, name, path) != 0) return path;
  }

  std::string fallback;
  const std::vector<std::string> roots = session.cdRomRoots ? *session.cdRomRoots : CdRomRoots();
  for (const std::string& root : roots) {
    for (int k = 1; k <= kDiscLayoutCount; ++k) {
      // Layouts are numbered from 1 to kDiscLayoutCount; slot 0 is not scanned.
      const DiscLayout& layout = game.discLayouts[static_cast<std::size_t>(k)];
      std::string mainPath;
      if (SizeIn(root, "MAIN.MIX", mainPath) == 0) continue;
      // REDALERT.MIX is copied whole from the CD's INSTALL folder instead of being cut out of a
      // layout's archive.
      if (upper == "REDALERT.MIX") {
        std::string install = ResolvePathNoCase(root, "INSTALL/REDALERT.MIX");
        if (!install.empty() && FileSize(install) != 0) {
          std::string dest = EditorDirectory() + name;
          if (CopyFileSafely(install, dest, SafeWriteOptions(LinkAtTarget::kRefuse))) return dest;
        }
        continue;
      }
      std::string archive = ResolvePathNoCase(root, layout.archiveFile);
      // A layout fits a disc only when its archive file has exactly the recorded size.
      if (FileSize(archive) != layout.archiveSize) continue;
      if (archive.empty()) continue;  // a path that leaves the CD or names nothing
      // The last fitting archive becomes the answer when no member gets copied.
      fallback = archive;
      for (int key = 0; key <= kDiscLayoutLookedUp; ++key) {
        const DiscLayoutEntry& entry = layout.entries[key];
        if (name.empty() || entry.name != upper) continue;
        std::string dest;
        // When the copy fails, the search moves on to the next layout instead of failing.
        if (CopyMember(session.ui, archive, entry, name, dest)) return dest;
        break;
      }
    }
  }
  // EXPAND.MIX never falls back to a whole archive.
  if (upper == "EXPAND.MIX") return std::string();
  return fallback;
}

const std::string& ArchiveLookup::Locate(const std::string& name) {
  auto it = answers_.find(name);
  if (it != answers_.end()) return it->second;
  // Empty answers are cached too; the reference stays valid because std::map doesn't move its
  // elements on insertion.
  return answers_.emplace(name, LocateArchive(name, session_, game_)).first->second;
}

const std::string& ArchiveLookup::Damage(const std::string& path) {
  auto it = damage_.find(path);
  if (it != damage_.end()) return it->second;
  // An empty path, or one ending in '/', names no file and is reported undamaged without a check.
  const bool names = !path.empty() && path.back() != '/';
  return damage_.emplace(path, names ? MixArchiveDamage(path) : std::string()).first->second;
}

std::string DamagedArchiveText(const std::string& path, const std::string& reason) {
  return "The archive " + path + " is damaged: " + reason +
         ". Build the data pack again with vesk-packer, or put back the game's own file.";
}

}  // namespace vesk
