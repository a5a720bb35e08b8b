/*
 * Implements the output folder's lock, staging and all-or-nothing commit with POSIX calls. Open
 * takes an exclusive flock on the lock file, removes staging folders of ended runs and makes this
 * run's with mkdtemp. Stage writes through the injected OutputWriter into that folder. Commit
 * checks every target, then renames each file into place, keeping a hard link to each replaced
 * file so a failed rename can be undone. The destructor removes any staging left and closes the
 * lock descriptor, which releases the lock.
 */
#include "tools/vesk-packer/pack_output.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/name_lookup.h"
#include "platform/safe_write.h"

namespace vesk::packer {
namespace {

namespace fs = std::filesystem;

// Makes the renames durable; EINVAL, returned where the folder cannot be synced, counts as
// success.
bool SyncFolder(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return ok;
}

// A folder of an ended run: named like one, a real folder (not a link).
bool IsStagingFolder(const std::string& dir, const char* name) {
  // Matches the prefix followed by exactly six characters, as mkdtemp's XXXXXX leaves; lstat stops
  // a link with such a name from counting.
  const std::size_t prefix = sizeof kPackerStagingPrefix - 1;
  if (std::strncmp(name, kPackerStagingPrefix, prefix) != 0 || std::strlen(name) != prefix + 6)
    return false;
  struct stat st {};
  return ::lstat((dir + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

bool OutputWriter::Write(const std::string& path, std::string_view data,
                         std::string& reason) const {
  return WriteFileSafely(path, data, SafeWriteOptions(LinkAtTarget::kRefuse), &reason);
}

OutputFolder::~OutputFolder() {
  // Staging is removed before the lock is released, so no other run sees it half-removed.
  RemoveStaging();
  if (lockFd_ >= 0) ::close(lockFd_);
}

void OutputFolder::RemoveStaging() {
  if (staging_.empty()) return;
  std::error_code ec;
  fs::remove_all(staging_, ec);
  staging_.clear();
}

bool OutputFolder::Open(const std::string& dir, std::string& error) {
  dir_ = dir;
  // A trailing "/" lets every path below be formed by plain concatenation.
  if (dir_.empty() || dir_.back() != '/') dir_ += '/';
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec) {
    error = "cannot create " + dir + ": " + ec.message();
    return false;
  }
  // O_NOFOLLOW: a link planted at the lock's name is refused, not followed.
  const std::string lock = dir_ + kPackerLockName;
  const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | flags, 0644);
  // Another user's lock file in a shared folder: a read-only descriptor locks too.
  if (lockFd_ < 0 && errno == EACCES) lockFd_ = ::open(lock.c_str(), O_RDONLY | flags);
  struct stat st {};
  // Anything but a regular file at the lock's name is refused.
  if (lockFd_ < 0 || ::fstat(lockFd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    error =
        "cannot lock " + lock + ": " + (lockFd_ < 0 ? std::strerror(errno) : "not a regular file");
    return false;
  }
  // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting.
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    error = errno == EWOULDBLOCK
                ? "another vesk-packer run is writing into " + dir + "; run again when it has ended"
                : "cannot lock " + lock + ": " + std::strerror(errno);
    return false;
  }
  // Holding the lock, every run folder here belongs to a run that has ended.
  if (DIR* d = ::opendir(dir_.c_str())) {
    std::vector<std::string> stale;
    while (const dirent* e = ::readdir(d)) {
      if (IsStagingFolder(dir_, e->d_name)) stale.push_back(dir_ + e->d_name);
    }
    ::closedir(d);
    // Removal errors are ignored; a folder left behind is tried again by the next run.
    for (const std::string& s : stale) fs::remove_all(s, ec);
  }
  std::string pattern = dir_ + kPackerStagingPrefix + "XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    error = "cannot write into " + dir + ": " + std::strerror(errno);
    return false;
  }
  staging_ = pattern + "/";
  return true;
}

bool OutputFolder::Stage(const std::string& name, std::string_view data, std::string& error) {
  std::string reason;
  // staging_ is empty before Open succeeds and after Commit, so staging fails then.
  if (staging_.empty() || !IsPlainFileName(name)) {
    error = "cannot write " + dir_ + name + ": not a file of the output folder";
    return false;
  }
  if (!writer_.Write(staging_ + name, data, reason)) {
    error = "cannot write " + dir_ + name + ": " + reason;
    return false;
  }
  staged_.push_back(name);
  return true;
}

bool OutputFolder::Commit(std::string& error) {
  const SafeWriteOptions options(LinkAtTarget::kRefuse);
  for (const std::string& name : staged_) {
    std::string reason;
    // Every place is checked before anything moves, so a refused place leaves the folder
    // untouched.
    if (!CheckWriteTarget(dir_ + name, options, &reason)) {
      error = "cannot write " + dir_ + name + ": " + reason;
      return false;
    }
  }
  // Each file replaced keeps a link to its old version in the run's folder,
  // so a failed move can put it back; on a file system without links an old
  // file is replaced without one and stays replaced.
  enum class Before { kNone, kKept, kLost };
  struct Moved {
    std::string name;
    Before before;
  };
  std::vector<Moved> moved;
  bool ok = true;
  for (const std::string& name : staged_) {
    const std::string dest = dir_ + name, old = staging_ + name + ".old";
    Before before = Before::kKept;
    if (::link(dest.c_str(), old.c_str()) != 0) {
      struct stat st {};
      // kNone means no file was there; kLost means linking failed otherwise, so the old file
      // cannot be restored.
      before = ::lstat(dest.c_str(), &st) != 0 && errno == ENOENT ? Before::kNone : Before::kLost;
    }
    if (std::rename((staging_ + name).c_str(), dest.c_str()) != 0) {
      error = "cannot write " + dest + ": " + std::strerror(errno);
      ok = false;
      break;
    }
    moved.push_back({name, before});
  }
  if (!ok) {
    // Moves are undone newest first; a new file is removed where none stood before, and a kLost
    // file stays replaced.
    for (auto m = moved.rbegin(); m != moved.rend(); ++m) {
      const std::string dest = dir_ + m->name;
      if (m->before == Before::kKept)
        std::rename((staging_ + m->name + ".old").c_str(), dest.c_str());
      else if (m->before == Before::kNone)
        ::unlink(dest.c_str());
    }
  }
  // The folder is synced and staging removed on failure too; the sync result is ignored.
  SyncFolder(dir_);
  RemoveStaging();
  staged_.clear();
  return ok;
}

}  // namespace vesk::packer
