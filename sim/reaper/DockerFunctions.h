#pragma once

namespace sim {

class ApiTable;

// Puts the simulator's answers about REAPER's docker into the table.
void installDockerFunctions(ApiTable& table);

}  // namespace sim
