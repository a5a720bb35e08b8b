#include "platform/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace vesk {
namespace {

constexpr std::size_t npos = static_cast<std::size_t>(-1);

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view TrimView(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// The section name of a header line, or nullopt when the line is no header.
std::optional<std::string_view> HeaderName(std::string_view line) {
  std::string_view t = TrimView(line);
  if (t.empty() || t.front() != '[') return std::nullopt;
  std::size_t close = t.find(']', 1);
  if (close == std::string_view::npos) return std::nullopt;
  return TrimView(t.substr(1, close - 1));
}

// The key of an entry line (a non-header holding "="), or nullopt.
std::optional<std::string_view> EntryKey(std::string_view line) {
  std::size_t eq = line.find('=');
  if (eq == std::string_view::npos || HeaderName(line)) return std::nullopt;
  return TrimView(line.substr(0, eq));
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

enum class ReadResult { kOk, kMissing, kFailed };

ReadResult ReadWholeFile(const std::string& path, std::string* out) {
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    return ec && ec != std::errc::no_such_file_or_directory ? ReadResult::kFailed
                                                            : ReadResult::kMissing;
  }
  if (std::filesystem::is_directory(status)) return ReadResult::kFailed;
  std::ifstream in(path, std::ios::binary);
  if (!in) return ReadResult::kFailed;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return ReadResult::kFailed;
  return ReadResult::kOk;
}

}  // namespace

IniText::IniText(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) {
      lines_.push_back({std::string(text.substr(pos)), ""});
      break;
    }
    std::size_t end = nl;
    bool cr = end > pos && text[end - 1] == '\r';
    if (cr) --end;
    lines_.push_back({std::string(text.substr(pos, end - pos)), cr ? "\r\n" : "\n"});
    pos = nl + 1;
  }
}

std::optional<IniText> IniText::Load(const std::string& path) {
  std::string bytes;
  if (ReadWholeFile(path, &bytes) != ReadResult::kOk) return std::nullopt;
  return IniText(bytes);
}

bool IniText::Save(const std::string& path) const {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Write through a symbolic link to the file it names.
  fs::path target = path;
  if (fs::is_symlink(fs::symlink_status(path, ec))) {
    target = fs::canonical(path, ec);
    if (ec) return false;
  }
  fs::path dir = target.parent_path();
  std::string tmpl = (dir.empty() ? fs::path(".") : dir).string() + "/.vesk-ini-XXXXXX";
  int fd = mkstemp(tmpl.data());
  if (fd < 0) return false;
  std::string text = Text();
  const char* p = text.data();
  std::size_t left = text.size();
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  struct stat st {};
  if (ok) {
    mode_t mode = 0644;
    if (::stat(target.c_str(), &st) == 0) {
      mode = st.st_mode & 07777;
    } else {
      mode_t mask = ::umask(0);
      ::umask(mask);
      mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
  }
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(tmpl.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) std::remove(tmpl.c_str());
  return ok;
}

std::size_t IniText::FindSection(std::string_view section) const {
  std::string_view want = TrimView(section);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    auto name = HeaderName(lines_[i].text);
    if (name && SameNoCase(*name, want)) return i;
  }
  return npos;
}

std::size_t IniText::FindKey(std::size_t h, std::string_view key, std::size_t* lastEntry) const {
  std::string_view want = TrimView(key);
  std::size_t found = npos;
  std::size_t last = h;
  for (std::size_t i = h + 1; i < lines_.size(); ++i) {
    const std::string& text = lines_[i].text;
    if (HeaderName(text)) break;
    auto k = EntryKey(text);
    if (!k) continue;
    last = i;
    if (found == npos && SameNoCase(*k, want)) {
      found = i;
      if (!lastEntry) break;
    }
  }
  if (lastEntry) *lastEntry = last;
  return found;
}

std::optional<std::string> IniText::Find(std::string_view section, std::string_view key) const {
  std::size_t h = FindSection(section);
  if (h == npos) return std::nullopt;
  std::size_t k = FindKey(h, key, nullptr);
  if (k == npos) return std::nullopt;
  std::string_view text = lines_[k].text;
  return std::string(TrimView(text.substr(text.find('=') + 1)));
}

std::string IniText::Get(std::string_view section, std::string_view key, std::string_view def,
                         std::size_t bufferSize) const {
  if (bufferSize == 0) return std::string();
  std::string result;
  if (auto value = Find(section, key)) {
    result = std::move(*value);
  } else {
    std::size_t e = def.size();
    while (e > 0 && IsBlank(def[e - 1])) --e;
    result.assign(def.substr(0, e));
  }
  if (result.size() > bufferSize - 1) result.resize(bufferSize - 1);
  return result;
}

bool IniText::Set(std::string_view section, std::string_view key, std::string_view value) {
  if (HasLineBreak(section) || section.find(']') != std::string_view::npos || HasLineBreak(key) ||
      key.find('=') != std::string_view::npos || HasLineBreak(value) ||
      TrimView(key).starts_with('[')) {
    return false;
  }
  std::string line;
  line.reserve(key.size() + 1 + value.size());
  line.append(key).append("=").append(value);

  std::size_t h = FindSection(section);
  if (h == npos) {
    if (!lines_.empty() && lines_.back().end.empty()) lines_.back().end = "\r\n";
    lines_.push_back({"[" + std::string(section) + "]", "\r\n"});
    lines_.push_back({std::move(line), "\r\n"});
    return true;
  }
  std::size_t last = h;
  std::size_t k = FindKey(h, key, &last);
  if (k != npos) {
    lines_[k] = {std::move(line), "\r\n"};
    return true;
  }
  if (lines_[last].end.empty()) lines_[last].end = "\r\n";
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(last + 1), {std::move(line), "\r\n"});
  return true;
}

std::string IniText::Text() const {
  std::size_t size = 0;
  for (const Line& l : lines_) size += l.text.size() + l.end.size();
  std::string out;
  out.reserve(size);
  for (const Line& l : lines_) out.append(l.text).append(l.end);
  return out;
}

std::string ReadProfileString(const std::string& path, const std::string& section,
                              const std::string& key, const std::string& def,
                              std::size_t bufferSize) {
  std::string bytes;
  ReadWholeFile(path, &bytes);  // a missing or unreadable file reads as empty
  return IniText(bytes).Get(section, key, def, bufferSize);
}

bool WriteProfileString(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& value) {
  std::string bytes;
  if (ReadWholeFile(path, &bytes) == ReadResult::kFailed) return false;
  IniText ini(bytes);
  if (!ini.Set(section, key, value)) return false;
  return ini.Save(path);
}

}  // namespace vesk
