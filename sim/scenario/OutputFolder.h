// Where gridlark-sim keeps what a run leaves for the user to look at:
// screenshots, and with `run --keep` each scenario's saved states and
// recordings.
#pragma once

#include <filesystem>

namespace sim {

// $GRIDLARK_SIM_OUT when set, else "gridlark-sim-out" in the temporary
// folder: never the working folder, so that runs from a checkout leave it
// clean.
std::filesystem::path defaultOutputFolder();

}  // namespace sim
