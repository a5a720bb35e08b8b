// The packer's output folder, changed as one: a run takes the folder's lock,
// writes every file under a private name first, and only then moves them to
// their places, the data pack last, so the pack never points into archives of
// another run, and a run that fails part-way leaves the folder as it was.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vesk::packer {

// Writes one new file. The packer's own writer goes through the project's
// safe writer; tests put one in its place that fails on cue.
class OutputWriter {
 public:
  virtual ~OutputWriter() = default;
  // Writes data as the file at path, whole or not at all; false with a
  // one-line reason.
  virtual bool Write(const std::string& path, std::string_view data, std::string& reason) const;
};

// The lock file every run holds while it works on a folder. It is never
// removed: the lock lives on the open file, so it ends with the run however
// the run ends, and a file left behind locks nothing.
inline constexpr char kPackerLockName[] = ".vesk-packer.lock";
// Private folders of runs inside the output folder start with this.
inline constexpr char kPackerStagingPrefix[] = ".vesk-packer-run.";

class OutputFolder {
 public:
  // writer must outlive the folder.
  explicit OutputFolder(const OutputWriter& writer) : writer_(writer) {}
  // Removes what an uncommitted run staged and releases the lock.
  ~OutputFolder();
  OutputFolder(const OutputFolder&) = delete;
  OutputFolder& operator=(const OutputFolder&) = delete;

  // Creates dir when needed and takes its lock; false with a reason, among
  // them "another vesk-packer run is writing into DIR" when another run holds
  // it. Then removes the private folders that ended runs left behind and
  // makes this run's.
  bool Open(const std::string& dir, std::string& error);

  // Writes a file, by its name in the folder, under its private name.
  bool Stage(const std::string& name, std::string_view data, std::string& error);

  // Moves the staged files to their places in the order they were staged.
  // Every place is checked first (an existing link, folder or read-only file
  // is refused, and nothing moves); when a move fails, the files already
  // moved are put back as they were. False with a reason.
  bool Commit(std::string& error);

 private:
  void RemoveStaging();

  const OutputWriter& writer_;
  std::string dir_;      // with a trailing "/"
  std::string staging_;  // with a trailing "/"; empty when none
  int lockFd_ = -1;
  std::vector<std::string> staged_;
};

}  // namespace vesk::packer
