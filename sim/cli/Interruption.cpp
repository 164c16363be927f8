#include "sim/cli/Interruption.h"

namespace sim {

namespace {

volatile std::sig_atomic_t caught = 0;

extern "C" void noteSignal(int number) {
  caught = number;
  // The next one of its kind is not waited for.
  std::signal(number, SIG_DFL);
}

}  // namespace

Interruption::Interruption() {
  caught = 0;
  std::signal(SIGINT, noteSignal);
  std::signal(SIGTERM, noteSignal);
}

Interruption::~Interruption() {
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
}

const volatile std::sig_atomic_t* Interruption::signal() { return &caught; }

}  // namespace sim
