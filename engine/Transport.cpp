// Following REAPER's transport: what happens when it stops and starts,
// parking items, the host's reset, the beat redraw of the idle calls, and
// the transport and repeat helpers.
#include <utility>

#include "core/CellParameterBlock.h"
#include "core/GlobalParameters.h"
#include "core/Gridlark.h"
#include "core/ItemAttributes.h"
#include "core/ItemTempo.h"
#include "core/ReaperSources.h"
#include "core/Scene.h"
#include "core/Slot.h"
#include "framework/EnvironmentCheck.h"
#include "kit/IGraphics.h"
#include "kit/PluginLock.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

constexpr int kPlayingBit = 1;
constexpr int kPausedBit = 2;
constexpr int kRecordingBit = 4;

// Runs a one-shot action and leaves an empty one in its place.
void runOnce(std::function<void()>& action) {
  std::function<void()> pending = std::move(action);
  action = [] {};
  if (pending) pending();
}

}  // namespace

void Gridlark::runTransportStopHandling(bool paused) {
  transportStopping = true;
  if (!paused) {
    runOnce(onTransportStop);
    clearModifierActions();
    slotsResumedThisRun = false;
    untriggerAllScenes();
    clearMidiTriggerHeldFlags();
    if (writeModeIsEnabled) {
      // The played parts were copied into the arrangement; they do not resume.
      if (playClipsWithArrangement) {
        for (auto& row : slots) {
          for (Slot* slot : row) slot->setWasOn(false);
        }
      }
      writeModeIsEnabled = false;
      refreshGui();
    }
    if (tempoDetectionSlot) {
      setTempoDetectionParam(false);
      if (tempoDetectionSlot) endTempoDetection();
    }
    postToMainThread([this] {
      spreadSlotItemsOverLanes();
      deletePendingItems();
    });
  }
  wasPausedAtStop = paused;
  refreshGui();
  transportStopping = false;
}

void Gridlark::runTransportStartHandling() {
  runOnce(onTransportStart);
  slotAwaitingTransportStart = nullptr;
  transportStartUnseen = false;
  // Slots placed while the transport stood still (a scene launch, the slots
  // resumed with a launch) could only mirror a stopped state in their
  // Trigger parameters: now that it runs, they show that they play.
  // Indexed, not copied: the audio block allocates nothing.
  for (const std::vector<Slot*>* list : {&pendingSlots, &loopingSlots}) {
    for (size_t i = 0; i < list->size(); ++i) updateSlotParams((*list)[i]);
  }
  refreshSlotLights(false);
  refreshSceneLights();
}

void Gridlark::noteTransportStartMade() {
  PluginLockGuard guard(GetLock());
  transportStartUnseen = slotAwaitingTransportStart != nullptr;
}

// The user stopped the transport that a launch started before any audio block
// ran it: the audio block, which follows the transport's running flag, saw
// neither the start nor the stop. Left alone, the launched slots would stay
// triggered, and a recording would keep its item and file while nothing
// records.
void Gridlark::handleStopOfUnseenTransportStart() {
  if (!transportStartUnseen) return;
  PluginLockGuard guard(GetLock());
  if (!transportStartUnseen || (GetPlayStateEx(getProject()) & (kPlayingBit | kPausedBit)) != 0) return;
  transportStartUnseen = false;
  // Stopped while still the launch that waits for the transport: a recording
  // that waits so is dropped, and the parameters of a launched clip are set
  // once it no longer waits.
  Slot* launched = slotAwaitingTransportStart;
  runTransportStopHandling(false);
  slotAwaitingTransportStart = nullptr;
  if (launched && isSlotInGrid(launched)) updateSlotParams(launched);
}

// The task would start the transport after the user's stop: the recording it
// waits to start is dropped, as untriggering it would, and a launched clip
// is stopped and parked. Once the task has run, the transport runs and the
// stop is one REAPER reports.
void Gridlark::withdrawWaitingTransportStart() {
  Slot* slot = nullptr;
  {
    PluginLockGuard guard(GetLock());
    if (transportStartTasksWaiting == 0 || transportStartUnseen) return;
    transportStartTasksWaiting = 0;
    ++transportStartsWithdrawn;
    slot = slotAwaitingTransportStart;
  }
  if (slot && slot->isRecording()) {
    untriggerSlot(slot);
  } else if (slot) {
    stopSlot(slot);
  }
  {
    PluginLockGuard guard(GetLock());
    if (slotAwaitingTransportStart == slot) slotAwaitingTransportStart = nullptr;
    // The launches taken back showed that they waited: the host and the
    // controller learn that nothing waits any more.
    for (Scene* scene : scenes) {
      if (!scene->isTriggered()) continue;
      scene->markUntriggered();
      setSceneTriggerParam(scene, false);
      sendSceneFeedback(scene);
    }
    forEachSlot([this](Slot* each) { updateSlotParams(each); });
  }
  refreshGui();
}

void Gridlark::postTransportStartTask(std::function<void()> task) {
  ++transportStartTasksWaiting;
  const int withdrawn = transportStartsWithdrawn;
  postToMainThread([this, withdrawn, task = std::move(task)] {
    {
      PluginLockGuard guard(GetLock());
      if (transportStartsWithdrawn != withdrawn) return;
      --transportStartTasksWaiting;
    }
    task();
  });
}

