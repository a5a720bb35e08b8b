#include "view/blit_binding.h"

#include <dlfcn.h>

#include <string>

#include "platform/editor_dir.h"

namespace vesk {
namespace {

BlitItFunction& TheBinding() {
  static BlitItFunction blitIt = nullptr;
  return blitIt;
}

}  // namespace

BlitItFunction BoundBlitIt() {
  BlitItFunction& blitIt = TheBinding();
  if (blitIt) return blitIt;
  // The handle is kept for the life of the process; dlopen of a library that
  // is already loaded (by the picture loader) returns the same one.
  void* handle = ::dlopen(GraphicsLibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  blitIt = reinterpret_cast<BlitItFunction>(::dlsym(handle, "BlitIt"));
  return blitIt;
}

LoadStatus BindBlitIt() {
  if (BoundBlitIt()) return LoadStatus{};
  return LoadFailure("The graphics library " + GraphicsLibraryPath() +
                         " could not be loaded or does not export BlitIt.",
                     kIoErrorText);
}

}  // namespace vesk
