// A lock for short stretches that threads seldom contend for: taking it is
// one exchange and letting go one store, where a std::mutex costs two calls
// into the C library. A thread that finds it taken spins briefly and then
// yields until it is free, so a holder that copies a whole log does not keep
// a waiting core busy.
#pragma once

#include <atomic>

namespace sim {

class SpinLock {
 public:
  [[gnu::always_inline]] void lock() {
    while (held_.exchange(true, std::memory_order_acquire)) waitUntilFree();
  }
  [[gnu::always_inline]] void unlock() { held_.store(false, std::memory_order_release); }

 private:
  void waitUntilFree() const;

  std::atomic<bool> held_{false};
};

}  // namespace sim
