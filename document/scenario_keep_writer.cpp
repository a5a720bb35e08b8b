#include "document/scenario_keep_writer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "document/basic_fields.h"
#include "document/conventions.h"
#include "document/object_sections.h"
#include "document/scenario_digest.h"
#include "document/scenario_lines.h"
#include "document/scenario_writer.h"
#include "document/terrain_packs.h"
#include "gfxlib/lcw.h"
#include "platform/ini_file.h"
#include "platform/text_lines.h"

namespace vesk {
namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// The writer's order of sections; a section the file lacks goes in ahead of
// the first section that the writer puts after it. Sections the writer does
// not lay out come after its own, [Digest] last.
constexpr std::array<std::string_view, 14> kWriterOrder = {
    "Basic",   "TeamTypes", "Trigs", "Map",      "Waypoints",  "CellTriggers", "MapPack",
    "TERRAIN", "SHIPS",     "UNITS", "INFANTRY", "STRUCTURES", "OverlayPack",  "Briefing"};
constexpr int kOtherRank = static_cast<int>(kWriterOrder.size());
constexpr int kDigestRank = kOtherRank + 1;

int RankOf(std::string_view name) {
  for (std::size_t r = 0; r < kWriterOrder.size(); ++r)
    if (IniSameName(name, kWriterOrder[r])) return static_cast<int>(r);
  return IniSameName(name, "Digest") ? kDigestRank : kOtherRank;
}

std::string_view BeforeFirstEquals(std::string_view line) { return line.substr(0, line.find('=')); }

// The lines of a text whose lines end in CR LF (a pack or rules text).
std::vector<std::string> TextLinesOf(const std::string& text) {
  std::vector<std::string> out;
  for (std::string_view line : SplitLines(text)) out.emplace_back(line);
  return out;
}

// The original text's lines and the changes to them: lines replaced (each
// keeping its line end) or taken away, and new lines before or after a line
// or at the end.
class LineEdits {
 public:
  explicit LineEdits(std::string_view text) : text_(text), lines_(SplitTextLines(text)) {
    views_.reserve(lines_.size());
    for (const TextLine& l : lines_) views_.push_back(text.substr(l.begin, l.size));
    dropped_.assign(lines_.size(), false);
    if (!lines_.empty() && lines_[0].next > lines_[0].begin + lines_[0].size) {
      const TextLine& l = lines_[0];
      eol_ = std::string(text.substr(l.begin + l.size, l.next - l.begin - l.size));
    }
  }

  std::size_t Count() const { return lines_.size(); }
  const std::vector<std::string_view>& Lines() const { return views_; }
  std::string_view Line(std::size_t i) const { return views_[i]; }
  std::size_t Begin(std::size_t i) const { return lines_[i].begin; }

  void Replace(std::size_t i, std::string line) {
    if (line == views_[i]) return;
    replaced_[i] = std::move(line);
    Touch(i);
  }
  void Drop(std::size_t i) {
    dropped_[i] = true;
    Touch(i);
  }
  void InsertAfter(std::size_t i, std::string line) {
    after_[i].push_back(std::move(line));
    Touch(i);
  }
  void InsertBefore(std::size_t i, std::string line) {
    before_[i].push_back(std::move(line));
    Touch(i);
  }
  void Append(std::string line) {
    appended_.push_back(std::move(line));
    Touch(Count());
  }

  bool Empty() const { return firstTouched_ == kNone; }
  std::size_t FirstTouched() const { return firstTouched_; }

  // The text with the changes; at(i) receives the output offset of line i.
  std::string Compose(std::vector<std::size_t>* at = nullptr) const {
    std::string out;
    out.reserve(text_.size() + 4096);
    auto add = [&](const std::string& line) {
      if (!out.empty() && out.back() != '\n') out.append(eol_);
      out.append(line).append(eol_);
    };
    if (at) at->assign(lines_.size(), 0);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (auto it = before_.find(i); it != before_.end())
        for (const std::string& line : it->second) add(line);
      if (at) (*at)[i] = out.size();
      if (!dropped_[i]) {
        const TextLine& l = lines_[i];
        if (auto it = replaced_.find(i); it != replaced_.end()) {
          if (!out.empty() && out.back() != '\n') out.append(eol_);
          out.append(it->second);
          out.append(text_.substr(l.begin + l.size, l.next - l.begin - l.size));
        } else {
          out.append(text_.substr(l.begin, l.next - l.begin));
        }
      }
      if (auto it = after_.find(i); it != after_.end())
        for (const std::string& line : it->second) add(line);
    }
    for (const std::string& line : appended_) add(line);
    return out;
  }

