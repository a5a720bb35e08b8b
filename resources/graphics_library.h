// The graphics library libvesk.so in the editor's directory, bound by name
// by each decoder that needs it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/game_data.h"
#include "document/load_status.h"
#include "document/session.h"
#include "vesk.h"

namespace vesk {

// Decodes frames through the library's MemorySHP, binding it at the first
// call; a failed bind is not remembered, so a library put in place later is
// still found. While a decoder lives, the library's reports (an archive it
// cannot open) become message boxes through the session's ui; it removes its
// report callback when it goes. The session's frameDecoder, when set,
// replaces the library (tests).
class PictureDecoder {
 public:
  explicit PictureDecoder(const Session& session) : session_(session) {}
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // Decodes one frame with rows padded to a multiple of 8 pixels. pixels
  // receives rowLength x height bytes, rows bottom-up, or stays empty when
  // the library refuses the frame. Fails only when the library or its export
  // cannot be bound.
  LoadStatus Decode(const std::string& archivePath, std::int32_t fileOffset,
                    std::int32_t frameNumber, BitmapDescription& description, std::int32_t padWidth,
                    std::int32_t height, std::vector<std::uint8_t>& pixels);

 private:
  LoadStatus Bind();

  const Session& session_;
  decltype(&::MemorySHP) memorySHP_ = nullptr;
  decltype(&::VeskFree) release_ = nullptr;
  decltype(&::VeskStringByteLen) length_ = nullptr;
  decltype(&::VeskSetErrorCallback) setCallback_ = nullptr;
};

}  // namespace vesk
