// A main plug-in instance in the simulated REAPER with a grid of the given
// shape, as the benchmarks that need one build it.
#pragma once

#include <memory>

#include "core/Gridlark.h"
#include "sim/reaper/Reaper.h"

namespace bench {

inline std::unique_ptr<gridlark::Gridlark> newGridlarkWithGrid(sim::Reaper& reaper, int rows, int columns) {
  auto plug = std::make_unique<gridlark::Gridlark>(sim::Host::callback());
  reaper.runMainThread();
  plug->clearGrid();
  plug->buildGrid(rows, columns);
  return plug;
}

}  // namespace bench