 private:
  void Touch(std::size_t i) {
    if (firstTouched_ == kNone || i < firstTouched_) firstTouched_ = i;
  }

  std::string_view text_;
  std::vector<TextLine> lines_;
  std::vector<std::string_view> views_;
  std::string eol_ = "\r\n";
  std::vector<bool> dropped_;
  std::unordered_map<std::size_t, std::string> replaced_;
  std::unordered_map<std::size_t, std::vector<std::string>> before_, after_;
  std::vector<std::string> appended_;
  std::size_t firstTouched_ = kNone;
};

// A section as the reader's line scans see it (scenario_lines.h): the first
// header that matches, the lines it takes, and the line after which new lines
// are still read as part of it.
struct Body {
  std::size_t header = kNone;
  std::vector<std::size_t> taken;
  std::size_t anchor = kNone;
};

Body FindBody(const LineEdits& e, std::string_view name, SectionBody kind) {
  const std::string header = "[" + std::string(name) + "]";
  Body body;
  const auto& lines = e.Lines();
  std::size_t i = 0;
  while (i < lines.size() && !HeaderMatches(lines[i], header)) ++i;
  if (i == lines.size()) return body;
  body.header = body.anchor = i;
  for (++i; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    const bool opens = !line.empty() && line.front() == '[';
    if (line.find('=') != std::string_view::npos) {
      body.taken.push_back(i);
      // A "[" line ends the section even when it is taken: nothing after it
      // would be read.
      if (!opens) body.anchor = i;
    }
    if (opens) break;
    if (kind == SectionBody::kBlock && IsBlankText(line)) break;
  }
  return body;
}

// A section as the private-profile lookup sees it (platform/ini_file.h): the
// first header of the name, the first entry line of each key, the last entry.
struct IniSection {
  std::size_t header = kNone;
  std::size_t lastEntry = kNone;
  std::unordered_map<std::string, std::size_t> keys;  // lower-cased key -> line
};

IniSection FindIniSection(const LineEdits& e, std::string_view name) {
  IniSection section;
  const auto& lines = e.Lines();
  std::size_t i = 0;
  for (; i < lines.size(); ++i) {
    auto header = IniHeaderName(lines[i]);
    if (header && IniSameName(*header, name)) break;
  }
  if (i == lines.size()) return section;
  section.header = section.lastEntry = i;
  for (++i; i < lines.size() && !IniHeaderName(lines[i]); ++i) {
    auto key = IniEntryKey(lines[i]);
    if (!key) continue;
    section.keys.try_emplace(ToLower(std::string(*key)), i);
    section.lastEntry = i;
  }
  return section;
}

// The line with its key (the text before "=") kept and a new value.
std::string WithValue(std::string_view line, std::string_view value) {
  std::string out(BeforeFirstEquals(line));
  out.append("=").append(value);
  return out;
}

// An object's line as the writer renders it, with its section, for telling
// whether the object changed since it was read.
std::string Rendered(const ObjectSection& section, const RAobject& o, const std::string& value) {
  std::string out(section.name);
  out.append(":");
  if (ObjectKeyIsCell(section)) out.append(NumberText(o.cellnum));
  out.append("=").append(value);
  return out;
}

class KeepWriter {
 public:
  KeepWriter(const Document& doc, const GameData& game, const ScenarioOriginal& original)
      : doc_(doc), game_(game), o_(original), e_(original.text) {
    const auto& lines = e_.Lines();
    for (std::size_t i = 0; i < lines.size() && basic_ == kNone; ++i)
      if (HeaderMatches(lines[i], "[basic]")) basic_ = i;
  }

