#pragma once

namespace sim {

class ApiTable;

// Puts the simulator's implementation of every modelled REAPER function into
// the table; the rest keep their traps.
void installModelledFunctions(ApiTable& table);

}  // namespace sim
