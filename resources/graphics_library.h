// The graphics library libvesk.so in the editor's directory, bound by name at
// the first call.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "document/game_data.h"
#include "document/load_status.h"

namespace vesk {

// Decodes one frame through the library's MemorySHP with rows padded to a
// multiple of 8 pixels. pixels receives rowLength x height bytes, rows
// bottom-up, or stays empty when the library refuses the frame. Fails only
// when the library or its export cannot be bound.
LoadStatus CallMemorySHP(const std::string& archivePath, std::int32_t fileOffset,
                         std::int32_t frameNumber, BitmapDescription& description,
                         std::int32_t padWidth, std::int32_t height,
                         std::vector<std::uint8_t>& pixels);

// Replaces the library for tests; an empty function restores it.
using FrameDecoder = std::function<std::vector<std::uint8_t>(
    const std::string& archivePath, std::int32_t fileOffset, std::int32_t frameNumber,
    BitmapDescription& description, std::int32_t padWidth)>;
void SetFrameDecoderForTesting(FrameDecoder decoder);

}  // namespace vesk
