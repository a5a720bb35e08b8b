#include "resources/graphics_library.h"

#include <dlfcn.h>

#include <cstring>

#include "platform/byte_order.h"
#include "platform/editor_dir.h"
#include "platform/message_seam.h"
#include "platform/vesk_constants.h"
#include "vesk.h"

namespace vesk {
namespace {

struct Binding {
  decltype(&::MemorySHP) memorySHP = nullptr;
  decltype(&::VeskFree) release = nullptr;
  decltype(&::VeskStringByteLen) length = nullptr;
  std::string error;
};

// The library's reports (an archive it cannot open) become message boxes.
void ReportLibraryError(const char* caption, const char* text, void*) {
  ShowMessage(text ? text : "", caption ? caption : "", MsgButtons::Ok);
}

Binding& TheBinding() {
  static Binding binding;
  return binding;
}

FrameDecoder& TestDecoder() {
  static FrameDecoder decoder;
  return decoder;
}

const Binding& Bind() {
  // A failed attempt is not remembered, so a library put in place later is
  // still found.
  Binding& b = TheBinding();
  if (b.memorySHP) return b;
  const std::string path = GraphicsLibraryPath();
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    b.error = "The graphics library " + path + " could not be loaded.";
    return b;
  }
  b.memorySHP = reinterpret_cast<decltype(&::MemorySHP)>(::dlsym(handle, "MemorySHP"));
  b.release = reinterpret_cast<decltype(&::VeskFree)>(::dlsym(handle, "VeskFree"));
  b.length = reinterpret_cast<decltype(&::VeskStringByteLen)>(::dlsym(handle, "VeskStringByteLen"));
  auto setCallback =
      reinterpret_cast<decltype(&::VeskSetErrorCallback)>(::dlsym(handle, "VeskSetErrorCallback"));
  if (!b.memorySHP || !b.release || !b.length) {
    b.memorySHP = nullptr;
    b.error = "The graphics library " + path + " does not export MemorySHP.";
    return b;
  }
  if (setCallback) setCallback(ReportLibraryError, nullptr);
  return b;
}

}  // namespace

LoadStatus CallMemorySHP(const std::string& archivePath, std::int32_t fileOffset,
                         std::int32_t frameNumber, BitmapDescription& description,
                         std::int32_t padWidth, std::int32_t height,
                         std::vector<std::uint8_t>& pixels) {
  pixels.clear();
  if (TestDecoder()) {
    pixels = TestDecoder()(archivePath, fileOffset, frameNumber, description, padWidth);
    return LoadStatus{};
  }
  const Binding& b = Bind();
  if (!b.memorySHP) return LoadFailure(b.error, kIoErrorText);
  VeskString result = b.memorySHP(archivePath.c_str(), fileOffset, frameNumber, 0, 0, 0, 0,
                                  description.data(), padWidth);
  if (!result) return LoadStatus{};
  const auto rowLength = static_cast<std::int32_t>(LoadLe32(description.data() + VESK_DESC_WIDTH));
  std::size_t want = rowLength > 0 && height > 0 ? std::size_t(rowLength) * std::size_t(height) : 0;
  std::size_t have = b.length(result);
  // Drawing relies on rowLength x height bytes; anything shorter is no picture.
  if (want > 0 && have >= want) pixels.assign(result, result + want);
  b.release(result);
  return LoadStatus{};
}

void SetFrameDecoderForTesting(FrameDecoder decoder) { TestDecoder() = std::move(decoder); }

}  // namespace vesk
