/*
 * Waits out a held lock with relaxed loads, which order nothing, so lock() must repeat its
 * acquiring exchange afterwards.
 */
#include "sim/host/SpinLock.h"

#include <thread>

namespace sim {

void SpinLock::waitUntilFree() const {
  constexpr int kSpins = 64;
  for (int spin = 0; held_.load(std::memory_order_relaxed); ++spin) {
    if (spin < kSpins) {
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#endif
    } else {
      std::this_thread::yield();
    }
  }
}

}  // namespace sim
