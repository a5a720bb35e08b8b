#include "resources/graphics_library.h"

#include <dlfcn.h>

#include <cstring>

#include "platform/editor_dir.h"
#include "platform/vesk_constants.h"

namespace vesk {
namespace {

// PLACEHOLDER until gfxlib/include/vesk.h lands.
using MemorySHPFn = unsigned char* (*)(const char*, std::int32_t, std::int32_t, std::intptr_t,
                                       std::int32_t, std::int32_t, std::int32_t, void*,
                                       std::int32_t);
using FreeFn = void (*)(unsigned char*);

struct Binding {
  bool tried = false;
  MemorySHPFn memorySHP = nullptr;
  FreeFn release = nullptr;
  std::string error;
};

Binding& TheBinding() {
  static Binding binding;
  return binding;
}

FrameDecoder& TestDecoder() {
  static FrameDecoder decoder;
  return decoder;
}

const Binding& Bind() {
  Binding& b = TheBinding();
  if (b.tried) return b;
  b.tried = true;
  std::string path = EditorDirectory() + kGraphicsLibrary;
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    b.error = "The graphics library " + path + " could not be loaded.";
    return b;
  }
  b.memorySHP = reinterpret_cast<MemorySHPFn>(::dlsym(handle, "MemorySHP"));
  b.release = reinterpret_cast<FreeFn>(::dlsym(handle, "VeskFree"));
  if (!b.memorySHP || !b.release) {
    b.memorySHP = nullptr;
    b.error = "The graphics library " + path + " has no MemorySHP.";
  }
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
  unsigned char* result = b.memorySHP(archivePath.c_str(), fileOffset, frameNumber, 0, 0, 0, 0,
                                      description.data(), padWidth);
  if (!result) return LoadStatus{};
  std::int32_t rowLength = 0;
  std::memcpy(&rowLength, description.data() + 4, sizeof rowLength);
  if (rowLength > 0 && height > 0) pixels.assign(result, result + std::size_t(rowLength) * height);
  b.release(result);
  return LoadStatus{};
}

void SetFrameDecoderForTesting(FrameDecoder decoder) { TestDecoder() = std::move(decoder); }

}  // namespace vesk
