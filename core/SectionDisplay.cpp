/*
 * Turns a take's section start, its length and their limits into integers for display, choosing
 * beats or milliseconds by the item's timebase in two helpers that the public functions share.
 */
#include "core/SectionDisplay.h"

#include <climits>
#include <cmath>

#include "core/ItemAttributes.h"
#include "core/ItemTempo.h"
#include "core/ReaperSources.h"

namespace gridlark {

namespace {

int roundHalfAwayFromZero(double value) {
  if (!std::isfinite(value)) return 0;
  const double rounded = std::round(value);
  // Compared as doubles before the cast, since casting a value outside the int range is undefined;
  // a value too large stays at INT_MAX.
  if (rounded <= INT_MIN) return INT_MIN;
  if (rounded >= INT_MAX) return INT_MAX;
  return static_cast<int>(rounded);
}

int lengthDisplayValue(MediaItem* item, double seconds) {
  return roundHalfAwayFromZero(hasBeatTimebase(item) ? sourceSecondsToBeats(item, seconds) : seconds * 1000.0);
}

int startDisplayValue(MediaItem* item, double offset) {
  // The added 1 makes offset 0 show as beat 1, and 2.4 beats as 3 (3.4 rounded); milliseconds
  // count from 0.
  return roundHalfAwayFromZero(hasBeatTimebase(item) ? 1.0 + sourceSecondsToBeats(item, offset) : offset * 1000.0);
}

}  // namespace

int getSectionLengthDisplayValue(MediaItem* item) {
  return item ? lengthDisplayValue(item, getItemSourceLength(item, false)) : 0;
}

int getSectionLengthMaxDisplayValue(MediaItem* item) {
  return item ? lengthDisplayValue(item, getItemSourceLength(item, true)) : 0;
}

int getSectionStartDisplayValue(MediaItem* item) {
  return item ? startDisplayValue(item, getSectionStartOffset(getItemSource(item))) : 0;
}

int getSectionStartMinDisplayValue(MediaItem* item) { return item ? startDisplayValue(item, 0.0) : 0; }

int getSectionStartMaxDisplayValue(MediaItem* item) {
  return item ? startDisplayValue(item, getItemSourceLength(item, true)) : 0;
}

}  // namespace gridlark
