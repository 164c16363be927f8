// Small questions and edits about items, takes and sources.
#include <cstring>

#include "core/Gridlark.h"
#include "core/ReaperSources.h"
#include "core/Slot.h"

namespace gridlark {

// isMidiSource looks through a section wrapper, so a MIDI take with a loop section still counts.
bool Gridlark::isMidiTake(MediaItem_Take* take) { return take && isMidiSource(GetMediaItemTake_Source(take)); }

// The item is validated first, so a stale pointer does not reach GetActiveTake.
bool Gridlark::isMidiItem(MediaItem* item) { return isValidItem(item) && isMidiTake(GetActiveTake(item)); }

// Compares the type of the source as given: unlike isMidiSource, it does not unwrap a section
// first.
bool Gridlark::isInMemoryWaveSource(PCM_source* source) {
  const char* type = source ? source->GetType() : nullptr;
  return type && std::strcmp(type, "IN_MEMORY_WAVE") == 0;
}

double Gridlark::getRemainingSourceDuration(MediaItem_Take* take, bool fromStartOffset) {
  if (!fromStartOffset) return getTakeSourceDuration(take, false);
  // Dividing by the play rate turns source time into project time: 10 s of source with offset 4
  // and rate 2 leave 3 s.
  return (getTakeSourceLength(take, false) - getTakeStartOffset(take)) / getTakePlayRate(take);
}

void Gridlark::deleteItem(MediaItem* item) {
  if (!isValidItem(item)) return;
  if (MediaTrack* track = GetMediaItem_Track(item)) DeleteTrackMediaItem(track, item);
  UpdateArrange();
}

void Gridlark::prepareItemTrack(MediaItem* item) {
  if (isValidItem(item)) prepareGroupTrack(GetMediaItem_Track(item));
}

void Gridlark::setSlotItemLooped(Slot* slot) {
  if (MediaItem* item = slot ? slot->getItem() : nullptr) SetMediaItemInfo_Value(item, "B_LOOPSRC", 1.0);
}

}  // namespace gridlark
