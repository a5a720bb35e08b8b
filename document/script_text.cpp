/*
 * Converts the trigger and team-type lists to an editable text form and back. PrintScript turns
 * each line that parses strictly into a `trigger` or `teamtype` block, showing types and values by
 * name where the tables allow. Any other line is kept word for word as a `trigger-line` or
 * `teamtype-line`. ApplyScript runs an Applier, which splits the text into blocks, builds name
 * tables of the new lists so a reference can name any block, and pairs each block with an old line
 * to start from. It then builds each line and gathers errors with their text line numbers. Any
 * error empties both result lists, so a caller receives all the new lines or none.
 */
#include "document/script_text.h"

#include <charconv>
#include <optional>

#include "document/script_lines.h"
#include "platform/ascii.h"

namespace vesk {
namespace {

// Position is the stored value; a number outside these lists is printed and read as a plain number
// by NamedOrNumber and ParseNamedOrNumber.
constexpr std::string_view kPersistence[] = {"volatile", "semi-persistent", "persistent"};
constexpr std::string_view kEventControl[] = {"first", "both", "either", "linked"};
constexpr std::string_view kActionControl[] = {"first", "both"};

// Unlike WholeField, nothing is trimmed here, because callers have already trimmed. " 5", "+5" and
// "" all give nullopt.
std::optional<std::int32_t> Integer(std::string_view text) {
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Names are tried before numbers, ignoring case and skipping empty entries, and the first name
// that matches wins. Example with the house list: "ussr" gives 2, and "7" gives 7 through Integer.
std::optional<std::int32_t> ParseNamedOrNumber(std::span<const std::string_view> names,
                                               std::string_view text) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (!names[i].empty() && EqualNoCase(names[i], text)) return static_cast<std::int32_t>(i);
  return Integer(text);
}

// The value's name when it has one that reads back as the same value (an
// empty slot and the second number of a repeated name have none), else the
// number.
std::string NamedOrNumber(std::span<const std::string_view> names, std::int32_t value) {
  if (value >= 0 && static_cast<std::size_t>(value) < names.size()) {
    const std::string_view name = names[static_cast<std::size_t>(value)];
    // Negative values and values past the list end fall through to the number, which
    // ParseNamedOrNumber reads back as the same value.
    if (!name.empty() && ParseNamedOrNumber(names, name) == value) return std::string(name);
  }
  return std::to_string(value);
}

bool ListHas(std::span<const std::string_view> names, std::string_view name) {
  for (std::string_view n : names)
    if (EqualNoCase(n, name)) return true;
  return false;
}

// A name the text form can carry as a block's name and as a reference.
bool PrintableName(std::string_view name) {
  return !name.empty() && TrimView(name) == name && name.find('\n') == std::string_view::npos &&
         name.find('\r') == std::string_view::npos;
}

// The names of one list and which of them a reference can use.
class NameTable {
 public:
  explicit NameTable(std::vector<std::string> names) : names_(std::move(names)) {}

  // Example: with triggers named "go", "go" and "win", positions 0 and 1 print as "#0" and "#1"
  // and position 2 prints as "win". Both -1 and the word "none" print as "none".
  std::string Reference(std::int32_t index) const {
    if (index == -1) return "none";
    if (index >= 0 && static_cast<std::size_t>(index) < names_.size()) {
      const std::string& name = names_[static_cast<std::size_t>(index)];
      if (Referable(name)) return name;
    }
    return "#" + std::to_string(index);
  }

  // The position a reference names; the reason when it names none.
  std::optional<std::int32_t> Resolve(std::string_view text, std::string_view what,
                                      std::string& error) const {
    // "none" is tested before any name, which is why Referable refuses a name equal to "none": a
    // reference to it would read back as -1.
    if (EqualNoCase(text, "none")) return -1;
    if (!text.empty() && text[0] == '#') {
      // The position after '#' is not checked against the list size, so a reference printed as
      // "#N" for an out-of-range index reads back to the same N.
      if (auto n = Integer(text.substr(1))) return n;
      error = "'" + std::string(text) + "' is not a position";
      return std::nullopt;
    }
    std::optional<std::int32_t> found;
    for (std::size_t i = 0; i < names_.size(); ++i) {
      // Matching ignores case, as Referable does, so "Go" and "go" count as the same name for
      // references.
      if (!EqualNoCase(names_[i], text)) continue;
      if (found) {
        error = std::string(what) + " name '" + std::string(text) +
                "' is held twice; refer to it by #position";
        return std::nullopt;
      }
      found = static_cast<std::int32_t>(i);
    }
    if (!found) error = "no " + std::string(what) + " named '" + std::string(text) + "'";
    return found;
  }

