// Stopping one slot: untrigger, stop at the quantised time, stop now, stop
// and park, the end of a recording; and the parameters and lists that follow
// a slot's state.
#include <algorithm>

#include "core/Anacrusis.h"
#include "core/BeatGrid.h"
#include "core/CellParameterBlock.h"
#include "core/GlobalParameters.h"
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/ItemAttributes.h"
#include "core/ParameterValues.h"
#include "core/Prefetch.h"
#include "core/ReaperSources.h"
#include "core/RecordingSession.h"
#include "core/SamplePrecision.h"
#include "core/Slot.h"
#include "kit/PluginLock.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

constexpr int kStopImmediately = 2;
constexpr int kStopNextBeat = 3;
constexpr int kStopNextMeasure = 4;
constexpr int kStopClipEnd = 5;
// Audio is cut this long after the stop, so that it does not click.
constexpr double kAudioStopOvershoot = 0.1;

}  // namespace

bool Gridlark::untriggerSlot(Slot* slot) {
  if (!slot || midiOverdubActive) return false;
  PluginLockGuard guard(GetLock());
  bool endedRecording = false;
  if (slot->isRecording()) {
    endedRecording = stopSlotRecording(slot, slot->getItem());
    // A recording finished at once has set the parameters itself, judged
    // where its clip starts (tempo detection seeks there): the play
    // position reported now may still be the one before the seek.
    if (!slot->isRecording()) return endedRecording;
  } else if (MediaItem* item = slot->getItem()) {
    stopSlotPlayback(slot, item);
  } else {
    sendSlotFeedback(slot, false);
  }
  updateSlotParams(slot);
  return endedRecording;
}

void Gridlark::stopSlotPlayback(Slot* slot, MediaItem* item) {
  if (!transportStopping) slot->setWasOn(false);
  // A slot that does not play has nothing to cut: what follows reads the
  // item only where it is needed.
  if (resetInProgress || transportStopping) {
    stopSlotForTransport(slot, item);
  } else if (isTransportRunning() && slot->isOn()) {
    stopPlayingSlot(slot, item);
  }
  if (isGuiWindowOpen()) redrawSlotNow(slot);
  sendSlotFeedback(slot, false);
}

void Gridlark::stopSlotForTransport(Slot* slot, MediaItem* item) {
  if (writeModeIsEnabled && slot->isOn()) {
    const double playPosition = getPlayPosition();
    const double itemStart = getItemPosition(item);
    if (playPosition > itemStart && playPosition <= itemStart + getItemLength(item)) {
      // The part played so far stays in the arrangement as a copy, made
      // before the slot's own item is parked.
      ::gridlark::setItemLength(item, playPosition - itemStart);
      postToMainThread([this, slot, item] {
        PluginLockGuard guard(GetLock());
        if (isValidItem(item)) duplicateItemForWriteMode(item);
        if (isSlotInGrid(slot)) stopSlot(slot);
      });
      return;
    }
  }
  stopSlot(slot);
}

