#pragma once

namespace sim {

class ApiTable;

// Puts the simulator's answers about REAPER's arrange view and MIDI editor
// into the table.
void installEditorViewFunctions(ApiTable& table);

}  // namespace sim
