// Starting one slot: trigger, start (now or when the transport starts),
// start of the item at its quantised time with the offset modes, retrigger,
// and restarting the slots that were on.
#include <algorithm>
#include <cmath>

#include "core/Anacrusis.h"
#include "core/BeatGrid.h"
#include "core/GlobalParameters.h"
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/ItemAttributes.h"
#include "core/ItemTempo.h"
#include "core/ReaperSources.h"
#include "core/Slot.h"
#include "kit/PluginLock.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

constexpr int kReset = 1;
constexpr int kContinue = 2;
constexpr int kRelativeGate = 3;
constexpr int kAbsoluteGate = 4;

double fullBeatsAt(ReaProject* project, double time) { return TimeMap2_timeToBeats(project, time, nullptr, nullptr, nullptr, nullptr); }

bool isWholeNumber(double value) { return std::isfinite(value) && std::abs(value - std::round(value)) < 1e-9; }

}  // namespace

void Gridlark::triggerSlot(Slot* slot, bool keepItemSettings) {
  if (!slot) return;
  triggerSlot(slot, GetPlayPosition2Ex(getProject()), keepItemSettings);
}

void Gridlark::triggerSlot(Slot* slot, double playPosition, bool keepItemSettings) {
  if (!slot) return;
  PluginLockGuard guard(GetLock());
  MediaItem* item = slot->getItem();
  // The main thread looks for the item that vanished: neither filled nor
  // empty until then, the slot neither starts nor records.
  if (!item && slot->isWaitingForItem()) return;
  const int triggerAction = getTriggerAction();
  if (slot->isFilled()) {
    if (triggerAction != TriggerActionChoice::RecordPlayStop || sceneTriggerInProgress) {
      startSlot(slot, item, playPosition, keepItemSettings);
      return;
    }
    // Re-recording: the old clip stays in the slot until the new recording
    // begins, which deletes it; a refused request leaves it as it was.
    recordSlot(slot, nullptr);
    return;
  }
  if (triggerAction != TriggerActionChoice::PlayStop && !sceneTriggerInProgress) recordSlot(slot, nullptr);
}

void Gridlark::startSlot(Slot* slot, MediaItem* item, double playPosition, bool keepItemSettings) {
  if (midiOverdubActive) return;
  if (!item) {
    slot->getItem();
    return;
  }
  if (getTriggerAction() != TriggerActionChoice::RecordPlayStop && isGroupActuallyExclusive(slot->getGroup())) {
    untriggerOtherSlotsInColumn(slot);
  }
  if (GetPlayStateEx(getProject()) == 0) {
    postTransportStartForLaunch(slot, keepItemSettings);
    return;
  }
  const double itemPosition = getItemPosition(item);
  const double itemEnd = itemPosition + getItemLength(item);
  const bool itemSounds = playPosition < itemEnd;
  if (slot->isStopPending() && itemSounds) {
    if (slot->isItemLooped()) {
      // The loop plays on: the item gets its length back before it falls silent.
      slot->setStopTime(-1.0);
      slot->setStopOvershoot(0.0);
      movePendingToLooping(slot);
      int measure = 0;
      TimeMap2_timeToBeats(getProject(), playPosition, &measure, nullptr, nullptr, nullptr);
      extendLoopingItem(slot, measure);
    } else {
      retriggerSlot(slot, playPosition, itemPosition);
    }
  } else if (itemPosition > playPosition && slot->isOn()) {
    // Its start is already scheduled.
  } else if (playPosition > itemEnd || GetMediaItemInfo_Value(item, "B_MUTE") != 0.0 || !slot->isOn()) {
    startSlotItemQuantised(slot, playPosition, keepItemSettings);
    if (!slotsResumedThisRun) resumeTriggeredSlots(playPosition, slot);
  } else {
    retriggerSlot(slot, playPosition, itemPosition);
  }
  redrawSlotNow(slot);
  sendSlotFeedback(slot, false);
}

void Gridlark::postTransportStartForLaunch(Slot* slot, bool keepItemSettings) {
  if (!slotAwaitingTransportStart) {
    slotAwaitingTransportStart = slot;
    postTransportStartTask([this, slot, keepItemSettings] {
      PluginLockGuard guard(GetLock());
      if (!isSlotInGrid(slot)) return;
      const double start = prepareTransportStartPosition();
      startSlotItem(slot, start, quantisedStartTime(slot, start), keepItemSettings);
      resumeTriggeredSlots(GetCursorPositionEx(getProject()), slot);
      CSurf_OnPlay();
      noteTransportStartMade();
    });
    return;
  }
  // The first launch's task moves the edit cursor before this one runs.
  postTransportStartTask([this, slot, keepItemSettings] {
    PluginLockGuard guard(GetLock());
    if (!isSlotInGrid(slot)) return;
    const double cursor = GetCursorPositionEx(getProject());
    startSlotItem(slot, cursor, quantisedStartTime(slot, cursor), keepItemSettings);
    sendSlotFeedback(slot, false);
  });
}

void Gridlark::startSlotItemQuantised(Slot* slot, double playPosition, bool keepItemSettings) {
  startSlotItem(slot, playPosition, quantisedStartTime(slot, playPosition), keepItemSettings);
}

