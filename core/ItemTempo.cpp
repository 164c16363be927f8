/*
 * Asks REAPER's tempo map on every call and keeps nothing between calls, so a moved item or an
 * edited tempo takes effect at the next conversion. The two converters are inverses at one tempo
 * and play rate. Both drop out before dividing when the tempo fails the check.
 */
#include "core/ItemTempo.h"

#include <cmath>

#include "core/ReaperSources.h"

namespace gridlark {

namespace {

bool isUsableTempo(double bpm) { return std::isfinite(bpm) && bpm >= 1.0; }

double tempoAt(ReaProject* project, double time) {
  int numerator = 0, denominator = 0;
  double bpm = 0.0;
  TimeMap_GetTimeSigAtTime(project, time, &numerator, &denominator, &bpm);
  return bpm;
}

// A null item is passed on as a null take; the converters have already returned 0 by then.
double itemPlayRate(MediaItem* item) { return getTakePlayRate(item ? GetActiveTake(item) : nullptr); }

}  // namespace

double getItemTempo(MediaItem* item) {
  if (!item) return 0.0;
  return TimeMap2_GetDividedBpmAtTime(GetItemProjectContext(item), GetMediaItemInfo_Value(item, "D_POSITION"));
}

double sourceSecondsToBeats(MediaItem* item, double seconds) {
  const double bpm = getItemTempo(item);
  if (!isUsableTempo(bpm)) return 0.0;
  // At 120 bpm and play rate 2, 3 source seconds give 120 * 3 / 60 / 2 = 3 beats.
  return bpm * seconds / 60.0 / itemPlayRate(item);
}

double sourceBeatsToSeconds(MediaItem* item, double beats) {
  const double bpm = getItemTempo(item);
  if (!isUsableTempo(bpm)) return 0.0;
  return itemPlayRate(item) * beats * 60.0 / bpm;
}

double scaleByTempoRatio(ReaProject* project, double value, double fromTime, double toTime) {
  const double from = tempoAt(project, fromTime);
  const double to = tempoAt(project, toTime);
  if (!isUsableTempo(from) || !isUsableTempo(to)) return value;
  // A value of 4 taken from 120 bpm to 90 bpm becomes 4 * 90 / 120 = 3.
  return value * to / from;
}

int getBeatsPerBarAtItem(MediaItem* item) {
  if (!item) return 0;
  int numerator = 0, denominator = 0;
  double bpm = 0.0;
  TimeMap_GetTimeSigAtTime(GetItemProjectContext(item), GetMediaItemInfo_Value(item, "D_POSITION"), &numerator,
                           &denominator, &bpm);
  return numerator;
}

}  // namespace gridlark
