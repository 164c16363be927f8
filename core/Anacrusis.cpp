#include "core/Anacrusis.h"

#include <climits>
#include <cmath>

#include "core/ItemTempo.h"
#include "core/ReaperSources.h"

namespace gridlark {

namespace {

MediaItem_Take* activeTake(MediaItem* item) { return item ? GetActiveTake(item) : nullptr; }

int floorToInt(double value) {
  if (!std::isfinite(value)) return 0;
  const double down = std::floor(value);
  if (down <= INT_MIN) return INT_MIN;
  if (down >= INT_MAX) return INT_MAX;
  return static_cast<int>(down);
}

}  // namespace

double getTakeAnacrusisSourceLength(MediaItem_Take* take, double startOffset) {
  // A take that starts at the source's start has no lead-in, however long
  // its source: nothing to ask REAPER.
  if (startOffset == 0.0) return 0.0;
  const double length = getTakeSourceLength(take, false);
  const double offset = wrapIntoLength(startOffset, length);
  return offset == 0.0 ? 0.0 : length - offset;
}

double getItemAnacrusisSourceLength(MediaItem* item, double startOffset) {
  return getTakeAnacrusisSourceLength(activeTake(item), startOffset);
}

double getAnacrusisLength(MediaItem_Take* take, double startOffset) {
  const double sourceLength = getTakeAnacrusisSourceLength(take, startOffset);
  return sourceLength == 0.0 ? 0.0 : sourceLength / getTakePlayRate(take);
}

double getItemAnacrusisLength(MediaItem* item, double startOffset) {
  return getAnacrusisLength(activeTake(item), startOffset);
}

double getAnacrusisBeats(MediaItem* item, double startOffset) {
  return sourceSecondsToBeats(item, getItemAnacrusisSourceLength(item, startOffset));
}

int getAnacrusisWholeBeats(MediaItem* item, double startOffset) {
  return floorToInt(getAnacrusisBeats(item, startOffset));
}

bool itemHasValidAnacrusis(MediaItem* item) {
  MediaItem_Take* take = activeTake(item);
  const double sourceLength = getTakeAnacrusisSourceLength(take, getTakeStartOffset(take));
  // Without a lead-in there are no beats to count: the tempo is not asked.
  const int beats = sourceLength == 0.0 ? 0 : floorToInt(sourceSecondsToBeats(item, sourceLength));
  return beats >= 0 && beats < getBeatsPerBarAtItem(item);
}

double setAnacrusisBeats(MediaItem* item, int beats) {
  return setAnacrusisSourceLength(item, sourceBeatsToSeconds(item, beats));
}

double setAnacrusisSourceLength(MediaItem* item, double sourceLength) {
  MediaItem_Take* take = activeTake(item);
  if (!take) return 0.0;
  const double length = getTakeSourceLength(take, false);
  const double offset = sourceLength == 0.0 ? 0.0 : wrapIntoLength(length - sourceLength, length);
  SetMediaItemTakeInfo_Value(take, "D_STARTOFFS", offset);
  return offset;
}

}  // namespace gridlark
