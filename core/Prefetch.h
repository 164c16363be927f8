// Asks the processor to start loading memory that is about to be read, so
// that the loads of many objects overlap instead of following one another.
#pragma once

#include <cstddef>

namespace gridlark {

inline void prefetchBytes(const void* start, std::size_t size) {
#if defined(__GNUC__)
  constexpr std::size_t kCacheLine = 64;
  const char* bytes = static_cast<const char*>(start);
  for (std::size_t offset = 0; offset < size; offset += kCacheLine) __builtin_prefetch(bytes + offset);
#else
  (void)start;
  (void)size;
#endif
}

// One cache line, the one that holds `address`.
inline void prefetchLineOf(const void* address) {
#if defined(__GNUC__)
  __builtin_prefetch(address);
#else
  (void)address;
#endif
}

template <typename T>
inline void prefetchObject(const T* object) {
  prefetchBytes(object, sizeof(T));
}

}  // namespace gridlark