 private:
  bool Referable(const std::string& name) const {
    // Names starting with '#' are refused because a reference with that form is read as a
    // position. A name is referable only when it appears exactly once, compared without regard to
    // case.
    if (!PrintableName(name) || name[0] == '#' || EqualNoCase(name, "none")) return false;
    int seen = 0;
    for (const std::string& other : names_) seen += EqualNoCase(other, name) ? 1 : 0;
    return seen == 1;
  }

  std::vector<std::string> names_;
};

std::vector<std::string> NamesOf(std::span<const std::string> lines) {
  std::vector<std::string> names;
  names.reserve(lines.size());
  for (const std::string& line : lines) names.emplace_back(ScriptLineName(line));
  return names;
}

// True when a type's name ends in its parameter's keyword ("set global",
// "force trigger"): the value then follows the name directly.
bool KeywordImplied(std::string_view typeName, ParamKind kind) {
  const std::string_view keyword = ParamKeyword(kind);
  if (keyword.empty() || typeName.size() < keyword.size()) return false;
  const std::size_t at = typeName.size() - keyword.size();
  return typeName.substr(at) == keyword && (at == 0 || typeName[at - 1] == ' ');
}

// A stored parameter as the text shows it, keyword included unless the
// type's name implies it; empty for a kind with no value.
std::string ParamText(std::string_view typeName, ParamKind kind, std::int32_t stored,
                      const NameTable& teams, const NameTable& trigs, bool decode) {
  if (kind == ParamKind::kNone) return {};
  // Team missions pass decode false because their arguments are stored as whole values; kTeam and
  // kTrigger decode to the stored value anyway.
  const std::int32_t value = decode ? DecodeParam(kind, stored) : stored;
  std::string text;
  if (kind == ParamKind::kBool)
    return value == 0 ? "off" : value == 1 ? "on" : std::to_string(value);
  if (!KeywordImplied(typeName, kind)) text = std::string(ParamKeyword(kind)) + " ";
  if (kind == ParamKind::kTeam) return text + teams.Reference(stored);
  if (kind == ParamKind::kTrigger) return text + trigs.Reference(stored);
  const auto names = ParamValueNames(kind);
  // -1 is shown as "none" only for a named list with no "none" entry of its own; Value maps the
  // word back to -1 once the name lookup fails.
  if (value == -1 && !names.empty() && !ListHas(names, "none")) return text + "none";
  return text + NamedOrNumber(names, value);
}

std::string TypeText(std::span<const ScriptType> types, std::int32_t type) {
  if (type >= 0 && static_cast<std::size_t>(type) < types.size())
    return std::string(types[static_cast<std::size_t>(type)].name);
  // The "#N" form for an unknown type is what SplitType reads back, so an unknown type number
  // survives printing and reading.
  return "#" + std::to_string(type);
}

// The caller picks the kind for an unknown type: triggers pass kNone, so no value is shown, and
// team missions pass kNumber, so the argument is still printed and read as a number.
ParamKind KindOf(std::span<const ScriptType> types, std::int32_t type, ParamKind unknown) {
  if (type >= 0 && static_cast<std::size_t>(type) < types.size())
    return types[static_cast<std::size_t>(type)].kind;
  return unknown;
}

std::string Joined(const std::string& a, const std::string& b) {
  return b.empty() ? a : a + " " + b;
}

void PrintTrigger(const TriggerLine& t, const NameTable& teams, const NameTable& trigs,
                  std::string& out) {
  out += "trigger " + t.name + "\n";
  out += "  persistence " + NamedOrNumber(kPersistence, t.f[kTrigPersistence]) + "\n";
  out += "  house " + NamedOrNumber(ParamValueNames(ParamKind::kHouse), t.f[kTrigHouse]) + "\n";
  out += "  events " + NamedOrNumber(kEventControl, t.f[kTrigEventControl]) + "\n";
  out += "  actions " + NamedOrNumber(kActionControl, t.f[kTrigActionControl]) + "\n";
  // Both slots are printed even when a slot's type is 0 ("none"), so every trigger block has
  // exactly two `when` and two `do` lines, which is the limit TriggerOf enforces.
  for (int slot = 0; slot < 2; ++slot) {
    const int at = EventField(slot);
    const std::string type = TypeText(EventTypes(), t.f[at]);
    const ParamKind kind = KindOf(EventTypes(), t.f[at], ParamKind::kNone);
    // A team event carries its value in the slot's team field; every other event carries it in the
    // data field two places after the type.
    const std::int32_t stored = kind == ParamKind::kTeam ? t.f[at + 1] : t.f[at + 2];
    out += "  when " + Joined(type, ParamText(type, kind, stored, teams, trigs, true)) + "\n";
  }
  for (int slot = 0; slot < 2; ++slot) {
    const int at = ActionField(slot);
    const std::string type = TypeText(ActionTypes(), t.f[at]);
    const ParamKind kind = KindOf(ActionTypes(), t.f[at], ParamKind::kNone);
    // Actions have a separate field for each kind of value: team at +1, trigger at +2, and
    // everything else in the data field at +3.
    const std::int32_t stored = kind == ParamKind::kTeam      ? t.f[at + 1]
                                : kind == ParamKind::kTrigger ? t.f[at + 2]
                                                              : t.f[at + 3];
    out += "  do " + Joined(type, ParamText(type, kind, stored, teams, trigs, true)) + "\n";
  }
  out += "end\n";
}

std::string FlagsText(std::int32_t flags) {
  std::string text;
  const auto names = TeamFlagNames();
  for (std::size_t bit = 0; bit < names.size(); ++bit) {
    if (!(flags & (1 << bit))) continue;
    if (!text.empty()) text += ' ';
    text += names[bit];
  }
  // Bits above the named ones are kept as one number. Example: flags 0x23 sets bits 0, 1 and 5,
  // which prints as "roundabout suicide 32" because the mask is (1 << 5) - 1 = 31. Flags reads
  // that text back to 1|2|32.
  const std::int32_t rest = flags & ~((1 << names.size()) - 1);
  if (rest != 0) text += (text.empty() ? "" : " ") + std::to_string(rest);
  return text.empty() ? "none" : text;
}

void PrintTeam(const TeamTypeLine& t, const NameTable& teams, const NameTable& trigs,
               std::string& out) {
  out += "teamtype " + t.name + "\n";
  out += "  house " + NamedOrNumber(ParamValueNames(ParamKind::kHouse), t.house) + "\n";
  out += "  flags " + FlagsText(t.flags) + "\n";
  out += "  priority " + std::to_string(t.priority) + "\n";
  out += "  initial " + std::to_string(t.initial) + "\n";
  out += "  maximum " + std::to_string(t.maximum) + "\n";
  // Origin -1 prints as "none", which TeamOf reads back as -1; any other origin prints as a plain
  // number.
  out += "  origin " + (t.origin == -1 ? std::string("none") : std::to_string(t.origin)) + "\n";
  out += "  trigger " + trigs.Reference(t.trigger) + "\n";
  for (const TeamMember& m : t.members)
    out += "  member " + m.code + " " + std::to_string(m.count) + "\n";
  for (const TeamMission& m : t.missions) {
    const std::string type = TypeText(TeamMissionTypes(), m.type);
    const ParamKind kind = KindOf(TeamMissionTypes(), m.type, ParamKind::kNumber);
    // Unknown mission types fall back to kNumber here, and the arguments are not decoded because a
    // mission stores its argument as a whole value.
    out += "  mission " + Joined(type, ParamText(type, kind, m.arg, teams, trigs, false)) + "\n";
  }
  out += "end\n";
}

// ---- Reading the text.

struct Statement {
  // key and rest are views into the text passed to ApplyScript, so they are valid only while that
  // call runs.
  int line = 0;
  std::string_view key;
  std::string_view rest;
};

struct Block {
  bool team = false;
  // A raw block carries a line that did not parse, or a line typed by hand; its name is taken from
  // rawLine and it has no statements.
  bool raw = false;
  int line = 0;
  std::string name;
  std::string rawLine;  // raw blocks: the line exactly
  std::vector<Statement> statements;
};

// The longest type name at the start of text, ending at a blank or at the
// end; the rest after it, trimmed. A type may be written "#N".
std::optional<std::int32_t> SplitType(std::span<const ScriptType> types, std::string_view text,
                                      std::string_view& rest) {
  // The number after '#' ends at the first space. With no space, substr's length of npos takes the
  // rest of the text, and rest is left empty.
  if (!text.empty() && text[0] == '#') {
    const std::size_t blank = text.find(' ');
    const auto n = Integer(text.substr(1, blank == std::string_view::npos ? blank : blank - 1));
    rest = blank == std::string_view::npos ? std::string_view() : TrimView(text.substr(blank));
    return n;
  }
  std::optional<std::int32_t> best;
  std::size_t bestSize = 0;
  for (std::size_t i = 0; i < types.size(); ++i) {
    const std::string_view name = types[i].name;
    // Names shorter than the best so far are skipped, so the longest name wins. Example: "attack
    // waypoint 3" picks "attack waypoint" over "attack", leaving rest "3".
    if (name.size() < bestSize || text.size() < name.size()) continue;
    if (!EqualNoCase(text.substr(0, name.size()), name)) continue;
    // The name must be followed by a blank or the end of the text, so "moved" does not match
    // "move".
    if (text.size() > name.size() && text[name.size()] != ' ') continue;
    best = static_cast<std::int32_t>(i);
    bestSize = name.size();
  }
  if (best) rest = TrimView(text.substr(bestSize));
  return best;
}

class Applier {
 public:
  // The old lists are held as spans, so they must stay alive for the whole of Run. An Applier is
  // used once, because Finish moves its result out.
  Applier(std::span<const std::string> trigLines, std::span<const std::string> teamLines)
      : oldTrigs_(trigLines), oldTeams_(teamLines) {}

