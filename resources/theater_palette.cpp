#include "resources/theater_palette.h"

#include <algorithm>

namespace vesk {

std::string TheaterPaletteMember(const std::string& theater) {
  if (theater == "TEMPERAT" || theater == "SNOW" || theater == "INTERIOR") return theater + ".BIN";
  return {};
}

std::string ChoosePaletteMember(const std::string& theater,
                                const std::vector<std::string>& memberNames) {
  const std::string own = TheaterPaletteMember(theater);
  if (!own.empty() && std::find(memberNames.begin(), memberNames.end(), own) != memberNames.end())
    return own;
  return kDefaultPaletteMember;
}

}  // namespace vesk
