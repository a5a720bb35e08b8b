// Finding a game archive: in the editor's directory, in the game's directory
// (the session's EditorConfig.RApath) or on a game CD, copying it from the CD into the
// editor's directory when necessary. File names are matched without regard
// to case.
#pragma once

#include <map>
#include <string>

#include "document/game_data.h"
#include "document/session.h"

namespace vesk {

// The path of a file holding the whole archive, or an empty text when it
// cannot be found. On a CD holding MAIN.MIX whose layouts do not list the
// name, the answer may be a CD root (ending in "/"), which names no file.
// A name that is not a plain file name (holds "/", "\" or is "..") is never
// looked up and gives an empty text.
std::string LocateArchive(const std::string& name, const Session& session, const GameData& game);

// The failure of a located archive whose index does not fit the file
// (MixArchiveDamage): it names the file and says why, as the failure of a
// missing archive names it.
std::string DamagedArchiveText(const std::string& path, const std::string& reason);

// LocateArchive with its answers remembered, for one load that asks for the
// same archives many times.
class ArchiveLookup {
 public:
  ArchiveLookup(const Session& session, const GameData& game) : session_(session), game_(game) {}
  const std::string& Locate(const std::string& name);
  // Why the archive a Locate answered is damaged (MixArchiveDamage), asked
  // once per path; empty for a sound archive and for a CD root.
  const std::string& Damage(const std::string& path);

 private:
  const Session& session_;
  const GameData& game_;
  std::map<std::string, std::string> answers_;
  std::map<std::string, std::string> damage_;
};

}  // namespace vesk
