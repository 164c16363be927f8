// The audio block renders nothing: it is the clip engine's clock. It follows
// the host transport, sends a requested MIDI panic, and once per beat
// settles the pending slots and keeps the items of looping clips long enough.
#include <algorithm>
#include <cmath>

#include "core/Gridlark.h"
#include "core/ItemAttributes.h"
#include "core/ItemCheckStep.h"
#include "core/RecordingSession.h"
#include "core/Slot.h"
#include "framework/EnvironmentCheck.h"
#include "kit/IMidiMsg.h"
#include "kit/PluginLock.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

constexpr int kPaused = 2;
constexpr int kPlayingOrPaused = 1 | kPaused;
constexpr int kMidiChannels = 16;
constexpr int kMidiNotes = 128;
constexpr int kAllNotesOff = 123;
// A looped item is kept ending this many measures (at least) after the
// play position's measure.
constexpr int kMeasuresAhead = 2;

}  // namespace

void Gridlark::ProcessDoubleReplacing(double**, double**, int nFrames) {
  if (!vessaloft::isEnvironmentOk()) return;
  if (midiPanicRequested) sendMidiPanic();

  GetTime(&currentTimeInfo);
  const bool wasRunning = previousTimeInfo.transportIsRunning;
  const bool running = currentTimeInfo.transportIsRunning;
  transportRunningInLastBlock.store(running, std::memory_order_relaxed);
  if (wasRunning && !running) {
    runTransportStopHandling((GetPlayStateEx(getProject()) & kPaused) != 0);
  } else if (!wasRunning && running) {
    runTransportStartHandling();
  } else if (!running && wasPausedAtStop && (GetPlayStateEx(getProject()) & kPlayingOrPaused) == 0) {
    // Stopped from a pause: the items are parked now, as at any stop.
    runTransportStopHandling(false);
  }
  previousTimeInfo = currentTimeInfo;
  if (!running) return;

  const double playPosition = GetPlayPosition2Ex(getProject());
  if (GetSampleRate() > 0.0) lastRunningPlayPosition = playPosition + nFrames / GetSampleRate();
  int measure = 0;
  double fullBeats = 0.0;
  TimeMap2_timeToBeats(getProject(), playPosition, &measure, nullptr, &fullBeats, nullptr);
  currentBeat = static_cast<int>(std::floor(fullBeats));
  // Only a step of exactly one beat runs the walk: after a jump or a loop
  // back it waits for the next single step.
  if (currentBeat == lastProcessedBeat + 1) runPerBeatWalk(playPosition, measure);
  lastProcessedBeat = currentBeat;
}

void Gridlark::requestMidiPanic() {
  PluginLockGuard guard(GetLock());
  if (vessaloft::isEnvironmentOk()) midiPanicRequested = true;
}

void Gridlark::sendMidiPanic() {
  midiPanicRequested = false;
  SendMidiMsg(IMidiMsg(0, 0xB0, 0, 0));
  for (int channel = 0; channel < kMidiChannels; ++channel) {
    IMidiMsg message;
    message.MakeControlChangeMsg(kAllNotesOff, 1.0, channel);
    SendMidiMsg(message);
    for (int note = 0; note < kMidiNotes; ++note) {
      message.MakeNoteOffMsg(note, 0, channel);
      SendMidiMsg(message);
    }
  }
  refreshSlotLights(true);
  refreshSceneLights();
}

void Gridlark::runPerBeatWalk(double playPosition, int measure) {
  const ItemCheckStep step(getProject(), itemCheckStep);
  refreshSlotLights(false);
  refreshSceneLights();
  settlePendingSlots(playPosition);
  // Slots that leave the list while it is walked (an item found deleted)
  // close the gap; the index stays on the next one.
  for (size_t index = 0; index < loopingSlots.size();) {
    Slot* slot = loopingSlots[index];
    extendLoopingItem(slot, measure);
    if (index < loopingSlots.size() && loopingSlots[index] == slot) ++index;
  }
}

void Gridlark::settlePendingSlots(double playPosition) {
  const size_t entriesAtStart = pendingSlots.size();
  size_t index = 0;
  for (size_t step = 0; step < entriesAtStart && index < pendingSlots.size(); ++step) {
    Slot* slot = pendingSlots[index];
    if (slot->isRecordingStarted()) {
      RecordingSession* session = slot->getRecordingSession();
      if (session->isStopScheduled() && playPosition >= session->getEndPosition()) {
        removePendingSlot(slot);
        finishRecordingAt(slot, session->getEndPosition());
      }
    } else if (const SlotState state = slot->computeState(); !slot->isWaitingForItem()) {
      // A slot whose item vanished keeps its place in the list until the
      // main thread has found the item again.
      switch (state) {
        case SlotState::PLAYING:
          if (slot->isItemLooped()) {
            movePendingToLooping(slot);
          } else {
            slot->setStopPending(true);
          }
          redrawSlotLater(slot);
          break;
        case SlotState::STOPPED: {
          removePendingSlot(slot);
          slot->setStopTime(-1.0);
          slot->setStopOvershoot(0.0);
          slot->setOn(false);
          if (isContinueMode(slot)) slot->setNextStartOffset(slot->getSourcePositionAt(playPosition));
          updateSlotParams(slot);
          if (writeModeIsEnabled) {
            if (MediaItem* item = slot->getItem()) makeWriteModeCopyLater(item);
          }
          redrawSlotLater(slot);
          break;
        }
        default:
          break;
      }
    }
    if (index < pendingSlots.size() && pendingSlots[index] == slot) ++index;
  }
}

void Gridlark::extendLoopingItem(Slot* slot, int currentMeasure) {
  MediaItem* item = slot->getItem();
  if (!item) return;
  ReaProject* project = getProject();
  const double position = getItemPosition(item);
  int endMeasure = 0;
  TimeMap2_timeToBeats(project, position + getItemLength(item), &endMeasure, nullptr, nullptr, nullptr);
  if (endMeasure - currentMeasure > kMeasuresAhead) return;
  const int targetMeasure = std::max(endMeasure, currentMeasure) + kMeasuresAhead;
  const double length = TimeMap2_beatsToTime(project, 0.0, &targetMeasure) - position;
  ::gridlark::setItemLength(item, length);
  slot->notePlacement();
  slot->loopTakeEnvelopes(length);
}

}  // namespace gridlark
