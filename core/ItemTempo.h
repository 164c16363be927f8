// Converting between source seconds and beats at an item's tempo.
//
// An item's tempo is the divided bpm (beats of the time signature per minute)
// at the item's position in its own project; the play rate is its active
// take's. A tempo below 1 bpm (or not a number) converts everything to 0.
#pragma once

#include "platform/reaper/ReaperApi.h"

namespace gridlark {

double getItemTempo(MediaItem* item);
// bpm x seconds / 60 / play rate.
double sourceSecondsToBeats(MediaItem* item, double seconds);
// play rate x beats x 60 / bpm.
double sourceBeatsToSeconds(MediaItem* item, double beats);
// value x tempo(toTime) / tempo(fromTime); value unchanged without a usable tempo at fromTime.
double scaleByTempoRatio(ReaProject* project, double value, double fromTime, double toTime);
// The time-signature numerator at the item's position.
int getBeatsPerBarAtItem(MediaItem* item);

}  // namespace gridlark
