/*
 * Picks the palette member for a theater: the theater's own member when the pack lists it,
 * otherwise the default member.
 */
#include "resources/theater_palette.h"

#include <algorithm>

#include "document/theaters.h"

namespace vesk {

std::string TheaterPaletteMember(const std::string& theater) {
  const Theater* known = FindTheater(theater);
  return known ? std::string(known->palette) : std::string();
}

std::string ChoosePaletteMember(const std::string& theater,
                                const std::vector<std::string>& memberNames) {
  const std::string own = TheaterPaletteMember(theater);
  // An unknown theater yields an empty name, which skips the search and falls through to the
  // default.
  if (!own.empty() && std::find(memberNames.begin(), memberNames.end(), own) != memberNames.end())
    return own;
  return kDefaultPaletteMember;
}

}  // namespace vesk
