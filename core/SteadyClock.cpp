#include "core/SteadyClock.h"

#include "platform/win32/win32.h"

namespace gridlark {

int64_t steadyClockNs() {
  LARGE_INTEGER count{};
  LARGE_INTEGER frequency{};
  if (!QueryPerformanceCounter(&count) || !QueryPerformanceFrequency(&frequency) || frequency.QuadPart <= 0) return 0;
  // Whole seconds and the remainder apart, so the product cannot overflow.
  const int64_t seconds = count.QuadPart / frequency.QuadPart;
  const int64_t rest = count.QuadPart % frequency.QuadPart;
  return seconds * 1'000'000'000 + rest * 1'000'000'000 / frequency.QuadPart;
}

}  // namespace gridlark