void Gridlark::stopPlayingSlot(Slot* slot, MediaItem* item) {
  MediaItem_Take* take = GetActiveTake(item);
  if (!take || (slot->isStopPending() && slot->isItemLooped())) return;
  const double playPosition = getPlayPosition();
  const double itemStart = getItemPosition(item);
  const double itemEnd = itemStart + getItemLength(item);
  if (itemStart > playPosition) {
    stopSlot(slot);
    return;
  }
  if (playPosition > itemEnd) return;
  PCM_source* source = GetMediaItemTake_Source(take);
  const int mode = getEffectivePlayStopTime(slot);
  if (mode == kStopImmediately) {
    stopSlotNow(slot, playPosition, itemStart, source);
    return;
  }
  // The take is read once for all that follows: an exclusive column may stop
  // every other slot of the column in one press.
  TakePass pass = TakePass::of(take, source);
  const double onePass = pass.duration();
  double stopTime = playPosition;
  if (mode == kStopNextMeasure || mode == kStopNextBeat) {
    stopTime = quantisedStopTime(playPosition, mode);
  } else if (mode == kStopClipEnd) {
    stopTime = onePass - pass.cyclePosition(playPosition - itemStart) + playPosition;
  }
  if (!itemHasValidAnacrusis(item, pass)) {
    slot->clearAnacrusis();
    pass.startOffset = getTakeStartOffset(take);
  }
  // The cut moves back to where the lead-in part of the source begins,
  // so that the lead-in of a further pass is never heard.
  const double anacrusis = getAnacrusisLength(pass, slot->initialOffsetOr(pass.startOffset));
  double cycle = pass.cyclePosition(stopTime - itemStart);
  if (cycle == 0.0) cycle = onePass;
  double cut = stopTime - (cycle - std::min(cycle, onePass - anacrusis));
  if (playPosition >= cut) {
    stopSlotNow(slot, playPosition, itemStart, source);
    return;
  }
  if (!isMidiSource(source) && cut - playPosition < kAudioStopOvershoot) {
    const double overshoot = kAudioStopOvershoot - (cut - playPosition);
    slot->setStopOvershoot(overshoot);
    cut += overshoot;
  }
  ::gridlark::setItemLength(item, cut - itemStart);
  slot->notePlacement();
  slot->setStopTime(stopTime);
  moveLoopingToPending(slot);
}

void Gridlark::stopSlotNow(Slot* slot, double playPosition, double itemPosition, PCM_source* source) {
  MediaItem* item = slot->getItem();
  if (!item) return;
  double length = playPosition - itemPosition;
  if (!isMidiSource(source)) {
    length += kAudioStopOvershoot;
    slot->setStopOvershoot(kAudioStopOvershoot);
  }
  ::gridlark::setItemLength(item, length);
  slot->notePlacement();
  // Settled here for good: the per-beat walk must not see this stop again.
  removeLoopingSlot(slot);
  removePendingSlot(slot);
  slot->setStopTime(-1.0);
  if (isContinueMode(slot)) slot->setNextStartOffset(slot->getSourcePositionAt(playPosition));
  if (writeModeIsEnabled && slot->isOn()) makeWriteModeCopyLater(item);
  slot->setOn(false);
}

void Gridlark::stopSlot(Slot* slot) {
  if (!slot) return;
  PluginLockGuard guard(GetLock());
  if (MediaItem* item = slot->getItem()) {
    const bool handlingTransport = transportStopping || resetInProgress;
    if (!handlingTransport || (slot->isUnparked() && !slot->isEditing())) {
      parkItem(item);
      slot->resetStartOffset(0.0);
    }
  }
  slot->resetPlayState();
  removePendingSlot(slot);
  removeLoopingSlot(slot);
}

bool Gridlark::stopSlotRecording(Slot* slot, MediaItem* item) {
  RecordingSession* session = slot->getRecordingSession();
  if (!session) return false;
  const double playPosition = getPlayPosition();
  if (slot == tempoDetectionSlot) {
    if (!session->hasStarted()) {
      discardRecording(slot, item);
      return false;
    }
    session->stopAt(playPosition);
    loopRecordedItem(slot, session);
    if (session->isAutoPlay()) placeAutoPlayItem(slot, 0.0);
    finishRecordingAt(slot, 0.0);
    return true;
  }
  // Nothing recorded yet: the start lies ahead, or the transport started for
  // the recording has not run.
  if ((session->isStartScheduled() && session->getStartPosition() > playPosition) ||
      slot == slotAwaitingTransportStart) {
    discardRecording(slot, item);
    return false;
  }
  if (isTransportRunning()) {
    if (session->getState() != RecordingSession::kRecording) return false;
    scheduleRecordingStop(slot, session, playPosition);
    loopRecordedItem(slot, session);
    if (session->isAutoPlay()) placeAutoPlayItem(slot, session->getEndPosition());
    if (session->isStopScheduled()) {
      addPendingSlot(slot);
      // The controller shows the coming stop at the press, as for a playing slot.
      sendSlotFeedback(slot, false);
    } else {
      finishRecordingAt(slot, playPosition);
    }
    return true;
  }
  // Taken back while it waits for the transport: nothing was recorded, and
  // nothing is to be finished.
  if (session->getState() == RecordingSession::kIdle) {
    discardRecording(slot, item);
    return false;
  }
  scheduleRecordingStop(slot, session, playPosition);
  loopRecordedItem(slot, session);
  finishRecordingAt(slot, playPosition);
  return true;
}

