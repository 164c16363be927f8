// What recording needs of the simulated REAPER: the project folder
// (GetProjectPathEx: "<root>/project", made on first use), sinks that write
// WAV files (PCM_Sink_CreateEx, PCM_Sink_GetExtension), file_exists, sources
// opened on WAV files (PCM_Source_CreateFromFileEx) and MIDI event lists
// (MIDI_eventlist_Create, MIDI_eventlist_Destroy).
#pragma once

namespace sim {

class ApiTable;

void installRecordingFunctions(ApiTable& table);

}  // namespace sim
