// Calls of the parameter dispatch, the actions and the host hooks into parts
// of the plug-in that are not here yet: the window modes. Each keeps
// its final signature; the window calls handle the floating FX window only,
// and the others do the least that keeps the parameters truthful. Each goes
// when its own part's definition arrives.
#include "core/GlobalParameters.h"
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/RecordingSession.h"
#include "core/Slot.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

// TrackFX_Show flags.
constexpr int kHideChain = 0;
constexpr int kHideFloating = 2;
constexpr int kShowFloating = 3;

}  // namespace

int Gridlark::getGuiWindowMode() {
  const vessaloft::FxLocation location = getFxLocation();
  if (!location.isEmpty() && TrackFX_GetOpen(location.getTrack(), location.getReaperFxIndex())) return 1;
  return dockWindow ? 2 : 0;
}

void Gridlark::showGui() {
  const vessaloft::FxLocation location = getFxLocation();
  if (!location.isEmpty()) TrackFX_Show(location.getTrack(), location.getReaperFxIndex(), kShowFloating);
}

void Gridlark::hideGui() {
  if (getGuiWindowMode() == 1) hideOwnFxWindows();
}

void Gridlark::hideOwnFxWindows() {
  const vessaloft::FxLocation location = getFxLocation();
  if (location.isEmpty()) return;
  TrackFX_Show(location.getTrack(), location.getReaperFxIndex(), kHideChain);
  TrackFX_Show(location.getTrack(), location.getReaperFxIndex(), kHideFloating);
}

void Gridlark::openDockedWindow() {}

void Gridlark::toggleFullScreen() {}

}  // namespace gridlark
