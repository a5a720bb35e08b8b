#include "resources/theater.h"

namespace vesk {

std::string TheaterDisplayName(const std::string& theater) {
  if (theater == "TEMPERAT") return "Temperate";
  if (theater == "SNOW") return "Snow";
  return "Interior";
}

}  // namespace vesk