void Gridlark::placeAutoPlayItem(Slot* slot, double t) {
  MediaItem* item = slot->getItem();
  if (!item) return;
  ::gridlark::setItemPosition(item, quantisedStartTime(slot, t));
  SetMediaItemInfo_Value(item, "B_MUTE", 0.0);
}

// An exclusive press stops every other slot of its column on the audio
// thread. In a large grid those slots and their parameters are seldom in the
// cache by then: asked for all at once, their loads overlap instead of each
// slot waiting for its own.
void Gridlark::prefetchColumnForUntrigger(int column) const {
  const CellParameterLayout layout = getCellParameterLayout();
  const int rowStride = layout.slotRowStride();
  int base = layout.slotBase(0, column);
  for (int row = 0; row < getSceneCount(); ++row, base += rowStride) {
    const Slot* slot = getSlot(row, column);
    if (!slot) continue;
    slot->prefetchIdleUntriggerFields();
    for (int offset : {SlotParam::Trigger, SlotParam::Record}) {
      if (const IParam* param = GetParam(base + offset)) prefetchObject(param);
    }
  }
}

void Gridlark::untriggerOtherSlotsInColumn(Slot* slot) {
  const int column = slot->getColumn();
  prefetchColumnForUntrigger(column);
  const CellParameterLayout layout = getCellParameterLayout();
  const int rowStride = layout.slotRowStride();
  int base = layout.slotBase(0, column);
  IdleUntriggerColumn idle;
  idle.offMainThread = GetCurrentThreadId() != getMainThreadId();
  idle.lockHeld = GetLock().isHeldByCurrentThread();
  idle.sendsFeedback = activeControllerTemplate.visualFeedbackIsEnabled;
  for (int row = 0; row < getSceneCount(); ++row, base += rowStride) {
    Slot* other = getSlot(row, column);
    if (!other || other == slot) continue;
    if (isIdleForUntrigger(other)) {
      untriggerIdleSlot(other, base, idle);
    } else {
      setSlotTriggerParam(other, false);
      untriggerSlot(other);
    }
  }
  if (idle.redrawAsked) queueRequestedRedraws();
}

// Neither playing, nor recording, nor waiting to start: untriggering it stops
// nothing and changes nothing in REAPER.
bool Gridlark::isIdleForUntrigger(const Slot* slot) const {
  return !slot->isOn() && !slot->isRecording() && slot != slotAwaitingTransportStart && !midiOverdubActive &&
         !resetInProgress && !transportStopping;
}

// What a full untrigger of an idle slot does, in the same order, without
// working out a state that can only be "stopped". Most of an exclusive column
// is idle, and a press stops the whole column on the audio thread. The item
// is not validated here: the main thread validates every slot's item in each
// of its runs, and an idle slot's item is not touched. Off the main thread the
// redraw is only asked for: the column queues the walk that does it once.
void Gridlark::untriggerIdleSlot(Slot* slot, int paramBase, IdleUntriggerColumn& column) {
  PluginLockGuard guard(column.lockHeld ? nullptr : &GetLock());
  const int triggerIndex = paramBase + SlotParam::Trigger;
  const int recordIndex = paramBase + SlotParam::Record;
  IParam* trigger = GetParam(triggerIndex);
  setOffAndInformHost(*this, trigger, triggerIndex);
  if (slot->holdsItem()) {
    slot->setWasOn(false);
    if (column.offMainThread) {
      slot->requestRedraw();
      column.redrawAsked = true;
    } else if (isGuiWindowOpen()) {
      redrawSlotNow(slot);
    }
  }
  if (column.sendsFeedback) sendSlotFeedback(slot, false);
  setOffAndInformHost(*this, GetParam(recordIndex), recordIndex);
  setOffAndInformHost(*this, trigger, triggerIndex);
  if (selectedCell == slot) updateSelectedSlotParams(slot);
}