void Gridlark::parkItem(MediaItem* item) {
  if (!isValidItem(item)) return;
  ReaProject* project = getProject();
  SetMediaItemInfo_Value(item, "B_MUTE", 1.0);
  const double oldPosition = getItemPosition(item);
  ::gridlark::setItemPosition(item, 0.0);
  // Rescaled exactly as a start rescales it, so that parking and starting
  // again leave the play rate where it was.
  if (hasBeatTimebase(item) && !isMidiItemSource(item)) rescaleRateForTempo(item, oldPosition, 0.0);
  const int firstMeasureEnd = 1;
  ::gridlark::setItemLength(item, TimeMap2_beatsToTime(project, 0.0, &firstMeasureEnd));
}

void Gridlark::rescaleRateForTempo(MediaItem* item, double fromTime, double toTime) {
  MediaItem_Take* take = GetActiveTake(item);
  if (!take) return;
  SetMediaItemTakeInfo_Value(take, "D_PLAYRATE",
                             scaleByTempoRatio(getProject(), getTakePlayRate(take), fromTime, toTime));
}

void Gridlark::Reset() {
  PluginLockGuard guard(GetLock());
  if (!vessaloft::isEnvironmentOk()) return;
  resetInProgress = true;
  const bool running = currentTimeInfo.transportIsRunning || (GetPlayStateEx(getProject()) & kPausedBit) != 0;
  if (running) {
    if (writeModeIsEnabled) {
      untriggerAllScenes();
      deletePendingItems();
    }
  } else if (wasPausedAtStop) {
    wasPausedAtStop = false;
  } else if (!slotAwaitingTransportStart && playClipsWithArrangement) {
    postToMainThread([this] {
      PluginLockGuard lock(GetLock());
      resumeTriggeredSlots(GetCursorPositionEx(getProject()), nullptr);
      for (auto& row : slots) {
        for (Slot* slot : row) {
          if (slot->getItem()) prepareGroupTrack(slot->getTrack());
        }
      }
    });
  }
  clearMidiTriggerHeldFlags();
  refreshGui();
  resetInProgress = false;
}

void Gridlark::OnIdle() {
  if (!vessaloft::isEnvironmentOk()) return;
  if (currentBeat != lastRedrawnBeat) {
    // Countdowns and progress change with the beat.
    for (Slot* slot : pendingSlots) slot->redrawControl();
    for (Slot* slot : loopingSlots) slot->redrawControl();
  }
  lastRedrawnBeat = currentBeat;
}

void Gridlark::OnGUITick(IRect&) {
  redrawMidiControlButtonsIfHeldChanged();
  // The host sends no idle calls to a window it does not own. The lists are
  // read under the lock, as in the host's own idle call.
  if (!isFullScreen && !dockingIsEnabled) return;
  PluginLockGuard guard(GetLock());
  OnIdle();
}

void Gridlark::playWithStartAction(std::function<void()> action) {
  {
    PluginLockGuard guard(GetLock());
    onTransportStart = action ? std::move(action) : [] {};
  }
  CSurf_OnPlay();
}

void Gridlark::setTransportStopAction(std::function<void()> action) {
  PluginLockGuard guard(GetLock());
  onTransportStop = action ? std::move(action) : [] {};
}

void Gridlark::stopTransport() { CSurf_OnStop(); }

void Gridlark::stopRecordingTransport() {
  if (isRecording()) CSurf_OnRecord();
}

bool Gridlark::isPlaying() { return (GetPlayStateEx(getProject()) & kPlayingBit) != 0; }

bool Gridlark::isPaused() { return (GetPlayStateEx(getProject()) & kPausedBit) != 0; }

bool Gridlark::isRecording() { return (GetPlayStateEx(getProject()) & kRecordingBit) != 0; }

bool Gridlark::isRepeatOn() { return GetSetRepeatEx(getProject(), -1) == 1; }

void Gridlark::setRepeat(bool on) {
  if (isRepeatOn() != on) GetSetRepeatEx(getProject(), on ? 1 : 0);
}

void Gridlark::repeatOffAndArm(MediaTrack* track) {
  if (isRepeatOn()) repeatOff();
  setTrackArmed(track, true);
}

void Gridlark::setTempo(double bpm) { CSurf_OnTempoChange(bpm); }

double Gridlark::getTempoAtProjectStart() {
  double bpm = 0.0;
  TimeMap_GetTimeSigAtTime(getProject(), 0.0, nullptr, nullptr, &bpm);
  return bpm;
}

void Gridlark::setItemMute(MediaItem* item, bool mute) {
  bool value = mute;
  GetSetMediaItemInfo(item, "B_MUTE", &value);
}

void Gridlark::setItemLength(MediaItem* item, double length) { ::gridlark::setItemLength(item, length); }

// While a transport stop is handled, REAPER's play position is back at the
// edit cursor already: clips and takes stopped where the last running block
// ended.
double Gridlark::getPlayPosition() {
  return transportStopping ? lastRunningPlayPosition : GetPlayPosition2Ex(getProject());
}

}  // namespace gridlark
