// Finding a game archive: in the editor's directory, in the game's directory
// (EditorConfig.RApath) or on a game CD, copying it from the CD into the
// editor's directory when necessary. File names are matched without regard
// to case.
#pragma once

#include <map>
#include <string>

namespace vesk {

// The path of a file holding the whole archive, or an empty text when it
// cannot be found. On a CD holding MAIN.MIX whose layouts do not list the
// name, the answer may be a CD root (ending in "/"), which names no file.
// A name that is not a plain file name (holds "/", "\" or is "..") is never
// looked up and gives an empty text.
std::string LocateArchive(const std::string& name);

// LocateArchive with its answers remembered, for one load that asks for the
// same archives many times.
class ArchiveLookup {
 public:
  const std::string& Locate(const std::string& name);

 private:
  std::map<std::string, std::string> answers_;
};

}  // namespace vesk
