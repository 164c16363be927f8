// Clocks the time spent inside the simulated host while it lives, so that a
// benchmark can print the plug-in's own share beside its figure. Reading the
// clock at every host call costs time of its own: the runs a figure is
// taken from are made without it.
#pragma once

#include "sim/host/HostTime.h"

namespace bench {

struct HostTimeOn {
  HostTimeOn() { sim::HostTime::setMeasured(true); }
  ~HostTimeOn() { sim::HostTime::setMeasured(false); }
  HostTimeOn(const HostTimeOn&) = delete;
  HostTimeOn& operator=(const HostTimeOn&) = delete;
};

}  // namespace bench
