/*
 * Finds the track for a slot, opening a menu only when the slot has no group or its group has no
 * track.
 */
#include "ui/GroupTrackRequest.h"

#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Slot.h"
#include "kit/IControl.h"
#include "ui/TrackChooser.h"

namespace gridlark {

MediaTrack* ensureGroupTrackForSlot(Gridlark* owner, Slot* slot, IControl& button) {
  Group* group = slot ? slot->getGroup() : nullptr;
  if (group) {
    if (MediaTrack* track = group->getTrack()) return track;
  }
  return promptForTrack(owner, button);
}

MediaTrack* promptForTrack(Gridlark* owner, IControl& button) {
  owner->setStatusMessage("Please choose a track!");
  MediaTrack* chosen = showTrackChooserMenu(owner->getProject(), button.GetGUI(), button.GetRECT(), false);
  // Runs whatever the menu returned, so the hint does not outlast a dismissed menu.
  owner->clearStatusMessage();
  return chosen;
}

}  // namespace gridlark
