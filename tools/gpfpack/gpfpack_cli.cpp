/*
 * Parses the tool's arguments into a Command and carries it out. Build reads a folder's regular
 * files as members, packs them and writes the result with the default write-through options. List
 * prints the table of an opened pack without reading any member data. Extract checks every chosen
 * name and every target path before writing anything, then reads and writes one member at a time
 * with links at targets refused.
 */
#include "tools/gpfpack/gpfpack_cli.h"

#include <algorithm>
#include <filesystem>

#include "tools/gpfpack/gpf_pack.h"

namespace vesk::gpf {

namespace fs = std::filesystem;

bool ParseCommand(const std::vector<std::string>& args, Command& command, std::string& error) {
  // Reset first so fields from an earlier command cannot carry over.
  command = Command{};
  if (args.empty()) {
    error = "no command given";
    return false;
  }
  const std::string& verb = args[0];
  // Each verb takes an exact argument count; a known verb with any other count falls through to
  // the message below.
  if (verb == "build" && args.size() == 3) {
    command.kind = Command::Kind::Build;
    command.pack = args[1];
    command.dir = args[2];
    return true;
  }
  if (verb == "list" && args.size() == 2) {
    command.kind = Command::Kind::List;
    command.pack = args[1];
    return true;
  }
  if (verb == "extract" && (args.size() == 3 || args.size() == 4)) {
    command.kind = Command::Kind::Extract;
    command.pack = args[1];
    command.dir = args[2];
    if (args.size() == 4) command.member = args[3];
    return true;
  }
  // For example "list a b" gives "wrong number of arguments for list", while "pack x" gives
  // "unknown command".
  error = (verb == "build" || verb == "list" || verb == "extract")
              ? "wrong number of arguments for " + verb
              : "unknown command \"" + verb + "\"";
  return false;
}

bool ReadMemberDir(const std::string& dir, std::vector<Member>& members, std::string& error) {
  members.clear();
  std::error_code ec;
  // The error_code overloads report failure through ec instead of throwing.
  fs::directory_iterator it(dir, ec);
  if (ec) {
    error = "cannot read folder " + dir + ": " + ec.message();
    return false;
  }
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : it) {
    // An entry whose status cannot be read counts as not regular and is skipped, as are
    // subfolders.
    if (entry.is_regular_file(ec)) files.push_back(entry.path());
  }
  // Sorted paths make the reading order and the first error reported the same on each run.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    Member m;
    m.name = file.filename().string();
    // One file whose name does not fit the pack, such as a name longer than kNameSize, stops the
    // whole build before its bytes are read.
    if (std::string why = CheckMemberName(m.name); !why.empty()) {
      error = why;
      return false;
    }
    if (!ReadFileBytes(file.string(), m.data, error)) return false;
    members.push_back(std::move(m));
  }
  return true;
}

namespace {

// Always gives exit status 1 after printing the message with the tool's prefix.
int Fail(std::ostream& err, const std::string& message) {
  err << "gpfpack: " << message << "\n";
  return 1;
}

}  // namespace

int RunCommand(const Command& command, std::ostream& out, std::ostream& err) {
  std::string error;
  std::vector<Member> members;
  switch (command.kind) {
    case Command::Kind::Build: {
      std::vector<std::uint8_t> bytes;
      // The steps short-circuit, so error holds the message of the first step that failed.
      if (!ReadMemberDir(command.dir, members, error) || !BuildPack(members, bytes, error) ||
          !WriteFileBytes(command.pack, bytes, error)) {
        return Fail(err, error);
      }
      // BuildPack takes its members by value, so the count here is still that of the folder.
      out << "wrote " << command.pack << ": " << members.size() << " members, " << bytes.size()
          << " bytes\n";
      return 0;
    }
    case Command::Kind::List: {
      PackFile pack;
      if (!OpenPack(command.pack, pack, error)) return Fail(err, error);
      for (const PackMember& m : pack.Members()) out << m.name << " " << m.length << "\n";
      return 0;
    }
    case Command::Kind::Extract: {
      PackFile pack;
      if (!OpenPack(command.pack, pack, error)) return Fail(err, error);
      // Every name and every target is checked before the first file is
      // written. Names come from the file: only plain file names may reach
      // the disk, and a link planted at one is not followed.
      const SafeWriteOptions options(LinkAtTarget::kRefuse);
      // Pointers into pack.Members(), valid only while pack lives and is not changed.
      std::vector<const PackMember*> chosen;
      for (const PackMember& m : pack.Members()) {
        if (!command.member.empty() && m.name != command.member) continue;
        if (std::string why = CheckMemberName(m.name); !why.empty()) {
          return Fail(err, "refusing to extract: " + why);
        }
        chosen.push_back(&m);
      }
      // Without a name filter an empty pack succeeds with nothing written.
      if (chosen.empty() && !command.member.empty()) {
        return Fail(err, "no member \"" + command.member + "\" in " + command.pack);
      }
      // targets[i] belongs to chosen[i]; the write loop depends on that pairing.
      std::vector<std::string> targets;
      for (const PackMember* m : chosen) {
        targets.push_back((fs::path(command.dir) / m->name).string());
        std::string why;
        if (!CheckWriteTarget(targets.back(), options, &why)) {
          return Fail(err, "cannot write " + targets.back() + ": " + why);
        }
      }
      // Reused for each member; ReadMember fills it anew each time.
      std::string bytes;
      for (std::size_t i = 0; i < chosen.size(); ++i) {
        std::string reason;
        if (!pack.ReadMember(*chosen[i], bytes)) {
          return Fail(err, "cannot read member \"" + chosen[i]->name + "\" of " + command.pack);
        }
        if (!WriteFileSafely(targets[i], bytes, options, &reason)) {
          return Fail(err, "cannot write " + targets[i] + ": " + reason);
        }
      }
      return 0;
    }
  }
  // Reached only for a kind outside the three cases.
  return 1;
}

}  // namespace vesk::gpf
