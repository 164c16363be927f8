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

  // Makes one call into the host, counted as a Span while measuring. Not
  // measuring, the function is called alone, so that the compiler may hand
  // the call straight on and the caller pays one load for the switch.
  template <auto Function, typename... Args>
  static auto call(Args... args) {
    if (!isMeasured()) [[likely]] return Function(args...);
    return timed<Function>(args...);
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
  // Apart from call, so that an unmeasured call saves no registers for it.
  template <auto Function, typename... Args>
  [[gnu::noinline]] static auto timed(Args... args) {
    const Span span;
    return Function(args...);
  }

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