  // The new text, or nullopt when the edits cannot be made in place.
  std::optional<std::string> Compose() {
    const ScenarioSettingsRecord& s = doc_.ScenarioSettings();
    const ScenarioSettingsRecord& was = o_.ScenarioSettings;
    if (s.KeptObjectLines != was.KeptObjectLines) return std::nullopt;
    if (!KeptSections()) return std::nullopt;
    Entries();
    Lists();
    Waypoints();
    CellTriggers();
    Packs();
    Objects();
    AddMissingSections();
    const bool rulesChanged = s.RulesText != was.RulesText;
    if (e_.Empty() && !rulesChanged) return o_.Bytes();
    // Every edit needs the [Basic] line: the text before it is the rules
    // text, which no edit of another part may change.
    if (basic_ == kNone || e_.FirstTouched() < basic_) return std::nullopt;
    if (rulesChanged) {
      for (std::size_t i = 0; i < basic_; ++i) e_.Drop(i);
      for (std::string& line : TextLinesOf(s.RulesText)) e_.InsertBefore(basic_, std::move(line));
    }
    return WithDigest();
  }

 private:
  // A section the file lacks, with the lines it gets.
  struct Missing {
    std::string name;
    std::vector<std::string> lines;
  };

  void AddLines(const Body& body, std::string_view name, std::vector<std::string> lines) {
    if (lines.empty()) return;
    if (body.header != kNone) {
      for (std::string& line : lines) e_.InsertAfter(body.anchor, std::move(line));
      return;
    }
    Missing& m = missing_[RankOf(name)];
    m.name = std::string(name);
    for (std::string& line : lines) m.lines.push_back(std::move(line));
  }

  // The changed [Basic] and [Map] entries.
  void Entries() {
    const ScenarioSettingsRecord& s = doc_.ScenarioSettings();
    const ScenarioSettingsRecord& was = o_.ScenarioSettings;
    std::vector<std::pair<std::string_view, std::string>> changed;
    for (const BasicField& f : kBasicFields) {
      if (f.kind == BasicKind::kFixed) continue;
      std::string now = BasicValueText(f, s, game_);
      if (now != BasicValueText(f, was, game_)) changed.emplace_back(f.key, std::move(now));
    }
    SetEntries("Basic", changed);
    changed.clear();
    const auto now = MapEntries(doc_.MapHeader());
    const auto before = MapEntries(o_.MapHeader);
    for (std::size_t i = 0; i < now.size(); ++i)
      if (now[i].second != before[i].second) changed.push_back(now[i]);
    SetEntries("Map", changed);
  }

  void SetEntries(std::string_view name,
                  const std::vector<std::pair<std::string_view, std::string>>& entries) {
    if (entries.empty()) return;
    const IniSection section = FindIniSection(e_, name);
    std::vector<std::string> added;
    for (const auto& [key, value] : entries) {
      auto it = section.keys.find(ToLower(std::string(key)));
      if (it != section.keys.end()) {
        e_.Replace(it->second, WithValue(e_.Line(it->second), value));
      } else {
        added.push_back(std::string(key) + "=" + value);
      }
    }
    if (added.empty()) return;
    if (section.header == kNone) {
      missing_[RankOf(name)] = Missing{std::string(name), std::move(added)};
      return;
    }
    for (std::string& line : added) e_.InsertAfter(section.lastEntry, std::move(line));
  }

  // A section's taken lines rewritten to hold lines: pairwise, then the
  // surplus taken away or the rest added after the last.
  void Rewrite(std::string_view name, SectionBody kind, const std::vector<std::string>& lines) {
    const Body body = FindBody(e_, name, kind);
    const std::size_t n = body.taken.size(), m = lines.size();
    for (std::size_t i = 0; i < std::min(n, m); ++i) e_.Replace(body.taken[i], lines[i]);
    for (std::size_t i = m; i < n; ++i) e_.Drop(body.taken[i]);
    if (m > n) AddLines(body, name, std::vector<std::string>(lines.begin() + n, lines.end()));
  }

  void Lists() {
    const ScenarioSettingsRecord& s = doc_.ScenarioSettings();
    const ScenarioSettingsRecord& was = o_.ScenarioSettings;
    if (s.TeamList != was.TeamList) Rewrite("TeamTypes", SectionBody::kList, s.TeamList);
    if (s.TrigList != was.TrigList) Rewrite("Trigs", SectionBody::kList, s.TrigList);
    if (s.BriefText != was.BriefText) {
      std::vector<std::string> lines = BriefingLines(s.BriefText);
      for (std::size_t k = 0; k < lines.size(); ++k)
        lines[k] = NumberText(static_cast<long long>(k + 1)) + "=" + lines[k];
      Rewrite("Briefing", SectionBody::kList, lines);
    }
  }

