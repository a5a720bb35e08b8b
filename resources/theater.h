#pragma once

#include <string>

namespace vesk {

// "Temperate" for "TEMPERAT", "Snow" for "SNOW", "Interior" otherwise.
std::string TheaterDisplayName(const std::string& theater);

}  // namespace vesk
