#include "view/blit_binding.h"

#include <dlfcn.h>

#include <string>

#include "platform/editor_dir.h"

namespace vesk {

BlitItFunction BoundBlitIt() {
  // The handle is kept for the life of the process, so the function stays
  // valid; dlopen of a library that is already loaded (by the picture loader
  // or an earlier call) returns the same one.
  void* handle = ::dlopen(GraphicsLibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  return reinterpret_cast<BlitItFunction>(::dlsym(handle, "BlitIt"));
}

LoadStatus BindBlitIt() {
  if (BoundBlitIt()) return LoadStatus{};
  return LoadFailure("The graphics library " + GraphicsLibraryPath() +
                         " could not be loaded or does not export BlitIt.",
                     kIoErrorText);
}

}  // namespace vesk
