#pragma once

#include <string>

namespace vesk {

// The caption of the main window.
std::string MainCaption();

}  // namespace vesk
