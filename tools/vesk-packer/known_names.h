// The file names the packer knows, by archive id: the game's archives, its
// rules and palettes, and every sprite and template file the catalogue and the
// theater lists can name. Archives store ids only; a name is known only when
// it is on this list.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace vesk::packer {

class NameTable {
 public:
  // Files the name under its id (upper-cased); the first name of an id stays.
  void Add(const std::string& name);
  // The name of an id, or an empty text.
  std::string Lookup(std::uint32_t id) const;

 private:
  std::unordered_map<std::uint32_t, std::string> names_;
};

// Every name the packer looks for or lists.
const NameTable& KnownNames();

// Art file extensions of the three theaters and ordinary sprites.
inline constexpr const char* kArtExtensions[] = {".SHP", ".TEM", ".SNO", ".INT"};

}  // namespace vesk::packer
