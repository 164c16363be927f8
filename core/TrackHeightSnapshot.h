// The arrange view as it was before clips were opened for editing: the
// horizontal zoom and the first height override of every track an item was
// opened on, so that the view can be put back.
#pragma once

#include <map>

#include "platform/reaper/ReaperTypes.h"

namespace gridlark {

class Slot;

class TrackHeightSnapshot {
 public:
  static constexpr double kNoZoom = -1.0;

  // The first zoom remembered stays until the snapshot is reset.
  void rememberZoom(double zoom);
  // The current height override of the track of the slot's item; a track
  // already remembered keeps its first height.
  void rememberTrackHeight(Slot* slot);
  void rememberTrackHeight(MediaTrack* track);
  bool hasZoom() const { return zoom != kNoZoom; }
  double getZoom() const { return zoom; }
  const std::map<MediaTrack*, int>& getHeights() const { return heights; }
  void reset();

 private:
  std::map<MediaTrack*, int> heights;
  double zoom = kNoZoom;
};

}  // namespace gridlark