  ScriptApplyResult Run(std::string_view text) {
    ReadBlocks(text);
    if (!result_.errors.empty()) return Finish();
    std::vector<const Block*> trigBlocks, teamBlocks;
    for (const Block& b : blocks_) (b.team ? teamBlocks : trigBlocks).push_back(&b);
    std::vector<std::string> trigNames, teamNames;
    for (const Block* b : trigBlocks) trigNames.push_back(b->name);
    for (const Block* b : teamBlocks) teamNames.push_back(b->name);
    // Name tables are built from every block before any line is built, so a reference may name a
    // block that comes later in the text.
    newTrigs_.emplace(std::move(trigNames));
    newTeams_.emplace(std::move(teamNames));
    const auto trigMatch = Match(trigBlocks, oldTrigs_);
    const auto teamMatch = Match(teamBlocks, oldTeams_);
    for (std::size_t i = 0; i < trigBlocks.size(); ++i)
      result_.trigLines.push_back(TriggerOf(*trigBlocks[i], trigMatch[i]));
    for (std::size_t i = 0; i < teamBlocks.size(); ++i)
      result_.teamLines.push_back(TeamOf(*teamBlocks[i], teamMatch[i]));
    // The cap is an error only when the new list is both above the game's limit and larger than
    // the old list, so a list already past the limit can still be edited. Example: 85 old and 85
    // new gives no error; 80 old and 81 new gives an error at the 81st block.
    if (trigBlocks.size() > kMaxScriptTriggers && trigBlocks.size() > oldTrigs_.size())
      Error(trigBlocks[kMaxScriptTriggers]->line, "more than 80 triggers; the game holds 80");
    if (teamBlocks.size() > kMaxScriptTeamTypes && teamBlocks.size() > oldTeams_.size())
      Error(teamBlocks[kMaxScriptTeamTypes]->line, "more than 60 team types; the game holds 60");
    return Finish();
  }

