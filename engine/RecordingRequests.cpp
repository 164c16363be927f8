// Asking a slot to record and starting it: the session made from the track,
// the checks that refuse a request, the start at the record start time
// (starting the transport first when it stands still), and the preparation
// of the slot and its track at the moment the recording begins.
#include <algorithm>

#include "core/BeatGrid.h"
#include "core/GlobalParameters.h"
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/RecordingSession.h"
#include "core/Scene.h"
#include "core/Slot.h"
#include "core/TimingModes.h"
#include "kit/PluginLock.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

constexpr const char* kSelectSlotMessage = "Please select a slot if you want to record!";
constexpr const char* kNoRecordTrackMessage = "Please select a group track for the slot's group\nif you want to record!";
constexpr const char* kTrackBusyMessage =
    "Another slot is currently recording on this track.\nOn one track you can record only one clip at a time.";

constexpr int kRecordImmediately = 1;
constexpr int kRecordNextBeat = 2;
constexpr int kRecordNextMeasure = 3;

// Record modes: 0 input, 2 none, 7 and 8 MIDI overdub and replace (the
// input too); every other mode records the track's output.
int recordSourceOfMode(int mode) {
  if (mode == 2) return RecordingSession::kRecordNothing;
  if (mode == 0 || mode == 7 || mode == 8) return RecordingSession::kRecordInput;
  return RecordingSession::kRecordOutput;
}

}  // namespace

RecordingSession Gridlark::createRecordingSession(MediaTrack* track) {
  const int recordSource = recordSourceOfMode(static_cast<int>(GetMediaTrackInfo_Value(track, "I_RECMODE")));
  const bool midi = isMidiRecordTrack(track);
  MediaTrack* itemTrack = track;
  if (recordSource == RecordingSession::kRecordOutput && !midi) {
    // The track's output comes back through this plug-in's track; an
    // instance that cannot find itself keeps the clip on the recorded track.
    if (MediaTrack* own = getFxLocation().getTrack()) itemTrack = own;
  }
  return RecordingSession(track, midi, shouldAutoPlayRecordedClips(), isTrackArmed(track) ? 1 : 0, recordSource,
                          itemTrack);
}

bool Gridlark::isAnySlotRecording() const {
  return findSlot([](Slot* slot) { return slot->isRecording(); }) != nullptr;
}

Slot* Gridlark::findRecordingSlotOnTrack(MediaTrack* track) const {
  if (!track) return nullptr;
  return findSlot([track](Slot* slot) {
    const RecordingSession* session = slot->getRecordingSession();
    return session && session->getTrack() == track;
  });
}

// ------------------------------------------------------------------ requests

void Gridlark::recordSlot(Slot* slot, MediaTrack* track) {
  if (!slot) return;
  // A tempo detection owns the recording until it ends.
  if (tempoDetectionSlot && tempoDetectionSlot != slot) return;
  if (!track) track = getRecordTrackForSlot(slot);
  if (!track) {
    setStatusMessage(kNoRecordTrackMessage);
    updateSlotParams(slot);
    return;
  }
  if (slot == tempoDetectionSlot) {
    scheduleRecordingStart(slot);
  } else if (Slot* recording = findRecordingSlotOnTrack(track); !recording) {
    const RecordingSession session = createRecordingSession(track);
    {
      // The audio block reads the session under the plug-in lock.
      PluginLockGuard guard(GetLock());
      slot->setRecordingSession(session);
    }
    scheduleRecordingStart(slot);
  } else if (recording != slot) {
    setStatusMessage(kTrackBusyMessage);
  } else if (slot->getRecordingSession()->getState() == RecordingSession::kStopped) {
    // Asked again before its end: the recording goes on. A session that has
    // not started yet is already on its way and is left alone.
    scheduleRecordingStart(slot);
  }
  updateSlotParams(slot);
}

void Gridlark::recordSelectedSlot() {
  // Setting parameter 8 informs the host, which may answer with the same
  // parameter change.
  if (recordingSelectedSlot) return;
  recordingSelectedSlot = true;
  if (Slot* slot = getSelectedSlot()) {
    if (!slot->isRecordingStarted()) recordSlot(slot, nullptr);
  } else {
    setStatusMessage(kSelectSlotMessage);
    setParamAndInform(GlobalParam::RecordSelectedSlotAdvanced, 0);
  }
  recordingSelectedSlot = false;
}

// ------------------------------------------------------------------- start

