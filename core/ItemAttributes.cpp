/*
 * Reads and writes item attributes through REAPER's named values, in the project's seconds. The
 * snap functions combine position, length and snap offset. The timebase functions compare the
 * item's mode with its track's, both narrowed by timebaseFromValue first.
 */
#include "core/ItemAttributes.h"

#include <cmath>

namespace gridlark {

namespace {

constexpr int8_t kBeatsTimebase = 1;
constexpr int8_t kFollowTrack = -1;

int8_t trackTimebase(MediaTrack* track) {
  return timebaseFromValue(GetMediaTrackInfo_Value(track, "C_BEATATTACHMODE"));
}

}  // namespace

int8_t timebaseFromValue(double value) {
  // Converting such a value to an integer could be undefined, so it counts as 0.
  if (!std::isfinite(value) || std::fabs(value) > 1e9) return 0;
  // Keeps the low byte and reads it as signed: both 255 and -1 become -1.
  return static_cast<int8_t>(static_cast<uint8_t>(static_cast<long long>(value) & 0xFF));
}

double getItemPosition(MediaItem* item) { return GetMediaItemInfo_Value(item, "D_POSITION"); }

double getItemLength(MediaItem* item) { return GetMediaItemInfo_Value(item, "D_LENGTH"); }

double getItemSnapOffset(MediaItem* item) { return GetMediaItemInfo_Value(item, "D_SNAPOFFSET"); }

double getItemSnapPosition(MediaItem* item) { return getItemPosition(item) + getItemSnapOffset(item); }

double getItemLengthAfterSnapOffset(MediaItem* item) { return getItemLength(item) - getItemSnapOffset(item); }

void setItemPosition(MediaItem* item, double position) { SetMediaItemPosition(item, position, true); }

void setItemLength(MediaItem* item, double length) { SetMediaItemInfo_Value(item, "D_LENGTH", length); }

void setItemLengthAfterSnapOffset(MediaItem* item, double length) {
  // With a snap offset of 0.5, a length of 2 is written as 2.5.
  SetMediaItemInfo_Value(item, "D_LENGTH", getItemSnapOffset(item) + length);
}

bool hasBeatTimebase(MediaItem* item) {
  if (!item) return false;
  const int8_t mode = timebaseFromValue(GetMediaItemInfo_Value(item, "C_BEATATTACHMODE"));
  if (mode == kBeatsTimebase) return true;
  // Any other mode of the item's own decides without the track.
  if (mode != kFollowTrack) return false;
  MediaTrack* track = GetMediaItem_Track(item);
  if (!track) return false;
  const int8_t trackMode = trackTimebase(track);
  return trackMode == kBeatsTimebase || trackMode == kFollowTrack;
}

void setItemTimebase(MediaItem* item, int8_t mode) {
  if (!item) return;
  // REAPER reads this attribute through a pointer to char. Without a track the mode is written as
  // given.
  char value = static_cast<char>(mode);
  if (MediaTrack* track = GetMediaItem_Track(item)) {
    const int8_t trackMode = trackTimebase(track);
    if (mode == trackMode || (mode == kBeatsTimebase && trackMode == kFollowTrack)) value = kFollowTrack;
  }
  GetSetMediaItemInfo(item, "C_BEATATTACHMODE", &value);
}

}  // namespace gridlark