 private:
  ScriptApplyResult Finish() {
    // Any error clears both lists, so callers never receive a partial set of lines.
    if (!result_.errors.empty()) {
      result_.trigLines.clear();
      result_.teamLines.clear();
    }
    return std::move(result_);
  }

  void Error(int line, std::string message) {
    result_.errors.push_back({line, std::move(message)});
  }

  void ReadBlocks(std::string_view text) {
    Block* open = nullptr;
    int number = 0;
    while (!text.empty()) {
      // Line numbers count every line from 1, blank and comment lines included, so errors point at
      // the editor's own lines.
      ++number;
      const std::size_t lf = text.find('\n');
      std::string_view line = text.substr(0, lf);
      text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      const std::string_view left = TrimLeftView(line);
      const std::string_view trimmed = TrimView(line);
      // A trimmed line starting with '#' is a comment both inside and outside blocks; statements
      // never begin with '#' because their first word is a field name.
      if (trimmed.empty() || trimmed[0] == '#') continue;
      const std::size_t blank = trimmed.find_first_of(" \t");
      const std::string_view key = trimmed.substr(0, blank);
      const std::string_view rest =
          blank == std::string_view::npos ? std::string_view() : TrimView(trimmed.substr(blank));
      // Inside a block, every line except a lone "end" becomes a statement, even "trigger X". A
      // block missing its end therefore swallows the blocks after it and is reported only at the
      // end of the text.
      if (open) {
        if (key == "end" && rest.empty()) {
          open = nullptr;
        } else {
          open->statements.push_back({number, key, rest});
        }
        continue;
      }
      Block b;
      b.line = number;
      if (key == "trigger" || key == "teamtype") {
        if (rest.empty()) {
          Error(number, std::string(key) + " needs a name");
          continue;
        }
        b.team = key == "teamtype";
        b.name = std::string(rest);
        blocks_.push_back(std::move(b));
        // The pointer stays valid because blocks_ grows only while no block is open: lines inside
        // a block go to statements, never to a new push_back.
        open = &blocks_.back();
      } else if (key == "trigger-line" || key == "teamtype-line") {
        b.team = key == "teamtype-line";
        b.raw = true;
        // The keyword and the one blank or tab after it are dropped, and the rest of the
        // left-trimmed line is kept exactly, trailing blanks included, because a raw line is
        // stored as written.
        b.rawLine = std::string(left.substr(key.size() + (left.size() > key.size() ? 1 : 0)));
        if (b.rawLine.find('=') == std::string::npos) {
          Error(number, std::string(key) + " needs a line of the form name=value");
          continue;
        }
        b.name = std::string(ScriptLineName(b.rawLine));
        blocks_.push_back(std::move(b));
      } else {
        Error(number,
              "expected 'trigger NAME' or 'teamtype NAME', found '" + std::string(trimmed) + "'");
      }
    }
    if (open) Error(open->line, "block '" + open->name + "' has no 'end'");
  }

