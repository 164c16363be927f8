// A take's source section as the section parameters and menus show it:
// beats for an item with beat timebase (a start counts beats from 1), else
// milliseconds. Every value is rounded to the nearest integer, halves away
// from zero; a null item gives 0.
#pragma once

#include "platform/reaper/ReaperApi.h"

namespace gridlark {

// The active take's source length, not unwrapped.
int getSectionLengthDisplayValue(MediaItem* item);
// The whole (unwrapped) source as a length.
int getSectionLengthMaxDisplayValue(MediaItem* item);
// The section's start in its parent; 0 (shown as 1 beat or 0 ms) for a source that is no section.
int getSectionStartDisplayValue(MediaItem* item);
// The display value of a start at offset 0.
int getSectionStartMinDisplayValue(MediaItem* item);
// The display value of a start at the end of the whole (unwrapped) source.
int getSectionStartMaxDisplayValue(MediaItem* item);

}  // namespace gridlark
