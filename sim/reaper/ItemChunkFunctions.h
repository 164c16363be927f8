#pragma once

namespace sim {

class ApiTable;

// Puts the simulator's item state-chunk functions, and the creation of MIDI
// items, into the table.
void installItemChunkFunctions(ApiTable& table);

}  // namespace sim
