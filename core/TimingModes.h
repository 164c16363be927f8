// Conversions between the numberings of the timing modes. Play start and
// record start: 1 Immediately, 2 Next beat, 3 Next measure. Play stop: 1 Like
// play start time, 2 Immediately, 3 Next beat, 4 Next measure, 5 Clip end.
// Record stop: 1 Like record start time, 2 Immediately, 3 Next beat, 4 Next
// measure. Callers resolve the "like" choices first; a value outside a
// conversion's range gives the target's Immediately.
#pragma once

namespace gridlark {

// 0 stays 0 (like default); 1, 2, 3 become 2, 3, 4.
int playStopTimeFromPlayStartTime(int playStartTime);
int recordStartTimeFromPlayStartTime(int playStartTime);
int recordStopTimeFromRecordStartTime(int recordStartTime);
// Clip end becomes Next measure.
int recordStopTimeFromPlayStopTime(int playStopTime);

}  // namespace gridlark
