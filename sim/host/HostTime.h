// The time the plug-ins spend inside the simulated host (REAPER's functions
// and the host callback), on the calling thread, in processor ticks. It is
// measured only while a benchmark switches it on, so that a benchmark can
// tell the plug-in's own share of a block from what the host costs; other
// runs pay one relaxed load per call.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace sim {

class HostTime {
 public:
  static void setMeasured(bool on) { measured().store(on, std::memory_order_relaxed); }
  static bool isMeasured() { return measured().load(std::memory_order_relaxed); }
  // Ticks spent in the host on this thread since it started.
  static std::uint64_t threadTicks() { return ticks(); }

  static std::uint64_t now() {
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#else
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
  }

  // Counts the time of one call into the host; a call made inside another
  // counts once.
  class Span {
   public:
    Span() : on_(isMeasured()) {
      if (on_ && depth()++ == 0) start_ = now();
    }
    ~Span() {
      if (on_ && --depth() == 0) ticks() += now() - start_;
    }
    Span(const Span&) = delete;
    Span& operator=(const Span&) = delete;

   private:
    bool on_;
    std::uint64_t start_ = 0;
  };

 private:
  static std::atomic<bool>& measured() {
    static std::atomic<bool> flag{false};
    return flag;
  }
  static std::uint64_t& ticks() {
    thread_local std::uint64_t value = 0;
    return value;
  }
  static int& depth() {
    thread_local int value = 0;
    return value;
  }
};

}  // namespace sim
