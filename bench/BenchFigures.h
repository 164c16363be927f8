// What every benchmark here shares: the clock it measures with, and how it
// hands its figure to scripts/bench.
//
// A benchmark that has a goal sets the counters "figure" and "goal" (in one
// unit, lower is better) and names the unit in its label; scripts/bench lists
// every such benchmark in its table, whatever program it is in. Other
// counters are printed beside it as notes. One that sets only "figure" is
// listed without a goal.
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <string>

namespace bench {

// The CPU time of the calling thread, in seconds: what our code costs, not
// what the other processes of a busy machine take from it.
inline double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The real-time budget of one 64-frame block at 48 kHz.
inline constexpr double kBlockSeconds = 64.0 / 48000.0;

inline void reportFigure(benchmark::State& state, double figure, double goal, const std::string& unit) {
  state.counters["figure"] = figure;
  state.counters["goal"] = goal;
  state.SetLabel(unit);
}

}  // namespace bench
