/*
 * Chooses the output folder; an empty variable counts as unset, and a relative path is made
 * absolute.
 */
#include "sim/scenario/OutputFolder.h"

#include <cstdlib>

namespace sim {

std::filesystem::path defaultOutputFolder() {
  const char* chosen = std::getenv("GRIDLARK_SIM_OUT");
  if (chosen && *chosen) return std::filesystem::absolute(chosen);
  return std::filesystem::temp_directory_path() / "gridlark-sim-out";
}

}  // namespace sim
