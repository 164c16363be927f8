// REAPER's clock as time_precise answers it, in seconds. It stands still
// unless a test or the demo moves it, so that work due "in 10 seconds" can be
// reached without waiting.
#pragma once

#include <atomic>

namespace sim {

class Clock {
 public:
  static constexpr double kStart = 1000.0;

  double now() const { return seconds_.load(); }
  void set(double seconds) { seconds_.store(seconds); }
  void advance(double seconds) { seconds_.store(seconds_.load() + seconds); }

 private:
  std::atomic<double> seconds_{kStart};
};

}  // namespace sim