  // For each block, the old line it stands for (-1: a new line).
  static std::vector<int> Match(const std::vector<const Block*>& blocks,
                                std::span<const std::string> old) {
    std::vector<int> match(blocks.size(), -1);
    std::vector<bool> taken(old.size(), false);
    for (std::size_t b = 0; b < blocks.size(); ++b) {
      for (std::size_t o = 0; o < old.size(); ++o) {
        // First pass: a block takes the earliest unused old line whose name matches exactly, case
        // included. Two blocks with the same name therefore pair with two such old lines in order.
        if (taken[o] || ScriptLineName(old[o]) != blocks[b]->name) continue;
        taken[o] = true;
        match[b] = static_cast<int>(o);
        break;
      }
    }
    for (std::size_t b = 0; b < blocks.size() && b < old.size(); ++b) {
      if (match[b] < 0 && !taken[b]) {
        taken[b] = true;
        match[b] = static_cast<int>(b);
      }
    }
    return match;
  }

  // A value of a kind from its text (keyword included unless the type's
  // name implies it). A trigger parameter is held to what its stored bits
  // carry; a team mission's argument is a whole number.
  std::optional<std::int32_t> Value(std::string_view typeName, ParamKind kind,
                                    std::string_view text, int line, bool stored = true) {
    std::string_view value = text;
    if (text.empty()) {
      Error(line, "'" + std::string(typeName) + "' needs a value");
      return std::nullopt;
    }
    // Example: "winner is" reads a house, so it needs "winner is house USSR", while "show text"
    // ends in its keyword "text" and takes "show text 12" directly.
    if (kind != ParamKind::kBool && !KeywordImplied(typeName, kind)) {
      const std::string_view keyword = ParamKeyword(kind);
      // The keyword must be followed by a blank and at least one more character, so a bare keyword
      // or a word that only starts with it is refused.
      if (text.size() <= keyword.size() || !EqualNoCase(text.substr(0, keyword.size()), keyword) ||
          text[keyword.size()] != ' ') {
        Error(line,
              "expected '" + std::string(keyword) + " VALUE', found '" + std::string(text) + "'");
        return std::nullopt;
      }
      value = TrimView(text.substr(keyword.size()));
    }
    std::string error;
    std::optional<std::int32_t> v;
    if (kind == ParamKind::kTeam) {
      v = newTeams_->Resolve(value, "team type", error);
    } else if (kind == ParamKind::kTrigger) {
      v = newTrigs_->Resolve(value, "trigger", error);
    } else if (kind == ParamKind::kBool) {
      v = EqualNoCase(value, "on")    ? std::optional<std::int32_t>(1)
          : EqualNoCase(value, "off") ? std::optional<std::int32_t>(0)
                                      : Integer(value);
      if (!v) error = "expected on, off or a number, found '" + std::string(value) + "'";
    } else {
      const auto names = ParamValueNames(kind);
      v = ParseNamedOrNumber(names, value);
      // Reached only when no entry in the list is named "none", since ParseNamedOrNumber tries
      // names first; for quarries "none" has already given 0.
      if (!v && EqualNoCase(value, "none")) v = -1;
      if (!v)
        error = names.empty() ? "expected a number, found '" + std::string(value) + "'"
                              : "no " + std::string(ParamKeyword(kind)) + " named '" +
                                    std::string(value) + "'";
      else if (stored && (*v < ParamMin(kind) || *v > ParamMax(kind)))
        error = std::string(ParamKeyword(kind)) + " " + std::to_string(*v) + " is out of range";
    }
    if (!error.empty()) {
      Error(line, error);
      return std::nullopt;
    }
    return v;
  }