  void Packs() {
    lcw::EncodeMemory packMemory;
    const std::string mapPack = MapPackToWrite(doc_, &packMemory);
    if (mapPack != o_.mapPackText) Rewrite("MapPack", SectionBody::kBlock, TextLinesOf(mapPack));
    const std::string overlayPack = OverlayPackToWrite(doc_, &packMemory);
    if (overlayPack != o_.overlayPackText)
      Rewrite("OverlayPack", SectionBody::kBlock, TextLinesOf(overlayPack));
  }

  // Entries keyed by a number (waypoints, cell triggers): the reader takes
  // the last line of a number. A changed value rewrites that line, a value
  // gone takes every line of the number away, a new one is added.
  template <typename Value, typename Now, typename Was, typename Text>
  void Keyed(std::string_view name, int count, Now now, Was was, Text text) {
    const Body body = FindBody(e_, name, SectionBody::kList);
    std::unordered_map<int, std::vector<std::size_t>> linesOf;
    for (std::size_t line : body.taken) {
      const std::int32_t number = RoundToInt32(TextNumber(BeforeFirstEquals(e_.Line(line))));
      if (number >= 0 && number < count) linesOf[number].push_back(line);
    }
    std::vector<std::string> added;
    for (int i = 0; i < count; ++i) {
      const Value& value = now(i);
      if (value == was(i)) continue;
      const std::optional<std::string> written = text(value);
      auto it = linesOf.find(i);
      if (it == linesOf.end()) {
        if (written) added.push_back(NumberText(i) + "=" + *written);
      } else if (!written) {
        for (std::size_t line : it->second) e_.Drop(line);
      } else {
        e_.Replace(it->second.back(), WithValue(e_.Line(it->second.back()), *written));
      }
    }
    AddLines(body, name, std::move(added));
  }

  void Waypoints() {
    const auto& now = doc_.ScenarioSettings().Waypoints;
    const auto& was = o_.ScenarioSettings.Waypoints;
    if (now == was) return;
    Keyed<std::int32_t>(
        "Waypoints", kWaypointCount, [&](int i) -> const std::int32_t& { return now[i]; },
        [&](int i) -> const std::int32_t& { return was[i]; },
        [](std::int32_t cell) -> std::optional<std::string> {
          if (cell == 0) return std::nullopt;
          return NumberText(cell);
        });
  }

  void CellTriggers() {
    const auto& now = doc_.ScenarioSettings().CellTriggers;
    const auto& was = o_.ScenarioSettings.CellTriggers;
    if (now == was) return;
    auto at = [this](const std::vector<std::string>& v, int i) -> const std::string& {
      return static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : empty_;
    };
    Keyed<std::string>(
        "CellTriggers", kCellCount, [&](int i) -> const std::string& { return at(now, i); },
        [&](int i) -> const std::string& { return at(was, i); },
        [](const std::string& name) -> std::optional<std::string> {
          if (IsBlankText(name)) return std::nullopt;
          return name;
        });
  }

  // The sections the writer does not lay out, edited line by line: a
  // section both lists hold (matched in order by header) has the lines
  // between its common first and last lines replaced, a section gone takes
  // its header and lines away, a new one is added ahead of [Digest] or at the
  // end. False when the file's text does not hold the sections as read.
  bool KeptSections() {
    const auto& now = doc_.ScenarioSettings().KeptSections;
    const auto& was = o_.ScenarioSettings.KeptSections;
    if (now == was) return true;
    struct Located {
      std::size_t header;
      std::vector<std::size_t> lines;
    };
    std::vector<Located> located;
    const auto& lines = e_.Lines();
    std::size_t digest = kNone;
    bool keeping = false;
    for (std::size_t i = basic_ == kNone ? lines.size() : basic_ + 1; i < lines.size(); ++i) {
      if (auto name = IniHeaderName(lines[i])) {
        keeping = !IsWrittenSection(*name) && !IniSameName(*name, "Digest");
        if (IniSameName(*name, "Digest") && digest == kNone) digest = i;
        if (keeping) located.push_back(Located{i, {}});
        continue;
      }
      if (keeping) located.back().lines.push_back(i);
    }
    if (located.size() != was.size()) return false;
    for (std::size_t k = 0; k < was.size(); ++k) {
      if (lines[located[k].header] != was[k].header ||
          located[k].lines.size() != was[k].lines.size())
        return false;
      for (std::size_t j = 0; j < was[k].lines.size(); ++j)
        if (lines[located[k].lines[j]] != was[k].lines[j]) return false;
    }
    std::size_t next = 0;
    for (std::size_t k = 0; k < was.size(); ++k) {
      if (next < now.size() && now[next].header == was[k].header) {
        EditLines(located[k].header, located[k].lines, was[k].lines, now[next].lines);
        ++next;
        continue;
      }
      e_.Drop(located[k].header);
      for (std::size_t line : located[k].lines) e_.Drop(line);
    }
    for (; next < now.size(); ++next) {
      if (digest != kNone) {
        e_.InsertBefore(digest, now[next].header);
        for (const std::string& line : now[next].lines) e_.InsertBefore(digest, line);
      } else {
        if (!lines.empty() && !IsBlankText(lines.back())) e_.Append("");
        e_.Append(now[next].header);
        for (const std::string& line : now[next].lines) e_.Append(line);
      }
    }
    return true;
  }

