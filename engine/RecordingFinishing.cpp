// The end of a recording: the undoable finishing step that turns the session
// into an ordinary filled slot (and may start the new clip at once), the
// discarding of a recording that never got going, and the ending of the
// session itself.
#include <cmath>
#include <string>

#include "core/GlobalParameters.h"
#include "core/Gridlark.h"
#include "core/RecordingSession.h"
#include "core/Slot.h"
#include "core/TrackHelpers.h"
#include "kit/PluginLock.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

void Gridlark::finishRecordingAt(Slot* slot, double endPosition) {
  runInMainThread([this, slot, endPosition] {
    if (isSlotInGrid(slot)) finishRecording(slot, endPosition);
  });
}

void Gridlark::finishRecording(Slot* slot, double position) {
  if (!slot || !slot->getRecordingSession()) return;
  runWithUndo("Record slot", [this, slot, position] {
    RecordingSession* session = slot->getRecordingSession();
    session->releaseSink();
    if (session->isMidi()) {
      if (PCM_source* source = slot->getSource()) {
        writePendingNotes(session, source);
        writeHeldNoteOffs(source, session);
      }
    } else {
      refreshSlotSource(slot);
      // A quantised recording rarely lasts a whole number of frames: the
      // section makes the clip loop at exactly the recorded length.
      const double length = session->getLength();
      const double frames = session->getSampleRate() * length;
      MediaItem* item = slot->getItem();
      if (item && session->isStartScheduled() && session->isStopScheduled() && length > 0.0 &&
          session->getSampleRate() > 0 && frames != std::floor(frames)) {
        setItemSourceSection(item, 0.0, length, getDefaultLoopFadeTime(), false);
      }
    }
    if (slot == tempoDetectionSlot) detectTempo(session);
    if (session->isAutoPlay() && isHostTransportRunning()) {
      if (slot == tempoDetectionSlot) {
        runUnlessLocked([this, position] { SetEditCurPos2(getProject(), position, true, true); });
      }
      startSlot(slot, slot->getItem(), position, false);
    }
    refreshGui();
    if (tempoDetectionSlot) {
      tempoDetectionSlot = nullptr;
      setParamAndInformHost(GlobalParam::TempoDetectionModeAdvanced, 0.0);
    }
    slot->setName(makeUniqueClipName(getTrackDisplayName(session->getItemTrack())));
    endRecordingSession(slot);
    updateSlotParams(slot);
  });
}

void Gridlark::endRecordingSession(Slot* slot) {
  RecordingSession* session = slot ? slot->getRecordingSession() : nullptr;
  if (!session) return;
  MediaTrack* track = session->getTrack();
  const bool trackWasArmed = session->getTrackWasArmed() != 0;
  // The worker calls back on its own thread: it lets go of the session
  // before the session goes.
  session->clearWorkerCallbacks();
  {
    // The audio block reads the session under the plug-in lock.
    PluginLockGuard guard(GetLock());
    slot->clearRecordingSession();
  }
  postToMainThread([this, track, trackWasArmed] {
    if (!trackWasArmed) setTrackArmed(track, false);
  });
}

void Gridlark::discardRecording(Slot* slot, MediaItem* item) {
  if (!slot) return;
  endRecordingSession(slot);
  {
    PluginLockGuard guard(GetLock());
    // A start that was scheduled has nothing left to wait for.
    removePendingSlot(slot);
  }
  slot->setItem(nullptr);
  updateSlotParams(slot);
  if (tempoDetectionSlot) {
    tempoDetectionSlot = nullptr;
    setParamAndInformHost(GlobalParam::TempoDetectionModeAdvanced, 0.0);
  }
  refreshGui();
  postToMainThread([this, item] { deleteItem(item); });
}

std::string Gridlark::makeUniqueClipName(const std::string& baseName) {
  const std::set<std::string> taken = collectClipNames();
  for (int number = 1;; ++number) {
    std::string name = baseName + " " + std::to_string(number);
    if (!taken.count(name)) return name;
  }
}

}  // namespace gridlark
