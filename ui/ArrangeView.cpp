// Bringing the arrangement back after clips were opened for editing: the
// edited clips go back to rest, and the zoom and track heights return to
// what they were before the first clip was opened.
#include "core/Gridlark.h"
#include "core/Slot.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

constexpr int kForceZoom = 1;
constexpr int kCenterOnDefault = -1;

}  // namespace

void Gridlark::restoreArrangeView() {
  if (isMidiOverdubActive()) return;
  forEachSlot([this](Slot* slot) {
    if (slot->isItemAtRest()) return;
    // A clip still playing keeps playing; only its editing ends.
    if (!slot->isOn() || !slot->isEditing()) stopSlot(slot);
    slot->setEditing(false);
  });
  if (!trackHeightSnapshot.hasZoom()) return;
  ReaProject* project = getProject();
  for (const auto& [track, height] : trackHeightSnapshot.getHeights()) {
    if (!ValidatePtr2(project, track, "MediaTrack*")) continue;
    int value = height;
    GetSetMediaTrackInfo(track, "I_HEIGHTOVERRIDE", &value);
  }
  TrackList_AdjustWindows(false);
  adjustZoom(trackHeightSnapshot.getZoom(), kForceZoom, true, kCenterOnDefault);
  UpdateArrange();
  UpdateTimeline();
  trackHeightSnapshot.reset();
}

}  // namespace gridlark
