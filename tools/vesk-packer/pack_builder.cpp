/*
 * Builds the editor's data pack from the user's game sources and stages it beside the archives it
 * points into. BuildDataPack opens every source's archive tree under one shared member budget and
 * checks digests. It then picks the first untruncated copy of each archive it needs and resolves
 * each catalogue line's art to a member and byte position. From those it writes the text members,
 * theater lists and widened palettes. Only archives that a catalogue line or theater list names
 * are copied. Everything goes through one OutputFolder, locked before any source is read and
 * committed with the pack last; missing art only lands in the report.
 */
#include "tools/vesk-packer/pack_builder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "document/theaters.h"
#include "platform/ascii.h"
#include "platform/byte_order.h"
#include "platform/text_lines.h"
#include "resources/theater_palette.h"
#include "tools/demogen/catalogue_layout.h"
#include "tools/gpfpack/gpf_pack.h"
#include "tools/vesk-packer/game_sources.h"
#include "tools/vesk-packer/mix_reader.h"
#include "tools/vesk-packer/pack_output.h"

namespace vesk::packer {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Archives read whole only past this size get a progress line.
inline constexpr std::uint64_t kProgressThreshold = 4u << 20;
// The largest archive the packer copies (each is held in memory once): the
// editor's largest, REDALERT.MIX, is some 25 MiB.
inline constexpr std::uint64_t kMaxArchiveBytes = 256u << 20;
// Index entries all sources of one run may hold together: a CD, its image
// and an installed game hold some ten thousand.
inline constexpr std::uint64_t kMaxPackMembers = 4ull * kMaxTreeMembers;
// Written as the position of a catalogue line whose art was not found; copied archives are capped
// at kMaxArchiveBytes, far below this value.
inline constexpr std::uint32_t kMissingPosition = 0xFFFFFFFFu;

// State passed through the void* context of VerifyDigest and ReadRange. last holds the percent
// printed most recently, so each percent is printed once: 3 MiB done of 12 prints 25, and a second
// call at 25 prints nothing.
struct Progress {
  std::ostream* out;
  std::string what;
  int last = -1;
  static void Step(void* context, std::uint64_t done, std::uint64_t total) {
    auto* p = static_cast<Progress*>(context);
    // A zero total counts as finished, which closes the line with its newline instead of dividing
    // by zero.
    const int percent = total ? static_cast<int>(done * 100 / total) : 100;
    if (percent == p->last) return;
    p->last = percent;
    *p->out << "\r" << p->what << ": " << percent << "%" << (percent == 100 ? "\n" : "")
            << std::flush;
  }
};

// found points into sources.archives, which lives until BuildDataPack returns, as every Opened
// does.
struct Opened {
  FoundArchive* found;
  ArchiveNode root;
};

// An archive file the catalogue can name, wherever it sits.
struct Located {
  // source is the file the archive sits in, which may be a CD image or an outer archive.
  ByteSource* source = nullptr;
  const ArchiveNode* node = nullptr;
  // Invalid when no source held the archive; Find then fails for every name.
  bool Valid() const { return node != nullptr; }
  // A member's position counted from the archive file's first byte.
  bool Find(const std::string& name, std::uint32_t& position, std::uint32_t& size) const {
    if (!node) return false;
    const ArchiveNode::Member* m = FindMember(*node, name);
    if (!m) return false;
    // Tree positions count from the source's first byte, so subtracting the archive's own start
    // gives an offset inside the archive: a member at 5000 in an archive starting at 1000 becomes
    // 4000.
    position = static_cast<std::uint32_t>(m->position - node->position);
    size = m->entry.size;
    return true;
  }
};

// Whether the editor's sprite decoder takes this frame: a key frame (format
// 0x80) whose data starts below 64 KiB of the sprite file.
bool FrameAccepted(const Located& at, std::uint32_t position, std::uint32_t size, int frame) {
  // at must be valid, which callers ensure by calling only after Find succeeded. The header's
  // first two bytes are the little-endian frame count, and 8-byte frame entries follow it, so
  // frame 3's entry starts at 14 + 16 = 30.
  std::uint8_t head[14];
  const std::uint64_t base = at.node->position + position;
  if (size < 14 || !at.source->ReadAt(base, head, sizeof head)) return false;
  const int frames = LoadLe16(head);
  if (frame < 1 || frame > frames) return false;
  std::uint8_t entry[4];
  const std::uint64_t at8 = 14 + 8ull * (frame - 1);
  if (at8 + 4 > size || !at.source->ReadAt(base + at8, entry, 4)) return false;
  // Byte 3 of the entry is the format and byte 2 the top byte of the offset; a zero there keeps
  // the data below 64 KiB.
  return entry[3] == 0x80 && entry[2] == 0x00;
}

// Maps each upper-cased section name to the upper-cased value of its Image= key. Text after ';' is
// cut first, and keys before any section are skipped. emplace keeps the first Image= when a
// section repeats it. For example, [foo] with image = bar gives FOO → BAR.
std::map<std::string, std::string> ParseImageRules(const std::string& text) {
  std::map<std::string, std::string> images;
  std::string section;
  for (std::string_view line : SplitLines(text)) {
    line = TrimView(line.substr(0, line.find(';')));
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      section = AsciiUpper(TrimView(line.substr(1, line.size() - 2)));
      continue;
    }
    const auto eq = line.find('=');
    if (eq == std::string_view::npos || section.empty()) continue;
    if (EqualNoCase(TrimView(line.substr(0, eq)), "IMAGE")) {
      const std::string value = AsciiUpper(TrimView(line.substr(eq + 1)));
      if (!value.empty()) images.emplace(section, value);
    }
  }
  return images;
}

