// Parked items laid out in free-mode lanes of their track, so that the items
// of a column stay apart in the arrange view while they wait at position 0.
#include <algorithm>
#include <utility>
#include <vector>

#include "core/Gridlark.h"
#include "core/ItemAttributes.h"
#include "core/Slot.h"

namespace gridlark {

namespace {

// Pixels kept free between lanes.
constexpr float kLaneGapPixels = 11.0f;

}  // namespace

// Lane i of n: tops spread so that the gaps add up to the track height.
// A track without height (hidden, or collapsed) gets no gaps.
// On a track in fixed lanes F_FREEMODE_Y is the item's lane: the user's
// comping, which stays as it is.
void Gridlark::setItemLane(MediaItem* item, int index, int count) {
  if (!isValidItem(item) || count <= 0 || index < 0 || index >= count) return;
  MediaTrack* track = GetMediaItem_Track(item);
  if (isFixedLaneTrack(track)) return;
  const double trackHeight = GetMediaTrackInfo_Value(track, "I_WNDH");
  const float gap = trackHeight > 0.0 ? kLaneGapPixels / static_cast<float>(trackHeight) : 0.0f;
  const double spreadGap = index > 0 ? static_cast<double>(index) / (count - 1) * gap : 0.0;
  const double top = static_cast<double>(index) / count + spreadGap;
  const double height = std::max(0.0, 1.0 / count - gap);
  SetMediaItemInfo_Value(item, "F_FREEMODE_Y", top);
  SetMediaItemInfo_Value(item, "F_FREEMODE_H", height);
}

void Gridlark::spreadSlotItemsOverLanes() {
  std::vector<std::pair<MediaTrack*, std::vector<MediaItem*>>> tracks;
  forEachSlot([&tracks](Slot* slot) {
    if (!slot->isItemParked()) return;
    MediaItem* item = slot->getItem();
    MediaTrack* track = GetMediaItem_Track(item);
    auto entry = std::find_if(tracks.begin(), tracks.end(), [track](const auto& e) { return e.first == track; });
    if (entry == tracks.end()) entry = tracks.insert(tracks.end(), {track, {}});
    if (std::find(entry->second.begin(), entry->second.end(), item) == entry->second.end()) {
      entry->second.push_back(item);
    }
  });
  for (const auto& [track, items] : tracks) {
    const int count = static_cast<int>(items.size());
    for (int i = 0; i < count; ++i) setItemLane(items[static_cast<size_t>(i)], i, count);
  }
  UpdateArrange();
}

void Gridlark::spreadOverlappingItemsOverLanes(MediaItem* item) {
  if (!isValidItem(item)) return;
  MediaTrack* track = GetMediaItem_Track(item);
  const double start = getItemPosition(item);
  const double end = start + getItemLength(item);
  std::vector<MediaItem*> overlapping;
  const int total = CountTrackMediaItems(track);
  for (int i = 0; i < total; ++i) {
    MediaItem* other = GetTrackMediaItem(track, i);
    if (!other) continue;
    const double otherStart = getItemPosition(other);
    const double otherEnd = otherStart + getItemLength(other);
    const bool startsInside = otherStart >= start && otherStart <= end;
    const bool endsInside = otherEnd >= start && otherEnd <= end;
    const bool covers = otherStart < start && otherEnd > end;
    if (startsInside || endsInside || covers) overlapping.push_back(other);
  }
  const int count = static_cast<int>(overlapping.size());
  for (int i = 0; i < count; ++i) setItemLane(overlapping[static_cast<size_t>(i)], i, count);
  UpdateArrange();
}

}  // namespace gridlark
