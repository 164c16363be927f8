/*
 * Resolves each setting from plain values passed in, without reading the plug-in or a cell: an own
 * value other than 0 wins, and 0 falls back to the default. The play stop may need a second step,
 * as it can refer to the play start, which the caller has to resolve first.
 */
#include "core/EffectiveSettings.h"

#include "core/GlobalParameters.h"
#include "core/TimingModes.h"

namespace gridlark {

namespace {

constexpr int kLikeDefault = 0;
constexpr int kModeOff = 1;
constexpr int kModeOn = 2;
constexpr int kStopLikePlayStartTime = 1;

}  // namespace

int effectivePlayStartTime(int own, int defaultPlayStartTime) {
  return own != kLikeDefault ? own : defaultPlayStartTime;
}

int effectivePlayStopTime(int own, int defaultPlayStopTime, int effectivePlayStartTime) {
  const int stop = own != kLikeDefault ? own : defaultPlayStopTime;
  // Own 0 with default 1 takes its stop from the play start time, while own 5 stays 5 whatever the
  // default is.
  return stop == kStopLikePlayStartTime ? playStopTimeFromPlayStartTime(effectivePlayStartTime) : stop;
}

int effectiveOffsetMode(int own, int defaultOffsetMode) { return own != kLikeDefault ? own : defaultOffsetMode; }

bool isDefaultExclusive(int triggerAction, bool defaultExclusiveMode) {
  return triggerAction != TriggerActionChoice::RecordPlayStop && defaultExclusiveMode;
}

bool isGroupExclusive(int ownExclusiveMode, int triggerAction, bool defaultExclusiveMode) {
  if (ownExclusiveMode != kLikeDefault) return ownExclusiveMode == kModeOn;
  return isDefaultExclusive(triggerAction, defaultExclusiveMode);
}

bool isGroupActuallyExclusive(int ownExclusiveMode, int triggerAction, bool defaultExclusiveMode) {
  // Tested before the own mode: under this trigger action a group set to On (2) is exclusive for
  // isGroupExclusive, but not here.
  if (triggerAction == TriggerActionChoice::RecordPlayStop) return false;
  return isGroupExclusive(ownExclusiveMode, triggerAction, defaultExclusiveMode);
}

bool effectiveMidiToggleMode(int own, bool defaultMidiToggleMode) {
  if (own == kModeOff) return false;
  if (own == kModeOn) return true;
  return defaultMidiToggleMode;
}

bool shouldAutoPlayRecordedClips(int triggerAction, bool autoPlayRecordedClips) {
  return triggerAction == TriggerActionChoice::RecordPlayStop || autoPlayRecordedClips;
}

}  // namespace gridlark