// Turns a 768-byte palette of 6-bit RGB triples into 256 four-byte entries in blue, green, red
// order with a zero fourth byte. Each value is scaled to 8 bits by copying its top bits down: 63
// gives 252 | 3 = 255, and 32 gives 128 | 2 = 130. pal must hold 768 bytes, which the caller
// checks.
Bytes WidenPalette(const Bytes& pal) {
  Bytes out;
  for (std::size_t i = 0; i < 256; ++i) {
    for (int c : {2, 1, 0}) {
      const int v = pal[3 * i + c] & 63;
      out.push_back(static_cast<std::uint8_t>((v << 2) | (v >> 4)));
    }
    out.push_back(0);
  }
  return out;
}

// Lookup callback for demogen::TheaterList; context is the theater's Located, and the member's
// size is dropped.
bool FindTemplate(void* context, const std::string& member, std::uint32_t& position) {
  std::uint32_t size = 0;
  return static_cast<const Located*>(context)->Find(member, position, size);
}

}  // namespace

bool BuildDataPack(const PackOptions& options, PackReport& report, std::ostream& progress,
                   std::string& error) {
  // Reset first, so a failed run reports only what this run counted.
  report = PackReport{};
  // The folder's lock first, so that a second run into it stops at once.
  const OutputWriter safeWriter;
  // Without a writer given, the local safeWriter stands in; it outlives output, which keeps a
  // reference to it.
  OutputFolder output(options.writer ? *options.writer : safeWriter);
  if (!output.Open(options.outDir, error)) return false;

  GameSources sources;
  for (const std::string& path : options.sources) {
    if (!AddSource(path, sources, error)) return false;
  }
  std::vector<Opened> opened;
  // One budget for every tree caps index entries over all sources together, not per archive.
  MemberBudget budget(kMaxPackMembers);
  for (FoundArchive& f : sources.archives) {
    Opened o{&f, {}};
    if (!OpenArchiveTree(*f.source, f.name, KnownNames(), o.root, error, budget)) return false;
    // A truncated top-level archive stops the run, while a truncated nested archive is only passed
    // over later by locate.
    if (o.root.index.truncated) {
      error = f.source->Name() + ": truncated (the file ends inside its body)";
      return false;
    }
    // Digests are checked only where the index carries one; progress shows only for sources past 4
    // MiB.
    if (o.root.index.HasDigest()) {
      Progress p{&progress, "checking " + f.source->Name()};
      if (!VerifyDigest(*f.source, o.root.index, error,
                        f.source->Size() > kProgressThreshold ? Progress::Step : nullptr, &p))
        return false;
    }
    opened.push_back(std::move(o));
  }

  // The archive files, the first one found of each name.
  auto locate = [&](const std::string& name) {
    // Sources are searched in the order given, so the first source holding an untruncated copy
    // wins, and a truncated copy falls through to the next source.
    for (Opened& o : opened) {
      if (const ArchiveNode* node = FindArchive(o.root, name)) {
        if (node->index.truncated) continue;
        return Located{o.found->source.get(), node};
      }
    }
    return Located{};
  };
  // Indexing archives with a name not listed below inserts an invalid Located, whose Find fails,
  // so such archives are never matched.
  std::map<std::string, Located> archives;
  for (const char* name :
       {"REDALERT.MIX", "CONQUER.MIX", "EXPAND.MIX", "TEMPERAT.MIX", "SNOW.MIX", "INTERIOR.MIX"})
    archives[name] = locate(name);
  // Required because lines without art fall back to CONQUER.MIX below.
  if (!archives["CONQUER.MIX"].Valid()) {
    error = "no CONQUER.MIX in the sources (give the game CD, its image or MAIN.MIX)";
    return false;
  }
  for (const auto& [theater, ext] : demogen::Theaters()) {
    if (!archives[theater + ".MIX"].Valid()) {
      error = "no " + theater + ".MIX in the sources (give the game CD, its image or MAIN.MIX)";
      return false;
    }
  }

  // The game's own Image= rules, from the first RULES.INI found.
  std::map<std::string, std::string> images;
  // The search stops at the first source holding RULES.INI even when its read fails, which leaves
  // images empty and no overrides applied.
  for (Opened& o : opened) {
    if (const ArchiveNode::Member* m = FindMember(o.root, "RULES.INI")) {
      Bytes text;
      if (ReadRange(*o.found->source, m->position, m->entry.size, text))
        images = ParseImageRules(std::string(text.begin(), text.end()));
      break;
    }
  }

  // The catalogue.
  std::vector<demogen::CatalogueEntry> catalogue;
  std::set<std::string> used;
  // Names are tried in this order: the Image= override plus the extension (objects only), then the
  // layout's member, then the code plus the extension (objects only). Code FOO with Image=BAR and
  // extension .SHP tries BAR.SHP, the member, then FOO.SHP.
  for (const demogen::LayoutEntry& l : demogen::CatalogueLayout()) {
    demogen::CatalogueEntry e = l.entry;
    ++report.entries;
    std::vector<std::string> names;
    if (l.kind == demogen::LayoutKind::kObject) {
      const auto rule = images.find(e.code);
      if (rule != images.end()) names.push_back(rule->second + l.extension);
    }
    names.push_back(e.member);
    if (l.kind == demogen::LayoutKind::kObject) names.push_back(e.code + l.extension);
    // The line's own archive is tried first; lines of no theater then fall back to the three
    // general archives, each once.
    std::vector<std::string> order = {e.archive};
    if (l.theater.empty()) {
      for (const char* a : {"REDALERT.MIX", "CONQUER.MIX", "EXPAND.MIX"}) {
        if (e.archive != a) order.push_back(a);
      }
    }
    bool found = false;
    for (const std::string& archive : order) {
      const Located& at = archives[archive];
      for (const std::string& name : names) {
        std::uint32_t position = 0, size = 0;
        if (!at.Find(name, position, size)) continue;
        int frame = e.frame;
        // A rejected frame falls back to frame 1. If that fails too, the original frame is kept
        // with a note, and the member still counts as found.
        if (!FrameAccepted(at, position, size, frame)) {
          frame = 1;
          if (!FrameAccepted(at, position, size, frame)) {
            report.notes.push_back(name + ": frame " + std::to_string(e.frame) +
                                   " is not a key frame the editor's decoder takes");
            frame = e.frame;
          }
        }
        // The first archive in order, then the first name in it, that holds the member wins.
        e.archive = archive;
        e.member = name;
        e.position = position;
        e.frame = frame;
        found = true;
        break;
      }
      if (found) break;
    }
    // The second layer is looked up only in the archive where the main art was found; when it is
    // missing, its frame and position are zeroed.
    if (found && !e.layerMember.empty()) {
      std::uint32_t size = 0;
      if (!archives[e.archive].Find(e.layerMember, e.layerPosition, size)) {
        report.missing.push_back(std::to_string(e.index) + " " + e.code + ": second layer " +
                                 e.layerMember);
        e.layerFrame = 0;
        e.layerPosition = 0;
      }
    }
    if (found) {
      ++report.entriesFound;
    } else {
      report.missing.push_back(std::to_string(e.index) + " " + e.code + ": " + e.member);
      // No picture: a position past the end of any archive.
      e.position = kMissingPosition;
      e.layerPosition = 0;
      e.layerFrame = 0;
      // A line without art keeps its archive only if that archive exists, or if it is EXPAND.MIX;
      // otherwise it points at CONQUER.MIX, which was required above.
      if (e.archive != "EXPAND.MIX" && !archives[e.archive].Valid()) e.archive = "CONQUER.MIX";
    }
    // Every archive a line names, found or not, is marked for copying; the copy step skips the
    // invalid ones.
    used.insert(e.archive);
    catalogue.push_back(e);
  }

  std::vector<gpf::Member> members;
  auto addText = [&](const std::string& name, const std::string& text) {
    members.push_back({name, Bytes(text.begin(), text.end())});
  };
  addText("PLACE.INI", demogen::PlaceIni(catalogue));
  addText("OFFLIST.DAT", demogen::OffList(catalogue));
  addText("VIDEOS.TXT", demogen::VideosText());
  addText("THEMES.TXT", demogen::ThemesText());

  // Theater lists.
  for (const Theater& theater : kTheaters) {
    const std::string archive(theater.archive);
    const std::string ext(theater.extension);
    const Located& at = archives[archive];
    std::map<int, std::uint32_t> positions;
    // The const_cast only fits the void* context, since FindTemplate reads through a const
    // pointer.
    const std::string list =
        demogen::TheaterList(ext, FindTemplate, const_cast<Located*>(&at), positions);
    // An empty list means the archive lacks the CLEAR1 template.
    if (list.empty()) {
      error = archive + " holds no CLEAR1" + ext + ": not a theater archive of the game";
      return false;
    }
    // The list's newline count less one is added, so a list with 101 newlines counts 100
    // templates.
    report.templates += static_cast<int>(std::count(list.begin(), list.end(), '\n')) - 1;
    addText(std::string(theater.tileList), list);
    used.insert(archive);
  }

  // Palettes: each theater's from its archive (else anywhere), VESK.BIN the
  // temperate one.
  Bytes defaultPalette;
  for (const Theater& theater : kTheaters) {
    const std::string name(theater.gamePalette);
    Bytes pal;
    std::uint32_t position = 0, size = 0;
    const Located& at = archives[std::string(theater.archive)];
    // A palette is taken from the theater's own archive when it holds one of 768 bytes or more,
    // else from the first source holding that member.
    if (at.Find(name, position, size) && size >= 768) {
      ReadRange(*at.source, at.node->position + position, 768, pal);
    } else {
      for (Opened& o : opened) {
        const ArchiveNode::Member* m = FindMember(o.root, name);
        if (m && m->entry.size >= 768 && ReadRange(*o.found->source, m->position, 768, pal)) break;
      }
    }
    // A failed or short read leaves pal at another size, which counts as missing and skips this
    // theater.
    if (pal.size() != 768) {
      report.missing.push_back("palette " + name);
      continue;
    }
    ++report.palettes;
    members.push_back({std::string(theater.palette), WidenPalette(pal)});
    // The first palette found, in kTheaters order, becomes the default member.
    if (defaultPalette.empty()) defaultPalette = members.back().data;
  }
  if (defaultPalette.empty()) {
    error = "no palette (TEMPERAT.PAL, SNOW.PAL, INTERIOR.PAL) in the sources";
    return false;
  }
  members.push_back({kDefaultPaletteMember, defaultPalette});

  // Disc layouts: every distinct disc archive seen.
  std::string layouts;
  std::set<std::uint64_t> discSizes;
  for (Opened& o : opened) {
    // Disc sources are told apart by source size, and at most 20 distinct sizes get a layout
    // block.
    if (o.found->discPath.empty() || discSizes.size() >= 20 ||
        !discSizes.insert(o.found->source->Size()).second)
      continue;
    std::vector<demogen::DiscMember> discMembers;
    for (const ArchiveNode::Member& m : o.root.members) {
      // The check runs before each push, so up to 21 .MIX members are listed per disc.
      if (discMembers.size() > 20) break;
      if (m.name.size() > 4 && m.name.compare(m.name.size() - 4, 4, ".MIX") == 0)
        discMembers.push_back({m.name, static_cast<std::uint32_t>(m.position), m.entry.size});
    }
    std::string path = o.found->discPath;
    // The layout holds the disc path with backslashes.
    for (char& c : path) {
      if (c == '/') c = '\\';
    }
    layouts += demogen::DiscLayoutBlock(path, o.found->source->Size(), "Red Alert CD", discMembers);
  }
  addText("VESKOFFS.DAT", layouts);

  // The archives, beside the pack, written first under private names and
  // then moved into place together, the pack last.
  for (const std::string& name : used) {
    const Located& at = archives[name];
    if (!at.Valid()) continue;
    const fs::path dest = fs::path(options.outDir) / name;
    std::error_code ec;
    // An archive that is a whole source file and already is the output folder's file is not copied
    // onto itself; when exists or equivalent reports an error, the archive is copied.
    if (at.node->position == 0 && fs::exists(dest, ec) &&
        fs::equivalent(dest, fs::path(at.source->Name()), ec))
      continue;  // the source is this very file
    if (at.node->size > kMaxArchiveBytes) {
      error = at.source->Name() + ": " + name + " is " + std::to_string(at.node->size >> 20) +
              " MiB, larger than any of the game's archives the editor reads";
      return false;
    }
    Progress p{&progress, "copying " + name};
    Bytes bytes;
    if (!ReadRange(*at.source, at.node->position, at.node->size, bytes,
                   at.node->size > kProgressThreshold ? Progress::Step : nullptr, &p)) {
      error = at.source->Name() + ": cannot read " + name + " (the file ends before it does)";
      return false;
    }
    if (!output.Stage(name,
                      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                      error))
      return false;
    report.archivesWritten.push_back(name);
  }
  // The pack is staged after every archive, so Commit moves it into place last.
  Bytes pack;
  if (!gpf::BuildPack(members, pack, error) ||
      !output.Stage("VESK.GPF",
                    std::string_view(reinterpret_cast<const char*>(pack.data()), pack.size()),
                    error) ||
      !output.Commit(error)) {
    // Names staged in this call are dropped, because Commit put the folder back or nothing moved.
    report.archivesWritten.clear();
    return false;
  }
  return true;
}

// Palettes are counted out of 3, one per theater. The archives and missing sections appear only
// when not empty, and each note gets its own line.
std::string FormatReport(const PackReport& report) {
  std::string out = "catalogue entries: " + std::to_string(report.entriesFound) + " of " +
                    std::to_string(report.entries) + " found\n";
  out += "templates: " + std::to_string(report.templates) + "\n";
  out += "palettes: " + std::to_string(report.palettes) + " of 3\n";
  if (!report.archivesWritten.empty()) {
    out += "archives written:";
    for (const std::string& a : report.archivesWritten) out += " " + a;
    out += "\n";
  }
  if (!report.missing.empty()) {
    out += "not found (" + std::to_string(report.missing.size()) + "):\n";
    for (const std::string& m : report.missing) out += "  " + m + "\n";
  }
  for (const std::string& n : report.notes) out += "note: " + n + "\n";
  return out;
}

}  // namespace vesk::packer
