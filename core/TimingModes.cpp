/*
 * Converts by shifting or keeping the number: stop numberings lie one above start numberings
 * because their 1 is the "like" choice.
 */
#include "core/TimingModes.h"

namespace gridlark {

namespace {

constexpr int kStartImmediately = 1;
constexpr int kStopImmediately = 2;

}  // namespace

int playStopTimeFromPlayStartTime(int playStartTime) {
  // Must come before the range check, which would turn 0 into 2.
  if (playStartTime == 0) return 0;
  return playStartTime >= 1 && playStartTime <= 3 ? playStartTime + 1 : kStopImmediately;
}

int recordStartTimeFromPlayStartTime(int playStartTime) {
  return playStartTime >= 1 && playStartTime <= 3 ? playStartTime : kStartImmediately;
}

int recordStopTimeFromRecordStartTime(int recordStartTime) {
  return recordStartTime >= 1 && recordStartTime <= 3 ? recordStartTime + 1 : kStopImmediately;
}

int recordStopTimeFromPlayStopTime(int playStopTime) {
  // Record stop has no 5; 4 stays 4, while 0 or 6 gives 2.
  if (playStopTime == 5) return 4;
  return playStopTime >= 1 && playStopTime <= 4 ? playStopTime : kStopImmediately;
}

}  // namespace gridlark
