/*
 * Keeps the first value it is given for the zoom and for each track; later calls change nothing
 * until a reset.
 */
#include "core/TrackHeightSnapshot.h"

#include "core/Slot.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

void TrackHeightSnapshot::rememberZoom(double value) {
  if (!hasZoom()) zoom = value;
}

void TrackHeightSnapshot::rememberTrackHeight(Slot* slot) {
  MediaItem* item = slot ? slot->getItem() : nullptr;
  if (item) rememberTrackHeight(GetMediaItem_Track(item));
}

void TrackHeightSnapshot::rememberTrackHeight(MediaTrack* track) {
  // Checked before REAPER is asked, so a height changed since the first call cannot replace the
  // remembered one.
  if (!track || heights.count(track)) return;
  heights[track] = static_cast<int>(GetMediaTrackInfo_Value(track, "I_HEIGHTOVERRIDE"));
}

void TrackHeightSnapshot::reset() {
  heights.clear();
  zoom = kNoZoom;
}

}  // namespace gridlark
