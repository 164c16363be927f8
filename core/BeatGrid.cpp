/*
 * Finds beats and measure starts near a project time by two trips through REAPER's time map: from
 * the time to a beat or measure number, then from that number or the next one back to a time.
 * Tempo changes are thus left to the map, and no beat length is computed here. The marker search
 * walks the project's tempo markers instead.
 */
#include "core/BeatGrid.h"

#include <algorithm>
#include <cmath>

namespace gridlark {

namespace {

double beatFloorAt(ReaProject* project, double t) {
  double fullBeats = 0.0;
  int measure = 0;
  TimeMap2_timeToBeats(project, t, &measure, nullptr, &fullBeats, nullptr);
  return std::floor(fullBeats);
}

int measureAt(ReaProject* project, double t) {
  int measure = 0;
  TimeMap2_timeToBeats(project, t, &measure, nullptr, nullptr, nullptr);
  return measure;
}

double beatTime(ReaProject* project, double fullBeats) { return TimeMap2_beatsToTime(project, fullBeats, nullptr); }

// With a measure given, the time map counts beats from that measure's start, so beat 0 is the
// start itself.
double measureStart(ReaProject* project, int measure) { return TimeMap2_beatsToTime(project, 0.0, &measure); }

double toleranceSeconds(int toleranceMs) { return std::max(0, toleranceMs) / 1000.0; }

}  // namespace

double getNextBeatTime(ReaProject* project, double t) {
  const double beat = beatFloorAt(project, t);
  return beatTime(project, beat) == t ? t : beatTime(project, beat + 1.0);
}

double getNextBarTime(ReaProject* project, double t) {
  const int measure = measureAt(project, t);
  return measureStart(project, measure) == t ? t : measureStart(project, measure + 1);
}

double getBeatAfter(ReaProject* project, double t) { return beatTime(project, beatFloorAt(project, t) + 1.0); }

double getBarAfter(ReaProject* project, double t) { return measureStart(project, measureAt(project, t) + 1); }

double snapToBeat(ReaProject* project, double t, int toleranceMs) {
  const double beat = beatFloorAt(project, t);
  const double before = beatTime(project, beat);
  // With a tolerance of 100 ms, a time 0.08 s after a beat returns that beat, and one 0.12 s after
  // it returns the next.
  return toleranceSeconds(toleranceMs) >= t - before ? before : beatTime(project, beat + 1.0);
}

double snapToBar(ReaProject* project, double t, int toleranceMs) {
  const int measure = measureAt(project, t);
  const double start = measureStart(project, measure);
  return toleranceSeconds(toleranceMs) >= t - start ? start : measureStart(project, measure + 1);
}

double getTempoMarkerTimeAtOrBefore(ReaProject* project, double t) {
  double result = 0.0;
  const int count = CountTempoTimeSigMarkers(project);
  for (int i = 0; i < count; ++i) {
    double position = 0.0;
    if (!GetTempoTimeSigMarker(project, i, &position, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)) continue;
    if (position == t) return position;
    // This relies on markers being in time order: the first one past t ends the search, and result
    // keeps the last one before it.
    if (position > t) break;
    result = position;
  }
  return result;
}

}  // namespace gridlark
