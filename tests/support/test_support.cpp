/*
 * Test helpers that each undo their own setup at the end of the scope: temporary folders made with
 * mkdtemp and removed recursively, an environment variable put back as it was, and a scratch
 * settings file set as the process-wide store path and cleared again. Next to these are byte-exact
 * file reading and writing, LF to CR LF conversion, counting and folding of recorded progress
 * events, and the lookup of the real game-file folder, which fails the running test rather than
 * letting a loop over no files pass.
 */
#include "tests/support/test_support.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/settings_store.h"

namespace vesk::testing {

namespace fs = std::filesystem;

TempDir::TempDir(const std::string& prefix) {
  // mkdtemp replaces the trailing XXXXXX in place, so the pattern has to be a writable buffer.
  std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // The failure is nonfatal; path_ then keeps the unreplaced pattern.
  if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing; a folder that is already gone is
  // ignored.
  fs::remove_all(path_, ec);
}

ScratchFile::ScratchFile(const std::string& bytes, const std::string& name)
    : dir_("vesk-doc"), path_(dir_ / name) {
  WriteFileBytes(path_, bytes);
}

void WriteFileBytes(const fs::path& path, std::string_view bytes) {
  // Missing parent folders are made first, so a name such as "a/b.ini" works; a bare file name has
  // no parent path.
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  // Binary mode writes the bytes without newline translation; a failed open or write is not
  // reported.
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Crlf(std::string_view text) {
  std::string out;
  // The extra sixteenth is room for the added CRs, one per line of about 16 characters.
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    // A CR is added before every LF, even one already after a CR: "a\r\n" becomes "a\r\r\n".
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
  // The old value is copied before setenv, which may change the storage getenv points at.
  if (const char* old = std::getenv(name)) old_ = old;
  if (value) {
    ::setenv(name, value, 1);
  } else {
    ::unsetenv(name);
  }
}

ScopedEnv::~ScopedEnv() {
  // With no value saved the variable did not exist before, so it is removed again.
  if (old_) {
    ::setenv(name_.c_str(), old_->c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

ScratchSettingsStore::ScratchSettingsStore(const std::string& prefix)
    : root(prefix), dir(root / "config/vesk"), file(dir + "/settings.conf") {
  SetSettingsStorePath(file);
}

// The empty path clears the process-wide store path, so later code does not keep using a file in
// the folder root removes next.
ScratchSettingsStore::~ScratchSettingsStore() { SetSettingsStorePath(""); }

int RecordingProgress::Count(const std::string& event) const {
  int n = 0;
  // Only exact matches count: "Init a 3" and "Init a 4" are different events.
  for (const std::string& e : events) n += e == event;
  return n;
}

std::vector<std::string> RecordingProgress::Folded() const {
  std::vector<std::string> out;
  int run = 0;
  // A run of zero Updates adds nothing, so events with no Update come out unchanged.
  auto flush = [&] {
    if (run) out.push_back("Update x" + std::to_string(run));
    run = 0;
  };
  for (const std::string& e : events) {
    if (e == "Update") {
      ++run;
    } else {
      // A non-Update event closes the run before it: Init, Update, Update, Close gives Init,
      // "Update x2", Close.
      flush();
      out.push_back(e);
    }
  }
  // Updates at the very end are flushed here.
  flush();
  return out;
}

fs::path RealDataDir() {
  // A set, non-empty variable is used alone: if it names no folder the result is empty, with no
  // fallback to the shared folder.
  if (const char* env = std::getenv("VESK_REALDATA"); env && *env) {
    std::error_code ec;
    return fs::is_directory(env, ec) ? fs::path(env) : fs::path();
  }
  const fs::path shared = fs::path(VESK_SHARED_DIR) / "realdata";
  std::error_code ec;
  // The error_code overload turns an unreadable path into empty instead of an exception.
  return fs::is_directory(shared, ec) ? shared : fs::path();
}

std::vector<fs::path> RealDataFiles(const std::string& folder) {
  std::vector<fs::path> files;
  const fs::path root = RealDataDir();
  const fs::path dir = root / folder;
  std::error_code ec;
  // With no root nothing is listed, and the failure below still fires.
  if (!root.empty()) {
    // A missing or unreadable folder sets ec, which ends the loop with no files and no exception.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->is_regular_file()) files.push_back(it->path());
    }
  }
  // Directory order is unspecified, so files are sorted to give each run the same order.
  std::sort(files.begin(), files.end());
  if (files.empty()) ADD_FAILURE() << "no real game file in " << dir;
  return files;
}

}  // namespace vesk::testing
