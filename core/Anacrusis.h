// The anacrusis (lead-in) of a take: the part of its source after the start
// offset, played before the quantised start; after it the source wraps to
// its beginning.
//
// The source is the take's own, never unwrapped. A start offset of exactly 0
// means no anacrusis (length 0), never a whole source. Offsets outside the
// source wrap into [0, source length), as the take plays them; an empty
// source has no anacrusis.
#pragma once

#include "core/ReaperSources.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

// Source length minus startOffset, source seconds.
double getTakeAnacrusisSourceLength(MediaItem_Take* take, double startOffset);
double getItemAnacrusisSourceLength(MediaItem* item, double startOffset);
// The same for a take already read.
double getAnacrusisSourceLength(const TakePass& pass, double startOffset);
// The same in project seconds (divided by the play rate).
double getAnacrusisLength(MediaItem_Take* take, double startOffset);
double getAnacrusisLength(const TakePass& pass, double startOffset);
double getItemAnacrusisLength(MediaItem* item, double startOffset);
// The same in beats at the item's tempo, and rounded down.
double getAnacrusisBeats(MediaItem* item, double startOffset);
int getAnacrusisWholeBeats(MediaItem* item, double startOffset);
// With the active take's own start offset: the whole beats of the anacrusis
// are at least 0 and fewer than the beats of a measure at the item.
bool itemHasValidAnacrusis(MediaItem* item);
// The same for the item's active take, already read.
bool itemHasValidAnacrusis(MediaItem* item, const TakePass& activeTake);

// Sets the active take's start offset so that the anacrusis lasts `beats`
// beats (0 beats: offset 0); returns the offset set.
double setAnacrusisBeats(MediaItem* item, int beats);
// Sets the active take's start offset so that the anacrusis lasts
// `sourceLength` source seconds (0: offset 0); returns the offset set.
double setAnacrusisSourceLength(MediaItem* item, double sourceLength);

}  // namespace gridlark