  // A section's lines (at, after its header) changed from was to now.
  void EditLines(std::size_t header, const std::vector<std::size_t>& at,
                 const std::vector<std::string>& was, const std::vector<std::string>& now) {
    std::size_t front = 0;
    while (front < was.size() && front < now.size() && was[front] == now[front]) ++front;
    std::size_t back = 0;
    while (back < was.size() - front && back < now.size() - front &&
           was[was.size() - 1 - back] == now[now.size() - 1 - back])
      ++back;
    const std::size_t n = was.size() - front - back, m = now.size() - front - back;
    for (std::size_t i = 0; i < std::min(n, m); ++i) e_.Replace(at[front + i], now[front + i]);
    for (std::size_t i = m; i < n; ++i) e_.Drop(at[front + i]);
    if (m > n) {
      std::size_t after = n > 0 ? at[front + n - 1] : front > 0 ? at[front - 1] : header;
      for (std::size_t i = n; i < m; ++i) e_.InsertAfter(after, now[front + i]);
    }
  }

  // Each object by its collection index: as it was read and as it is now.
  void Objects() {
    const RAcollection& coll = doc_.RAcoll();
    const CatalogueTable& catalogue = coll.Catalogue();
    const std::size_t count = std::max(
        o_.objects.size(),
        static_cast<std::size_t>(std::min(coll.RAobjPointer() + 1, RAcollection::kTableSize)));
    std::array<std::vector<std::string>, kObjectSections.size()> added;
    std::array<std::optional<Body>, kObjectSections.size()> bodies;
    auto body = [&](std::size_t s) -> const Body& {
      if (!bodies[s]) bodies[s] = FindBody(e_, kObjectSections[s].name, SectionBody::kBlock);
      return *bodies[s];
    };
    std::string value, rendered;
    for (std::size_t i = 0; i < count; ++i) {
      const RAobject& o = coll.Record(static_cast<std::int32_t>(i));
      const ObjectSection* section = ObjectLineValue(o, catalogue, value);
      rendered = section ? Rendered(*section, o, value) : std::string();
      const std::string& was = i < o_.objects.size() ? o_.objects[i] : empty_;
      if (rendered == was) continue;
      const ObjectOrigin origin = i < o_.origins.size() ? o_.origins[i] : ObjectOrigin{};
      const std::size_t s =
          section ? static_cast<std::size_t>(section - kObjectSections.data()) : 0;
      if (origin.line != ObjectOrigin::kNoLine) {
        if (section && s == origin.section) {
          const std::string_view line = e_.Line(origin.line);
          e_.Replace(origin.line, ObjectKeyIsCell(*section) ? NumberText(o.cellnum) + "=" + value
                                                            : WithValue(line, value));
          continue;
        }
        e_.Drop(origin.line);
      }
      if (!section) continue;
      if (ObjectKeyIsCell(*section)) {
        added[s].push_back(NumberText(o.cellnum) + "=" + value);
      } else {
        added[s].push_back(NumberText(NextKey(s, body(s))) + "=" + value);
      }
    }
    for (std::size_t s = 0; s < added.size(); ++s)
      if (!added[s].empty()) AddLines(body(s), kObjectSections[s].name, std::move(added[s]));
  }

