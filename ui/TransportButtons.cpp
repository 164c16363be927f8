/*
 * Decides what a click on a slot, scene or group button starts or stops. Each button holds a
 * shared model and reads its slot, scene or group at the click, doing nothing when there is none.
 * Whether an item already playing is stopped or triggered again depends on the exclusive setting,
 * and the plug-in carries out the action.
 */
#include "ui/TransportButtons.h"

#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Scene.h"
#include "core/Slot.h"
#include "core/SlotState.h"
#include "ui/GroupTrackRequest.h"
#include "ui/Palette.h"
#include "ui/ViewModels.h"

namespace gridlark {

namespace {

IRect transportButtonRect(const Gridlark* owner, int x, int y) {
  return IRect(x, y, x + owner->getTransportButtonWidth(), y + owner->getRowHeight());
}

}  // namespace

// ------------------------------------------------------------------ slot

SlotTransportButton::SlotTransportButton(Gridlark* owner, std::shared_ptr<SlotModel> model, int x, int y)
    : PanelHoverButton(owner, transportButtonRect(owner, x, y), DARK_GRAY),
      TransportButtonDecorator(this, owner->GetGUI(), this),
      model(std::move(model)) {}

void SlotTransportButton::onClick() {
  Slot* slot = model->slot;
  if (!slot) return;
  const SlotState state = slot->computeState();
  // A slot that is about to stop counts as at rest, so a click on it can start it again.
  const bool atRestOrStopping =
      state == SlotState::STOPPED || state == SlotState::ALMOST_STOPPING || state == SlotState::ENDED_BEFORE_STOP;
  if (atRestOrStopping) {
    if (slot->isFilled()) {
      // A one-shot about to stop in a non-exclusive group is stopped at
      // once; everything else (re)starts.
      if (state == SlotState::ALMOST_STOPPING && !slot->isItemLooped() &&
          !owner->isGroupActuallyExclusive(slot->getGroup())) {
        owner->untriggerSlotAndUpdateParam(slot);
      } else {
        owner->triggerSlotAndUpdateParam(slot);
      }
    } else if (MediaTrack* track = findTrackForRecording(slot)) {
      owner->recordSlotAndUpdateParam(slot, track);
    }
    return;
  }
  // Tested before exclusivity, so a click on a recording slot ends the recording in either kind of
  // group, through the record parameter.
  if (slot->isRecordingStarted()) {
    owner->untriggerSlotAndUpdateRecordParam(slot);
  } else if (owner->isGroupActuallyExclusive(slot->getGroup())) {
    // In an exclusive group a click on a playing slot triggers it again; elsewhere it stops the
    // slot.
    owner->triggerSlotAndUpdateParam(slot);
  } else {
    owner->untriggerSlotAndUpdateParam(slot);
  }
}

// Tries the group's own track, then the one findRecordTrack gives, and only then
// ensureGroupTrackForSlot, so that the last step is skipped when a track is already known. A slot
// without a group starts at the second step.
MediaTrack* SlotTransportButton::findTrackForRecording(Slot* slot) {
  Group* group = slot->getGroup();
  if (MediaTrack* track = group ? group->getTrack() : nullptr) return track;
  if (MediaTrack* armed = owner->findRecordTrack()) return armed;
  return ensureGroupTrackForSlot(owner, slot, *this);
}

void SlotTransportButton::OnMouseWheel(int, int, const IMouseMod&, int notches) {
  // The sign is turned: three notches of the wheel scroll by -3.
  owner->scrollVertically(-notches);
}

// ----------------------------------------------------------------- scene

SceneTransportButton::SceneTransportButton(Gridlark* owner, std::shared_ptr<SceneModel> model, int x, int y)
    : PanelHoverButton(owner, transportButtonRect(owner, x, y), DARK_GRAY),
      TransportButtonDecorator(this, owner->GetGUI(), this),
      model(std::move(model)) {}

void SceneTransportButton::onClick() {
  Scene* scene = model->scene;
  if (!scene) return;
  // With exclusive groups by default, a triggered scene is triggered again.
  if (!scene->isTriggered() || owner->isDefaultExclusive()) {
    owner->triggerSceneAndUpdateParam(scene);
  } else {
    owner->untriggerSceneAndUpdateParam(scene);
  }
}

void SceneTransportButton::OnMouseWheel(int, int, const IMouseMod&, int notches) {
  owner->scrollVertically(-notches);
}

// ----------------------------------------------------------------- group

GroupTransportButton::GroupTransportButton(Gridlark* owner, std::shared_ptr<GroupModel> model, int x, int y)
    : PanelHoverButton(owner, transportButtonRect(owner, x, y), BLUE),
      TransportButtonDecorator(this, owner->GetGUI(), this),
      model(std::move(model)) {}

void GroupTransportButton::onClick() {
  Group* group = model->group;
  if (!group) return;
  // The scene group has its own call, which takes no group; the other groups are passed on to be
  // stopped one at a time.
  if (group->isSceneGroup()) {
    owner->untriggerSceneGroup();
  } else {
    owner->untriggerGroupAndUpdateParam(group);
  }
}

}  // namespace gridlark