  // Sets a stored data field to a value, keeping its encoding when it reads
  // the same.
  static void SetData(ParamKind kind, std::int32_t value, std::int32_t& stored) {
    // Example: a house stored as 0x1FF decodes to -1. Writing "none" gives -1 again, so the stored
    // 0x1FF stays and the line can compare equal to the old one.
    if (DecodeParam(kind, stored) != value) stored = value;
  }

  std::optional<std::int32_t> Choice(std::span<const std::string_view> names, const Statement& s) {
    // Any whole number is accepted without a range check, so a persistence of 7 or a house of 300
    // is stored as written.
    auto v = ParseNamedOrNumber(names, s.rest);
    if (!v) Error(s.line, "unknown " + std::string(s.key) + " '" + std::string(s.rest) + "'");
    return v;
  }

  std::string TriggerOf(const Block& b, int match) {
    std::optional<TriggerLine> old;
    // Parsed before the raw test so a raw block and a structured one pair the same way. An old
    // line that does not parse leaves old empty and the block starts from BlankTrigger.
    if (match >= 0) old = ParseTriggerLine(oldTrigs_[static_cast<std::size_t>(match)]);
    if (b.raw) return b.rawLine;
    // Fields that no statement mentions keep their old values, so a block listing only "house"
    // changes nothing else.
    TriggerLine t = old ? *old : BlankTrigger(b.name);
    t.name = b.name;
    int events = 0, actions = 0;
    for (const Statement& s : b.statements) {
      if (s.key == "persistence") {
        if (auto v = Choice(kPersistence, s)) t.f[kTrigPersistence] = *v;
      } else if (s.key == "house") {
        if (auto v = Choice(ParamValueNames(ParamKind::kHouse), s)) t.f[kTrigHouse] = *v;
      } else if (s.key == "events") {
        if (auto v = Choice(kEventControl, s)) t.f[kTrigEventControl] = *v;
      } else if (s.key == "actions") {
        if (auto v = Choice(kActionControl, s)) t.f[kTrigActionControl] = *v;
      } else if (s.key == "when" || s.key == "do") {
        const bool event = s.key == "when";
        int& slot = event ? events : actions;
        // Slots fill in statement order: the first `when` goes to slot 0, the second to slot 1,
        // and a third is an error.
        if (slot == 2) {
          Error(s.line, std::string("a trigger has two ") + (event ? "events" : "actions"));
          continue;
        }
        const auto types = event ? EventTypes() : ActionTypes();
        std::string_view rest;
        const auto type = SplitType(types, s.rest, rest);
        if (!type) {
          Error(s.line, std::string("unknown ") + (event ? "event" : "action") + " '" +
                            std::string(s.rest) + "'");
          // An unknown type still uses up its slot, so a later statement lands in the slot its
          // position in the block implies.
          ++slot;
          continue;
        }
        const int at = event ? EventField(slot) : ActionField(slot);
        ++slot;
        // The type is stored before the value is read. A type with no value, or a value that
        // fails, leaves the slot's other fields as they were.
        t.f[at] = *type;
        const ParamKind kind = KindOf(types, *type, ParamKind::kNone);
        if (kind == ParamKind::kNone) {
          if (!rest.empty())
            Error(s.line, "'" + TypeText(types, *type) + "' takes no value, found '" +
                              std::string(rest) + "'");
          continue;
        }
        const auto v = Value(TypeText(types, *type), kind, rest, s.line);
        if (!v) continue;
        if (kind == ParamKind::kTeam)
          t.f[at + 1] = *v;
        else if (kind == ParamKind::kTrigger)
          t.f[at + 2] = *v;
        else
          SetData(kind, *v, t.f[at + (event ? 2 : 3)]);
      } else {
        Error(s.line, "unknown trigger field '" + std::string(s.key) + "'");
      }
    }
    // An unchanged trigger returns the old line byte for byte and skips CheckChanged, so an old
    // line with an unstorable name or too great a length is kept without an error.
    if (old && t == *old) return oldTrigs_[static_cast<std::size_t>(match)];
    std::string line = EncodeTriggerLine(t);
    CheckChanged(b, line);
    return line;
  }