  // The next number of a section whose keys are numbers: one past the
  // highest key it holds.
  long long NextKey(std::size_t s, const Body& body) {
    auto [it, fresh] = nextKeys_.try_emplace(s, 0);
    if (fresh) {
      for (std::size_t line : body.taken) {
        const std::string key = Trim(BeforeFirstEquals(e_.Line(line)));
        if (key.empty() || key.size() > 9 ||
            !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
          continue;
        it->second = std::max(it->second, std::stoll(key) + 1);
      }
    }
    return it->second++;
  }

  // Each missing section goes after the last of the writer's sections that
  // the writer puts ahead of it, before the header that follows that section
  // ([Digest] at the latest), or at the end; the sections the writer does not
  // lay out stay where the file has them.
  void AddMissingSections() {
    const auto& lines = e_.Lines();
    for (auto& [rank, m] : missing_) {
      std::size_t before = kNone;
      for (std::size_t i = basic_ == kNone ? 0 : basic_ + 1; i < lines.size(); ++i) {
        auto header = IniHeaderName(lines[i]);
        if (!header) continue;
        const int r = RankOf(*header);
        if (r < rank) {
          before = kNone;
        } else if (before == kNone) {
          before = i;
        }
        if (r == kDigestRank) break;
      }
      if (before != kNone) {
        e_.InsertBefore(before, "[" + m.name + "]");
        for (std::string& line : m.lines) e_.InsertBefore(before, std::move(line));
        e_.InsertBefore(before, "");
      } else {
        if (!lines.empty() && !IsBlankText(lines.back())) e_.Append("");
        e_.Append("[" + m.name + "]");
        for (std::string& line : m.lines) e_.Append(std::move(line));
      }
    }
  }

  // The composed text, its [Digest] recomputed when the text before it
  // changed.
  std::string WithDigest() {
    std::vector<std::size_t> at;
    std::string out = e_.Compose(&at);
    const auto& lines = e_.Lines();
    std::size_t digest = kNone;
    for (std::size_t i = basic_ + 1; i < lines.size() && digest == kNone; ++i) {
      auto header = IniHeaderName(lines[i]);
      if (header && IniSameName(*header, "Digest")) digest = i;
    }
    if (digest == kNone) return out;
    const std::string_view before(out.data(), at[digest]);
    if (before == std::string_view(o_.text).substr(0, e_.Begin(digest))) return out;
    std::size_t entry = digest + 1;
    while (entry < lines.size() && !IniHeaderName(lines[entry]) && !IniEntryKey(lines[entry]))
      ++entry;
    if (entry == lines.size() || IniHeaderName(lines[entry])) return out;
    const std::string line = WithValue(lines[entry], ScenarioDigest(before));
    const std::size_t from = at[entry];
    out.replace(from, lines[entry].size(), line);
    return out;
  }

  const std::string empty_;
  const Document& doc_;
  const GameData& game_;
  const ScenarioOriginal& o_;
  LineEdits e_;
  std::size_t basic_ = kNone;
  std::map<int, Missing> missing_;  // by rank
  std::unordered_map<std::size_t, long long> nextKeys_;
};

}  // namespace

std::shared_ptr<const ScenarioOriginal> CaptureOriginal(const Document& doc, std::string raw,
                                                        std::string text,
                                                        std::vector<ObjectOrigin> origins) {
  auto original = std::make_shared<ScenarioOriginal>();
  if (raw != text) original->raw = std::move(raw);
  original->text = std::move(text);
  original->MapHeader = doc.MapHeader();
  original->mapPackText = doc.mapPackText();
  original->overlayPackText = doc.overlayPackText();
  original->ScenarioSettings = doc.ScenarioSettings();
  const RAcollection& coll = doc.RAcoll();
  const std::int32_t count = std::min(coll.RAobjPointer() + 1, RAcollection::kTableSize);
  original->objects.resize(static_cast<std::size_t>(count));
  std::string value;
  for (std::int32_t i = 0; i < count; ++i) {
    const RAobject& o = coll.Record(i);
    if (const ObjectSection* section = ObjectLineValue(o, coll.Catalogue(), value))
      original->objects[static_cast<std::size_t>(i)] = Rendered(*section, o, value);
  }
  original->origins = std::move(origins);
  return original;
}

std::string ComposeKeptText(const Document& doc, const GameData& game) {
  if (const ScenarioOriginal* original = doc.Original()) {
    if (auto text = KeepWriter(doc, game, *original).Compose()) return std::move(*text);
  }
  return ComposeScenarioText(doc, game);
}

}  // namespace vesk
