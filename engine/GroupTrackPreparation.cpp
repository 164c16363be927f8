// What a track needs before its items play from slots: REAPER's performance
// flags, monitoring of items while recording, and free item positioning, so
// that the parked items of a column lie apart in lanes of their own. A track
// in fixed lanes holds the user's comping: it changes only with their word.
#include "core/Gridlark.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

// I_FREEMODE: 0 normal, 1 free item positioning, 2 fixed lanes.
constexpr double kFreeItemPositioning = 1.0;
constexpr double kFixedLanes = 2.0;

constexpr const char* kFixedLanesCaption = "Track with fixed lanes";
constexpr const char* kFixedLanesText =
    "This track shows its items in fixed lanes. Gridlark needs free item positioning on it, which changes which of "
    "its items play and how they show. Therefore, Gridlark will switch the track to free item positioning if you "
    "press OK.";

}  // namespace

bool Gridlark::isFixedLaneTrack(MediaTrack* track) {
  return track && GetMediaTrackInfo_Value(track, "I_FREEMODE") == kFixedLanes;
}

// Main thread: asked before a slot takes an item on the track.
bool Gridlark::confirmFreeItemPositioning(MediaTrack* track) {
  if (!isFixedLaneTrack(track)) return true;
  if (askUser(kFixedLanesText, kFixedLanesCaption, MB_OKCANCEL) != IDOK) return false;
  SetMediaTrackInfo_Value(track, "I_FREEMODE", kFreeItemPositioning);
  UpdateTimeline();
  return true;
}

void Gridlark::prepareGroupTrack(MediaTrack* track) {
  if (!track) return;
  const bool mediaBuffering = isMediaBufferingControlEnabled();
  const bool anticipativeFx = isAnticipativeFxControlEnabled();
  if (mediaBuffering || anticipativeFx) {
    int flags = (mediaBuffering ? 1 : 0) + (anticipativeFx ? 2 : 0);
    GetSetMediaTrackInfo(track, "I_PERFFLAGS", &flags);
  }
  useFreeItemPositioning(track);
  int recordMonitorItems = 1;
  GetSetMediaTrackInfo(track, "I_RECMONITEMS", &recordMonitorItems);
}

// Current REAPER takes I_FREEMODE, older versions only B_FREEMODE. REAPER
// asks for a timeline update after a change of the mode.
void Gridlark::useFreeItemPositioning(MediaTrack* track) {
  const double mode = GetMediaTrackInfo_Value(track, "I_FREEMODE");
  if (mode == kFreeItemPositioning || mode == kFixedLanes) return;
  if (!SetMediaTrackInfo_Value(track, "I_FREEMODE", kFreeItemPositioning)) {
    if (GetMediaTrackInfo_Value(track, "B_FREEMODE") != 0.0) return;
    SetMediaTrackInfo_Value(track, "B_FREEMODE", 1.0);
  }
  runInMainThread([] { UpdateTimeline(); });
}

}  // namespace gridlark
