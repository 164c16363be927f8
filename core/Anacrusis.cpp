/*
 * Works out an item's lead-in: the stretch of source from the take's wrapped start offset to the
 * source's end. Every reading starts from that length in source seconds; dividing by the play rate
 * gives its played length, and sourceSecondsToBeats its beats. The setters go the other way and
 * write the take's start offset. The TakePass overloads take source length and play rate from the
 * pass instead of asking for them again.
 */
#include "core/Anacrusis.h"

#include <climits>
#include <cmath>

#include "core/ItemTempo.h"
#include "core/ReaperSources.h"

namespace gridlark {

namespace {

MediaItem_Take* activeTake(MediaItem* item) { return item ? GetActiveTake(item) : nullptr; }

// Casting a double outside int's range is undefined, hence the clamping; NaN and both infinities
// give 0.
int floorToInt(double value) {
  if (!std::isfinite(value)) return 0;
  const double down = std::floor(value);
  if (down <= INT_MIN) return INT_MIN;
  if (down >= INT_MAX) return INT_MAX;
  return static_cast<int>(down);
}

// An offset of 6 in a source of 8 seconds leaves a lead-in of 2. A wrapped offset of 0 means none,
// not a whole source length.
double anacrusisWithin(double sourceLength, double startOffset) {
  const double offset = wrapIntoLength(startOffset, sourceLength);
  return offset == 0.0 ? 0.0 : sourceLength - offset;
}

}  // namespace

double getTakeAnacrusisSourceLength(MediaItem_Take* take, double startOffset) {
  // A take that starts at the source's start has no lead-in, however long
  // its source: nothing to ask REAPER.
  if (startOffset == 0.0) return 0.0;
  return anacrusisWithin(getTakeSourceLength(take, false), startOffset);
}

double getAnacrusisSourceLength(const TakePass& pass, double startOffset) {
  return startOffset == 0.0 ? 0.0 : anacrusisWithin(pass.sourceLength, startOffset);
}

double getItemAnacrusisSourceLength(MediaItem* item, double startOffset) {
  return getTakeAnacrusisSourceLength(activeTake(item), startOffset);
}

double getAnacrusisLength(MediaItem_Take* take, double startOffset) {
  const double sourceLength = getTakeAnacrusisSourceLength(take, startOffset);
  return sourceLength == 0.0 ? 0.0 : sourceLength / getTakePlayRate(take);
}

double getAnacrusisLength(const TakePass& pass, double startOffset) {
  return getAnacrusisSourceLength(pass, startOffset) / pass.playRate;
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

namespace {

bool isValidLeadIn(MediaItem* item, double sourceLength) {
  // No lead-in is shorter than any bar (a bar holds at least one beat):
  // neither the tempo nor the time signature is asked.
  if (sourceLength == 0.0) return true;
  const int beats = floorToInt(sourceSecondsToBeats(item, sourceLength));
  return beats >= 0 && beats < getBeatsPerBarAtItem(item);
}

}  // namespace

bool itemHasValidAnacrusis(MediaItem* item) {
  MediaItem_Take* take = activeTake(item);
  return isValidLeadIn(item, getTakeAnacrusisSourceLength(take, getTakeStartOffset(take)));
}

bool itemHasValidAnacrusis(MediaItem* item, const TakePass& activeTake) {
  return isValidLeadIn(item, getAnacrusisSourceLength(activeTake, activeTake.startOffset));
}

double setAnacrusisBeats(MediaItem* item, int beats) {
  return setAnacrusisSourceLength(item, sourceBeatsToSeconds(item, beats));
}

// The inverse of anacrusisWithin: a lead-in of 2 seconds in a source of 8 stores offset 6. Returns
// the offset written, or 0 without writing when there is no active take, so 0 alone does not tell
// the two apart.
double setAnacrusisSourceLength(MediaItem* item, double sourceLength) {
  MediaItem_Take* take = activeTake(item);
  if (!take) return 0.0;
  const double length = getTakeSourceLength(take, false);
  const double offset = sourceLength == 0.0 ? 0.0 : wrapIntoLength(length - sourceLength, length);
  SetMediaItemTakeInfo_Value(take, "D_STARTOFFS", offset);
  return offset;
}

}  // namespace gridlark
