// Ctrl-C (SIGINT) and SIGTERM during a run: the first asks the run to stop
// at the next line, so that it prints its tally and removes its session
// folders; a second one ends the process at once.
#pragma once

#include <csignal>

namespace sim {

class Interruption {
 public:
  // Catches the signals while it lives.
  Interruption();
  ~Interruption();
  Interruption(const Interruption&) = delete;
  Interruption& operator=(const Interruption&) = delete;

  // The number of the signal caught, 0 while none was.
  static const volatile std::sig_atomic_t* signal();
};

}  // namespace sim
