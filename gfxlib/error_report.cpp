/*
 * Sends I/O error reports to the callback set through VeskSetErrorCallback, or to standard error
 * when none is set. The setter replaces the callback and its context together under one mutex. The
 * reporter copies both under that mutex and calls the callback after releasing it.
 */
#include "error_report.h"

#include <cstdio>
#include <mutex>

#include "vesk.h"

namespace vesk::gfx {

namespace {

// The library's only process-wide state: who hears error reports.
std::mutex callbackMutex;
VeskErrorCallback callback = nullptr;
void* callbackContext = nullptr;

}  // namespace

void ReportIoError(const char* text) noexcept {
  // A NULL text is reported as an empty string.
  if (text == nullptr) text = "";
  VeskErrorCallback cb;
  void* context;
  {
    std::lock_guard<std::mutex> lock(callbackMutex);
    cb = callback;
    context = callbackContext;
  }
  if (cb != nullptr) {
    // Called outside the lock, so the callback may call VeskSetErrorCallback without deadlocking
    // on the non-recursive mutex.
    cb(kIoErrorCaption, text, context);
  } else {
    std::fprintf(stderr, "%s: %s\n", kIoErrorCaption, text);
  }
}

}  // namespace vesk::gfx

extern "C" VESK_API void VeskSetErrorCallback(VeskErrorCallback cb, void* context) {
  std::lock_guard<std::mutex> lock(vesk::gfx::callbackMutex);
  vesk::gfx::callback = cb;
  vesk::gfx::callbackContext = context;
}