  std::string TeamOf(const Block& b, int match) {
    std::optional<TeamTypeLine> old;
    if (match >= 0) old = ParseTeamTypeLine(oldTeams_[static_cast<std::size_t>(match)]);
    if (b.raw) return b.rawLine;
    TeamTypeLine t = old ? *old : TeamTypeLine{};
    t.name = b.name;
    // Members and missions come only from statements, while the scalar fields start from the old
    // line; a block with no member lines leaves the team with no members.
    t.members.clear();
    t.missions.clear();
    auto number = [&](const Statement& s, std::int32_t& field) {
      if (auto v = Integer(s.rest))
        field = *v;
      else
        Error(s.line, std::string(s.key) + " takes a number, found '" + std::string(s.rest) + "'");
    };
    for (const Statement& s : b.statements) {
      if (s.key == "house") {
        if (auto v = Choice(ParamValueNames(ParamKind::kHouse), s)) t.house = *v;
      } else if (s.key == "flags") {
        t.flags = Flags(s);
      } else if (s.key == "priority") {
        number(s, t.priority);
      } else if (s.key == "initial") {
        number(s, t.initial);
      } else if (s.key == "maximum") {
        number(s, t.maximum);
      } else if (s.key == "origin") {
        if (EqualNoCase(s.rest, "none"))
          t.origin = -1;
        else
          number(s, t.origin);
      } else if (s.key == "trigger") {
        std::string error;
        if (auto v = newTrigs_->Resolve(s.rest, "trigger", error))
          t.trigger = *v;
        else
          Error(s.line, error);
      } else if (s.key == "member") {
        // The count is the word after the last blank and the code is everything before it,
        // trimmed. Example: "E1 5" gives code "E1" and count 5.
        const std::size_t blank = s.rest.find_last_of(" \t");
        const auto count =
            blank == std::string_view::npos ? std::nullopt : Integer(s.rest.substr(blank + 1));
        if (!count) {
          Error(s.line, "expected 'member CODE COUNT', found '" + std::string(s.rest) + "'");
          continue;
        }
        t.members.push_back({std::string(TrimView(s.rest.substr(0, blank))), *count});
      } else if (s.key == "mission") {
        std::string_view rest;
        const auto type = SplitType(TeamMissionTypes(), s.rest, rest);
        if (!type) {
          Error(s.line, "unknown mission '" + std::string(s.rest) + "'");
          continue;
        }
        const ParamKind kind = KindOf(TeamMissionTypes(), *type, ParamKind::kNumber);
        TeamMission m{*type, 0};
        const std::size_t at = t.missions.size();
        if (kind == ParamKind::kNone) {
          if (!rest.empty())
            Error(s.line, "'" + TypeText(TeamMissionTypes(), *type) + "' takes no value, found '" +
                              std::string(rest) + "'");
          // A mission with no value keeps the old argument when the old mission at the same
          // position has the same type, so a hidden argument survives printing and reading.
          if (old && at < old->missions.size() && old->missions[at].type == *type)
            m.arg = old->missions[at].arg;
        } else if (auto v = Value(TypeText(TeamMissionTypes(), *type), kind, rest, s.line, false)) {
          m.arg = *v;
        }
        t.missions.push_back(m);
      } else {
        Error(s.line, "unknown team type field '" + std::string(s.key) + "'");
      }
    }
    // As for triggers, an unchanged team type returns its old line exactly, and the limit and code
    // checks below apply only to changed or new lines.
    if (old && t == *old) return oldTeams_[static_cast<std::size_t>(match)];
    std::string line = EncodeTeamTypeLine(t);
    if (t.members.size() > kMaxTeamMembers)
      Error(b.line, "team type '" + b.name + "' has " + std::to_string(t.members.size()) +
                        " members; the game holds 5");
    if (t.missions.size() > kMaxTeamMissions)
      Error(b.line, "team type '" + b.name + "' has " + std::to_string(t.missions.size()) +
                        " missions; the game holds 20");
    for (const TeamMember& m : t.members)
      if (!IsTeamMemberCode(m.code))
        Error(b.line, "team type '" + b.name +
                          "': no unit, infantry, aircraft or vessel has the code '" + m.code + "'");
    CheckChanged(b, line);
    return line;
  }