void Gridlark::untriggerOtherSlotsIfExclusive(Slot* slot) {
  if (getTriggerAction() != TriggerActionChoice::RecordPlayStop && isGroupActuallyExclusive(slot->getGroup())) {
    untriggerOtherSlotsInColumn(slot);
  }
}

void Gridlark::endTempoDetection() {
  Slot* slot = tempoDetectionSlot;
  if (!slot) return;
  if (slot->isRecordingStarted()) {
    untriggerSlot(slot);
    return;
  }
  tempoDetectionSlot = nullptr;
  setTempoDetectionParam(false);
  refreshGui();
  // On the main thread at once, so that a detection started right after
  // does not find this one's recording; from elsewhere unless a detection
  // started again meanwhile, which has a recording of its own.
  if (GetCurrentThreadId() == getMainThreadId()) {
    if (slot->isRecording()) discardRecording(slot, slot->getItem());
    return;
  }
  const int run = tempoDetectionRun;
  postToMainThread([this, slot, run] {
    if (run == tempoDetectionRun && isSlotInGrid(slot) && slot->isRecording()) discardRecording(slot, slot->getItem());
  });
}

void Gridlark::cancelRecordingStop(Slot* slot) {
  if (RecordingSession* session = slot->getRecordingSession()) session->forceRecording();
  removePendingSlot(slot);
}

void Gridlark::updateSlotParams(Slot* slot) {
  // A slot that neither plays nor records is stopped wherever the play
  // position is: untriggering a column asks for it only where it counts.
  const bool positionCounts = slot->isOn() || slot->isRecordingStarted();
  updateSlotParamsAt(slot, positionCounts ? GetPlayPosition2Ex(getProject()) : 0.0);
}

void Gridlark::updateSlotParamsAt(Slot* slot, double playPosition) {
  const int base = getSlotParamBase(slot);
  if (base < 0) return;
  setParamAndInformHost(base + SlotParam::Record, slot->isRecording() ? 1.0 : 0.0);
  const SlotState state = slot->computeStateWithPlayAt(playPosition);
  const bool triggered = state == SlotState::ALMOST_PLAYING || state == SlotState::PLAYING_ANACRUSIS ||
                         state == SlotState::PLAYING || slot == slotAwaitingTransportStart;
  setParamAndInformHost(base + SlotParam::Trigger, triggered ? 1.0 : 0.0);
  if (selectedCell == slot) updateSelectedSlotParams(slot);
}

void Gridlark::swapSlotContents(Slot* a, Slot* b) {
  if (!a || !b) return;
  PluginLockGuard guard(GetLock());
  for (std::vector<Slot*>* list : {&pendingSlots, &loopingSlots}) {
    const bool hasA = std::find(list->begin(), list->end(), a) != list->end();
    const bool hasB = std::find(list->begin(), list->end(), b) != list->end();
    if (hasA == hasB) continue;
    list->erase(std::find(list->begin(), list->end(), hasA ? a : b));
    if (list == &pendingSlots) {
      addPendingSlot(hasA ? b : a);
    } else {
      addLoopingSlot(hasA ? b : a);
    }
  }
  a->swapWith(*b);
  redrawSlotLater(a);
  redrawSlotLater(b);
  sendSlotFeedback(a, true);
  sendSlotFeedback(b, true);
}

double Gridlark::getPlayProgressPercent(Slot* slot) {
  MediaItem* item = slot->getItem();
  MediaItem_Take* take = item ? GetActiveTake(item) : nullptr;
  if (!take) return 0.0;
  const double itemTime = getPlayPosition() - getItemPosition(item);
  const double onePass = getTakeSourceDuration(take, false);
  if (itemTime < 0.0 || onePass <= 0.0) return 0.0;
  return getCyclePosition(take, itemTime) * 100.0 / onePass;
}

int Gridlark::compareItemLengthToSource(MediaItem* item) {
  const double length = getItemLength(item);
  const double onePass = getItemSourceDuration(item, false);
  if (timesEqualInSamples(length, onePass)) return 0;
  return length > onePass ? 1 : -1;
}

}  // namespace gridlark