void Gridlark::startSlotItem(Slot* slot, double playPosition, double startTime, bool keepItemSettings) {
  MediaItem* item = slot->getItem();
  MediaItem_Take* take = item ? GetActiveTake(item) : nullptr;
  if (!take) return;
  ReaProject* project = getProject();
  const int mode = getEffectiveOffsetMode(slot);
  const bool parked = mode == kRelativeGate && slot->isItemParked();

  slot->setUnparked(true);
  slot->setOn(true);
  slot->setWasOn(true);
  slot->setStopTime(-1.0);
  slot->setStopOvershoot(0.0);

  // The take is read once; what this changes of it is read back.
  TakePass pass = TakePass::of(take);
  double rate = pass.playRate;
  const double oldPosition = getItemPosition(item);
  if (!keepItemSettings) {
    // Audio follows the tempo at its new place; MIDI follows it by itself.
    if (hasBeatTimebase(item) && !isMidiItemSource(item)) {
      rate = scaleByTempoRatio(project, rate, oldPosition, startTime);
      SetMediaItemTakeInfo_Value(take, "D_PLAYRATE", rate);
      pass.playRate = getTakePlayRate(take);
    }
    if (!itemHasValidAnacrusis(item, pass)) {
      slot->clearAnacrusis();
      pass.startOffset = getTakeStartOffset(take);
    }
  }

  const double anacrusis = getAnacrusisLength(pass, slot->initialOffsetOr(pass.startOffset));
  double position = startTime;
  double leadInPassed = 0.0;
  if (anacrusis != 0.0 && mode != kAbsoluteGate && !(mode == kRelativeGate && !parked)) {
    position = std::max(playPosition, startTime - anacrusis);
    leadInPassed = (position - (startTime - anacrusis)) * rate;
  }
  ::gridlark::setItemPosition(item, position);
  SetMediaItemInfo_Value(item, "B_MUTE", 0.0);

  if (!keepItemSettings) {
    const double onePass = pass.duration();
    ::gridlark::setItemLength(item, onePass);
    if (mode == kContinue) {
      slot->applyNextStartOffset(leadInPassed);
    } else if (mode == kReset || (mode == kRelativeGate && parked)) {
      slot->resetStartOffset(leadInPassed);
    } else {
      const double marker = getTempoMarkerTimeAtOrBefore(project, startTime);
      const double offset = mode == kRelativeGate && marker < oldPosition
                                ? (position - oldPosition) * rate + pass.startOffset
                                : (position - marker) * rate;
      slot->setStartOffset(wrapIntoLength(offset, onePass * rate));
    }
  }

  if (playPosition >= startTime) {
    if (slot->isItemLooped()) {
      movePendingToLooping(slot);
    } else {
      slot->setStopPending(true);
      moveLoopingToPending(slot);
    }
  } else {
    moveLoopingToPending(slot);
  }

  slot->notePlacement();
  redrawSlotNow(slot);
  updateSlotParamsAt(slot, playPosition);
  postToMainThread([this, item] {
    if (isValidItem(item)) spreadOverlappingItemsOverLanes(item);
  });
}

void Gridlark::resumeTriggeredSlots(double position, Slot* except) {
  slotsResumedThisRun = true;
  // Plain loops: this may run on the audio thread.
  for (auto& row : slots) {
    for (Slot* slot : row) {
      if (!slot || slot == except || !slot->getWasOn() || slot->isEditing() || !slot->getItem()) continue;
      startSlotItemQuantised(slot, position, false);
    }
  }
}

void Gridlark::retriggerSlot(Slot* slot, double playPosition, double itemPosition) {
  MediaItem* item = slot->getItem();
  MediaItem_Take* take = item ? GetActiveTake(item) : nullptr;
  if (!take) return;
  ReaProject* project = getProject();
  const double start = quantisedStartTime(slot, playPosition);
  if (slot->isItemLooped()) {
    // On a loop boundary the clip restarts by itself. A one-shot always
    // restarts: its item would not play its source again.
    const double passEnd = itemPosition + getTakeSourceDuration(take, false);
    const double startBeats = fullBeatsAt(project, start);
    const double itemBeats = fullBeatsAt(project, itemPosition);
    const double endBeats = fullBeatsAt(project, passEnd);
    if (endBeats != itemBeats && isWholeNumber((startBeats - itemBeats) / (endBeats - itemBeats))) return;
  }
  removeLoopingSlot(slot);
  if (start <= playPosition) {
    startSlotItem(slot, playPosition, start, false);
    return;
  }
  ::gridlark::setItemLength(item, start - itemPosition);
  slot->notePlacement();
  scheduleFollowUpItem(slot, item, itemPosition);
}

void Gridlark::scheduleFollowUpItem(Slot* slot, MediaItem* oldItem, double oldPosition) {
  postToMainThread([this, slot, oldItem, oldPosition] {
    PluginLockGuard guard(GetLock());
    if (!isSlotInGrid(slot) || !isValidItem(oldItem) || slot->getItem() != oldItem) return;
    MediaItem* followUp = duplicateItem(oldItem, true, 0.0, 1.0, 1);
    if (!isValidItem(followUp)) return;
    MediaItem_Take* oldTake = GetActiveTake(oldItem);
    MediaItem_Take* newTake = GetActiveTake(followUp);
    if (oldTake && newTake && !isMidiItemSource(oldItem) && hasBeatTimebase(oldItem)) {
      SetMediaItemTakeInfo_Value(newTake, "D_PLAYRATE",
                                 scaleByTempoRatio(getProject(), getTakePlayRate(oldTake), oldPosition, 0.0));
    }
    slot->setItem(followUp);
    const double playPosition = getPlayPosition();
    startSlotItem(slot, playPosition, quantisedStartTime(slot, playPosition), false);
    // The old item plays up to the cut and goes later; in write mode it stays
    // in the arrangement. Only an item that was replaced is ever deleted.
    if (!writeModeIsEnabled) itemsToDelete[oldItem] = slot;
  });
}

bool Gridlark::isSlotInGrid(const Slot* slot) const {
  if (!slot) return false;
  for (const auto& row : slots) {
    if (std::find(row.begin(), row.end(), slot) != row.end()) return true;
  }
  return false;
}

}  // namespace gridlark