  std::int32_t Flags(const Statement& s) {
    std::int32_t flags = 0;
    std::string_view rest = s.rest;
    if (EqualNoCase(rest, "none")) return 0;
    while (!rest.empty()) {
      const std::size_t blank = rest.find(' ');
      const std::string_view word = rest.substr(0, blank);
      rest = blank == std::string_view::npos ? std::string_view() : TrimView(rest.substr(blank));
      // ParseNamedOrNumber also accepts digits, so the Integer test keeps a number such as "3"
      // from being taken as bit 3. Numbers are instead ORed in whole. Example: "suicide 32" gives
      // 2 | 32 = 34.
      if (auto bit = ParseNamedOrNumber(TeamFlagNames(), word); bit && !Integer(word)) {
        flags |= 1 << *bit;
      } else if (auto v = Integer(word)) {
        flags |= *v;
      } else {
        Error(s.line, "unknown team flag '" + std::string(word) + "'");
      }
    }
    return flags;
  }

  void CheckChanged(const Block& b, const std::string& line) {
    // Checked only for new or changed lines, after encoding, so the length test sees the exact
    // line that would be stored.
    if (const std::string problem = ScriptNameProblem(b.name); !problem.empty())
      Error(b.line, problem);
    if (line.size() > kMaxScriptLine)
      Error(b.line, "the line of '" + b.name + "' would be " + std::to_string(line.size()) +
                        " characters; the game reads 127");
  }

  std::span<const std::string> oldTrigs_, oldTeams_;
  std::vector<Block> blocks_;
  std::optional<NameTable> newTrigs_, newTeams_;
  ScriptApplyResult result_;
};

}  // namespace

std::string PrintScript(std::span<const std::string> trigLines,
                        std::span<const std::string> teamLines) {
  const NameTable trigs(NamesOf(trigLines));
  const NameTable teams(NamesOf(teamLines));
  std::string out;
  out.reserve((trigLines.size() + teamLines.size()) * 200);
  bool first = true;
  auto separate = [&] {
    // Blocks are separated by one blank line, which the reader skips.
    if (!first) out += '\n';
    first = false;
  };
  for (const std::string& line : trigLines) {
    separate();
    const auto t = ParseTriggerLine(line);
    // Only a line that parses strictly and has a printable name not starting with '#' becomes a
    // block; any other line is printed as written after "trigger-line ", which the reader keeps
    // verbatim.
    if (t && PrintableName(t->name) && t->name[0] != '#')
      PrintTrigger(*t, teams, trigs, out);
    else
      out += "trigger-line " + line + "\n";
  }
  for (const std::string& line : teamLines) {
    separate();
    const auto t = ParseTeamTypeLine(line);
    if (t && PrintableName(t->name) && t->name[0] != '#')
      PrintTeam(*t, teams, trigs, out);
    else
      out += "teamtype-line " + line + "\n";
  }
  return out;
}

ScriptApplyResult ApplyScript(std::string_view text, std::span<const std::string> trigLines,
                              std::span<const std::string> teamLines) {
  // A fresh Applier is made for each call because Run moves its result out.
  return Applier(trigLines, teamLines).Run(text);
}

}  // namespace vesk
