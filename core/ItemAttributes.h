// Reading and writing an item's position, length, snap offset and timebase.
#pragma once

#include <cstdint>

#include "platform/reaper/ReaperApi.h"

namespace gridlark {

double getItemPosition(MediaItem* item);
double getItemLength(MediaItem* item);
double getItemSnapOffset(MediaItem* item);
// D_POSITION + D_SNAPOFFSET.
double getItemSnapPosition(MediaItem* item);
// D_LENGTH - D_SNAPOFFSET.
double getItemLengthAfterSnapOffset(MediaItem* item);

void setItemPosition(MediaItem* item, double position);
void setItemLength(MediaItem* item, double length);
// D_LENGTH := D_SNAPOFFSET + length.
void setItemLengthAfterSnapOffset(MediaItem* item, double length);

// The item's C_BEATATTACHMODE is 1 (beats), or -1 (follow the track) while
// the track's is 1 or -1 (the project's default, which counts as beats).
bool hasBeatTimebase(MediaItem* item);
// Writes the item's C_BEATATTACHMODE; writes -1 (follow the track) when the
// mode is what the track already gives: the track's own mode, or beats (1)
// on a track that follows the project (-1).
void setItemTimebase(MediaItem* item, int8_t mode);

// A C_BEATATTACHMODE value read as a double, narrowed to a signed 8-bit value.
int8_t timebaseFromValue(double value);

}  // namespace gridlark
