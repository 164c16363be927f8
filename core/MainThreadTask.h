// A piece of work for REAPER's main thread, with the second from which it may
// run.
#pragma once

#include <cstdint>
#include <functional>

namespace gridlark {

struct MainThreadTask {
  std::function<void()> task;
  // Whole seconds of REAPER's clock (time_precise); 0 means at once.
  int64_t dueTime = 0;
};

// The current whole second of REAPER's clock. REAPER's own clock, rather than
// the C library's, is what a host that drives time (or a test) controls.
int64_t currentWholeSecond();

}  // namespace gridlark
