// Beats and measures on a project's time map.
//
// The beat at or before a time t is t's full-beat count rounded down;
// measures are those of the time map. Tolerances are in milliseconds: a
// time no more than the tolerance after a beat or measure start snaps back
// to it, a later one goes on to the next. A negative tolerance counts as 0.
#pragma once

#include "platform/reaper/ReaperApi.h"

namespace gridlark {

// t itself when it lies exactly on a beat, else the next beat.
double getNextBeatTime(ReaProject* project, double t);
// t itself when it lies exactly on a measure start, else the next measure start.
double getNextBarTime(ReaProject* project, double t);
// The beat after the one at or before t, even when t lies on a beat.
double getBeatAfter(ReaProject* project, double t);
// The start of the measure after t's, even when t lies on a measure start.
double getBarAfter(ReaProject* project, double t);
double snapToBeat(ReaProject* project, double t, int toleranceMs);
double snapToBar(ReaProject* project, double t, int toleranceMs);
// The position of the last tempo or time-signature marker at or before t; 0 without one.
double getTempoMarkerTimeAtOrBefore(ReaProject* project, double t);

}  // namespace gridlark