void Gridlark::scheduleRecordingStart(Slot* slot) {
  RecordingSession* session = slot ? slot->getRecordingSession() : nullptr;
  if (!session) return;
  ReaProject* project = getProject();
  switch (session->getState()) {
    case RecordingSession::kIdle:
    case RecordingSession::kArmed:
      if (!isHostTransportRunning()) {
        {
          // The audio block clears it under the plug-in lock as the transport starts.
          PluginLockGuard guard(GetLock());
          slotAwaitingTransportStart = slot;
        }
        postTransportStartTask([this, slot, session] {
          Slot* recording = findSlotOfSession(session);
          if (!recording) {
            // Taken back before it could start: later launches must not
            // wait for a transport start that this request will not make.
            PluginLockGuard guard(GetLock());
            if (slotAwaitingTransportStart == slot) {
              slotAwaitingTransportStart = nullptr;
              updateSlotParams(slot);
            }
            return;
          }
          const double position = prepareTransportStartPosition();
          {
            PluginLockGuard guard(GetLock());
            resumeTriggeredSlots(position, recording);
          }
          startRecordingAt(recording, position);
          CSurf_OnPlay();
          noteTransportStartMade();
        });
      } else if (slot == tempoDetectionSlot) {
        session->startAt(GetPlayPosition2Ex(project));
        updateSlotParams(slot);
      } else {
        const double position = GetPlayPosition2Ex(project);
        if (!slotsResumedThisRun) {
          PluginLockGuard guard(GetLock());
          resumeTriggeredSlots(position, slot);
        }
        postToMainThread([this, session, position] {
          Slot* recording = findSlotOfSession(session);
          if (!recording) return;
          startRecordingAt(recording, position);
          recording->redrawControl();
        });
      }
      break;
    case RecordingSession::kStopped:
      cancelRecordingStop(slot);
      break;
    default:
      break;
  }
  refreshGui();
}

void Gridlark::startRecordingAt(Slot* slot, double position) {
  beginSlotRecording(slot);
  if (endRecordingThatNeverArmed(slot)) return;
  RecordingSession* session = slot->getRecordingSession();
  if (!session) return;
  ReaProject* project = getProject();
  // No tolerance: a recording never starts before the moment it was asked
  // for, nor before the play position it reached while the request waited
  // for the main thread: blocks gone by can no longer be recorded, and a
  // take that started among them would lack its beginning.
  const double now = GetPlayPosition2Ex(project);
  const double from = (GetPlayStateEx(project) & 1) != 0 ? std::max(position, now) : position;
  switch (getEffectiveRecordStartTime(slot)) {
    case kRecordImmediately:
      session->startAt(now);
      break;
    case kRecordNextBeat:
      session->startAtQuantised(getNextBeatTime(project, from));
      break;
    case kRecordNextMeasure:
      session->startAtQuantised(getNextBarTime(project, from));
      break;
    default:
      break;
  }
  updateSlotParams(slot);
}

void Gridlark::beginSlotRecording(Slot* slot) {
  RecordingSession* session = slot->getRecordingSession();
  if (!session) return;
  if (getTriggerAction() != TriggerActionChoice::RecordPlayStop && isGroupExclusive(slot->getGroup())) {
    untriggerOtherSlotsInColumn(slot);
  }
  session->setStartingCell(cellPlaceOf(slot));
  // Re-recording: the old clip goes.
  if (MediaItem* old = slot->getItem()) {
    session->setReplacedTake(slot->getStoredItemTakeGuid());
    clearSlot(slot);
    deleteItem(old);
  }
  if (isRepeatOn()) repeatOff();
  setTrackArmed(session->getTrack(), true);
  if (session->isAutoPlay()) prepareGroupTrack(session->getItemTrack());
  if (session->isMidi()) {
    startMidiRecording(slot);
  } else {
    startAudioRecording(slot);
  }
  if (getEffectiveRecordStartTime(slot) != kRecordImmediately) {
    PluginLockGuard guard(GetLock());
    addPendingSlot(slot);
  }
  updateSlotParams(slot);
  refreshGui();
}

int Gridlark::getRecordStopTime(Slot* slot) {
  const int mode = GetParam(GlobalParam::RecordStopTime)->Int();
  if (mode >= 2 && mode <= 4) return mode;
  if (mode == 1) return recordStopTimeFromRecordStartTime(getEffectiveRecordStartTime(slot));
  return recordStopTimeFromPlayStopTime(getEffectivePlayStopTime(slot));
}

}  // namespace gridlark
