/*
 * Binds the graphics library at run time with dlopen and dlsym, and decodes picture frames through
 * it into pixel buffers. Decode binds lazily on first use by resolving three required exports and
 * an optional error callback. The resolved function pointers are the decoder's only state, and a
 * null memorySHP_ means not yet bound. The session supplies an optional injected frame decoder
 * that bypasses the library entirely, and the ui that library reports go to.
 */
#include "resources/graphics_library.h"

#include <dlfcn.h>

#include <cstring>

#include "platform/byte_order.h"
#include "platform/editor_dir.h"
#include "platform/message_seam.h"
#include "platform/vesk_constants.h"

namespace vesk {
namespace {

// The library's reports (an archive it cannot open) become message boxes.
void ReportLibraryError(const char* caption, const char* text, void* context) {
  // Null texts from the library become empty strings before they reach the message box.
  ShowMessage(*static_cast<const Ui*>(context), text ? text : "", caption ? caption : "",
              MsgButtons::Ok);
}

}  // namespace

PictureDecoder::~PictureDecoder() {
  // The callback's context points at the session's ui. Clearing it stops the library from
  // reporting through this decoder after it is gone.
  if (setCallback_) setCallback_(nullptr, nullptr);
}

LoadStatus PictureDecoder::Bind() {
  const std::string path = GraphicsLibraryPath();
  // The handle is kept for the life of the process; dlopen of a library that
  // is already loaded returns the same one.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  // On failure every pointer stays null, so the next Decode tries to bind again.
  if (!handle)
    return LoadFailure("The graphics library " + path + " could not be loaded.", kIoErrorText);
  memorySHP_ = reinterpret_cast<decltype(&::MemorySHP)>(::dlsym(handle, "MemorySHP"));
  release_ = reinterpret_cast<decltype(&::VeskFree)>(::dlsym(handle, "VeskFree"));
  length_ = reinterpret_cast<decltype(&::VeskStringByteLen)>(::dlsym(handle, "VeskStringByteLen"));
  if (!memorySHP_ || !release_ || !length_) {
    // Resetting memorySHP_ makes the next Decode rebind, because only that pointer is tested.
    memorySHP_ = nullptr;
    return LoadFailure("The graphics library " + path + " does not export MemorySHP.",
                       kIoErrorText);
  }
  setCallback_ =
      reinterpret_cast<decltype(&::VeskSetErrorCallback)>(::dlsym(handle, "VeskSetErrorCallback"));
  // The callback API takes a non-const void*. ReportLibraryError only reads it back as a const
  // Ui*.
  if (setCallback_) setCallback_(ReportLibraryError, const_cast<Ui*>(&session_.ui));
  return LoadStatus{};
}

LoadStatus PictureDecoder::Decode(const std::string& archivePath, std::int32_t fileOffset,
                                  std::int32_t frameNumber, BitmapDescription& description,
                                  std::int32_t padWidth, std::int32_t height,
                                  std::vector<std::uint8_t>& pixels) {
  pixels.clear();
  if (session_.frameDecoder) {
    // The injected decoder's pixels are taken as they come: height is not used and no length check
    // applies.
    pixels = session_.frameDecoder(archivePath, fileOffset, frameNumber, description, padWidth);
    return LoadStatus{};
  }
  if (!memorySHP_) {
    LoadStatus bound = Bind();
    if (!bound.ok) return bound;
  }
  // The library writes the frame's description, and the row length is read from it below.
  VeskString result = memorySHP_(archivePath.c_str(), fileOffset, frameNumber, 0, 0, 0, 0,
                                 description.data(), padWidth);
  // A refused frame is not a failure; pixels stays empty.
  if (!result) return LoadStatus{};
  const auto rowLength = static_cast<std::int32_t>(LoadLe32(description.data() + VESK_DESC_WIDTH));
  // With a row length of 24 and height 10, want is 240. A 200-byte result gives no picture, while
  // a 300-byte result gives its first 240 bytes.
  std::size_t want = rowLength > 0 && height > 0 ? std::size_t(rowLength) * std::size_t(height) : 0;
  std::size_t have = length_(result);
  // Drawing relies on rowLength x height bytes; anything shorter is no picture.
  if (want > 0 && have >= want) pixels.assign(result, result + want);
  // A non-null result is released on every path once it has been copied or rejected.
  release_(result);
  return LoadStatus{};
}

}  // namespace vesk
