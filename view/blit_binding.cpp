#include "view/blit_binding.h"

#include <dlfcn.h>

#include <string>

#include "platform/editor_dir.h"
#include "platform/vesk_constants.h"

namespace vesk {
namespace {

std::string LibraryPath() { return EditorDirectory() + kGraphicsLibrary; }

}  // namespace

BlitItFunction BoundBlitIt() {
  // The handle is kept for the life of the process, so the function stays
  // valid; dlopen of a library that is already loaded (by the picture loader
  // or an earlier call) returns the same one.
  void* handle = ::dlopen(LibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  return reinterpret_cast<BlitItFunction>(::dlsym(handle, "BlitIt"));
}

LoadStatus BindBlitIt() {
  if (BoundBlitIt()) return LoadStatus{};
  return LoadFailure(
      "The graphics library " + LibraryPath() + " could not be loaded or does not export BlitIt.",
      kIoErrorText);
}

}  // namespace vesk
