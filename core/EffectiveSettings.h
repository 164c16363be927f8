// A cell's own setting where it has one, else the global default. Settings
// are 1-based here, as the cells and the plug-in's default members store
// them; 0 in a cell means "Like default".
#pragma once

namespace gridlark {

// Play start: 1 Immediately, 2 Next beat, 3 Next measure.
int effectivePlayStartTime(int own, int defaultPlayStartTime);
// Play stop: 1 Like play start time, 2 Immediately, 3 Next beat, 4 Next
// measure, 5 Clip end. "Like play start time" is resolved with the effective
// play start time, so the result is 2..5.
int effectivePlayStopTime(int own, int defaultPlayStopTime, int effectivePlayStartTime);
// Offset mode: 1 Reset, 2 Continue, 3 Relative gate, 4 Absolute gate.
int effectiveOffsetMode(int own, int defaultOffsetMode);

// Exclusive and MIDI toggle modes: 0 Like default, 1 Off, 2 On. The "Record
// (!) -> Play -> Stop" trigger action turns the default exclusive mode off.
bool isDefaultExclusive(int triggerAction, bool defaultExclusiveMode);
bool isGroupExclusive(int ownExclusiveMode, int triggerAction, bool defaultExclusiveMode);
// The same, but that trigger action makes every group non-exclusive.
bool isGroupActuallyExclusive(int ownExclusiveMode, int triggerAction, bool defaultExclusiveMode);
bool effectiveMidiToggleMode(int own, bool defaultMidiToggleMode);
// The "Record (!) -> Play -> Stop" trigger action always plays what was recorded.
bool shouldAutoPlayRecordedClips(int triggerAction, bool autoPlayRecordedClips);

}  // namespace gridlark
