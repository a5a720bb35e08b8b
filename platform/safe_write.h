// The one way the programs write a file: whole or not at all, never into
// something that is not a regular file the user may write.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vesk {

// What the writer does with a symbolic link standing at the path.
enum class LinkAtTarget {
  // Writes the file the link names (through a chain of links, creating the
  // file when the last link dangles) and keeps the link: for paths the user
  // chose. A link is followed only when the user (the effective user) or
  // root owns it, or the folder holding it is not sticky; the rule the
  // kernel's protected_symlinks applies, so another user's link planted in
  // a shared folder such as /tmp never redirects a write.
  kWriteThrough,
  // Refuses the path and leaves the link alone: for names a program forms
  // itself (decoder output, extracted members, copies into its own folder),
  // where a link is nothing the user chose.
  kRefuse,
};

// How the writer treats what is already at the path. The link rule has no
// default: every caller says which it means.
struct SafeWriteOptions {
  explicit SafeWriteOptions(LinkAtTarget link) : link(link) {}

  LinkAtTarget link;
  // When set, the file gets exactly this mode. Otherwise an existing file
  // keeps its mode and a new one gets 0644 less the umask.
  std::optional<unsigned> mode;
  // True flushes the file and the rename to disk before returning. False
  // suits scratch files that are read back at once and deleted (a private
  // copy, the decoder's output): the rename still shows other processes the
  // whole file or nothing.
  bool durable = true;
};

// Checks that the safe writer may replace or create the file at path, without
// writing anything: a target that exists must be a regular file (not a folder,
// FIFO, device or socket, and with kRefuse not a link) that the user may
// write. A file is read-only for the user when the system denies the
// effective user write access or when its mode grants write access to nobody
// (so a file marked 0444 is refused even for root, as editors do). False with
// the reason (when given) otherwise. resolved (when given) receives the path
// that would be written: path itself, or where its links lead.
bool CheckWriteTarget(const std::string& path, const SafeWriteOptions& options,
                      std::string* reason = nullptr, std::string* resolved = nullptr);

// Replaces the file at path with data so that readers see the old file or the
// new one, never a part of either: after CheckWriteTarget, the data goes to a
// new temporary file in the target's own folder, is synced and renamed over
// the target, then the folder is synced. A replaced file keeps its mode
// (unless options.mode says otherwise) and, where the system allows, its
// owner and group. On failure nothing at path changes, no temporary file is
// left, and reason (when given) receives a one-line description: the
// system's text, or "Is a directory", "Not a regular file (a FIFO)", "Is a
// symbolic link", "Permission denied (the file is read-only)", or the
// refusal of another user's link naming the link. Nothing is ever deleted
// but the writer's own temporary file.
bool WriteFileSafely(const std::string& path, std::string_view data,
                     const SafeWriteOptions& options, std::string* reason = nullptr);

// Copies a whole regular file (opened as OpenInputFile opens) to dest the
// same way.
bool CopyFileSafely(const std::string& source, const std::string& dest,
                    const SafeWriteOptions& options, std::string* reason = nullptr);

}  // namespace vesk
