// An allocator for the few buffers of many megabytes (a whole map's
// surface, its PNG encoding): such a buffer is asked to live on huge pages,
// so that filling it costs a handful of page faults instead of thousands.
// Smaller buffers are allocated as usual.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace vesk {

template <typename T>
struct LargeBufferAllocator {
  using value_type = T;
  static constexpr std::size_t kHugePage = std::size_t{2} << 20;
  static constexpr std::size_t kLarge = 2 * kHugePage;

  LargeBufferAllocator() = default;
  template <typename U>
  LargeBufferAllocator(const LargeBufferAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kLarge) return static_cast<T*>(::operator new(bytes));
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* p = std::aligned_alloc(kHugePage, rounded);
    if (p == nullptr) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    ::madvise(p, rounded, MADV_HUGEPAGE);  // a hint: refused, the pages stay small
#endif
    return static_cast<T*>(p);
  }

  void deallocate(T* p, std::size_t n) noexcept {
    if (n * sizeof(T) < kLarge)
      ::operator delete(p);
    else
      std::free(p);
  }

  template <typename U>
  bool operator==(const LargeBufferAllocator<U>&) const noexcept {
    return true;
  }
};

// Uninitialised bytes from LargeBufferAllocator, released on destruction.
class LargeBytes {
 public:
  LargeBytes() = default;
  explicit LargeBytes(std::size_t size) { Resize(size); }
  ~LargeBytes() { Release(); }
  LargeBytes(const LargeBytes&) = delete;
  LargeBytes& operator=(const LargeBytes&) = delete;

  void Resize(std::size_t size) {
    Release();
    data_ = LargeBufferAllocator<std::uint8_t>().allocate(size);
    size_ = size;
  }
  std::uint8_t* get() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  void Release() {
    if (data_ != nullptr) LargeBufferAllocator<std::uint8_t>().deallocate(data_, size_);
    data_ = nullptr;
    size_ = 0;
  }
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace vesk
