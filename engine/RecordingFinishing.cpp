// The end of a recording: the undoable finishing step that turns the session
// into an ordinary filled slot (and may start the new clip at once), the
// discarding of a recording that never got going, and the ending of the
// session itself.
#include <cmath>
#include <memory>
#include <string>

#include <boost/filesystem/operations.hpp>

#include "core/GlobalParameters.h"
#include "core/Gridlark.h"
#include "core/ReaperSources.h"
#include "core/RecordingSession.h"
#include "core/Slot.h"
#include "core/TrackHelpers.h"
#include "engine/AudioRecordingSink.h"
#include "framework/PathText.h"
#include "kit/PluginLock.h"
#include "platform/reaper/ReaperApi.h"
#include "worker/Worker.h"

namespace gridlark {

namespace {

constexpr const char* kNoWorkerMessage = "Recording did not start: Gridlark Worker is not available on this track.";
constexpr const char* kWorkerBusyMessage =
    "Recording did not start: Gridlark Worker on this track is busy with another recording.";
// A MIDI source's length goes through quarter notes and back.
constexpr double kSourceLengthTolerance = 1e-6;

}  // namespace

// The position travels with the recording, so that the task holds no more
// than fits in the task's own room: queued from the audio thread, it must
// not allocate.
void Gridlark::finishRecordingAt(Slot* slot, double endPosition) {
  RecordingSession* session = slot ? slot->getRecordingSession() : nullptr;
  if (!session) return;
  session->setFinishPosition(endPosition);
  // The recording may be moved to another slot before the task runs.
  runInMainThread([this, session] {
    if (Slot* finishing = findSlotOfSession(session)) finishRecording(finishing, session->getFinishPosition());
  });
}

void Gridlark::finishRecording(Slot* slot, double position) {
  if (!slot || !slot->getRecordingSession()) return;
  runWithUndo("Record slot", [this, slot, position] {
    RecordingSession* session = slot->getRecordingSession();
    session->releaseSink();
    if (session->isMidi()) {
      closeMidiTake(slot, session);
      if (PCM_source* source = slot->getSource()) {
        // REAPER may size a MIDI source beyond the end it was given, so as
        // not to cut off events past it: the section loops the clip at the
        // recorded length all the same.
        const double length = session->getLength();
        MediaItem* item = slot->getItem();
        if (item && length > 0.0 && getSourceLength(source, false) > length + kSourceLengthTolerance) {
          setItemSourceSection(item, 0.0, length, 0.0, false);
        }
      }
    } else {
      // REAPER's own source on the file: the take plays it whether or not
      // the plug-in is still loaded.
      giveTakeReapersSource(slot);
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
    const bool autoPlays = session->isAutoPlay() && isHostTransportRunning();
    if (autoPlays) {
      if (slot == tempoDetectionSlot) {
        runUnlessLocked([this, position] { SetEditCurPos2(getProject(), position, true, true); });
      }
      startSlot(slot, slot->getItem(), position, false);
    }
    refreshGui();
    if (tempoDetectionSlot) {
      tempoDetectionSlot = nullptr;
      setTempoDetectionParam(false);
    }
    slot->setName(makeUniqueClipName(getTrackDisplayName(session->getItemTrack())));
    endRecordingSession(slot);
    if (autoPlays) {
      updateSlotParamsAt(slot, position);
    } else {
      updateSlotParams(slot);
    }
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
  const RecordingSession* session = slot->getRecordingSession();
  // A session that never armed has made no item: what the slot holds is the
  // clip it had before the request, which a re-recording deletes only once
  // it begins.
  const bool keepsOldClip = item && session && session->getState() == RecordingSession::kIdle;
  if (keepsOldClip) item = nullptr;
  const std::string unusedFile = unusedRecordingFile(slot->getRecordingSession());
  endRecordingSession(slot);
  {
    PluginLockGuard guard(GetLock());
    // A start that was scheduled has nothing left to wait for, and the
    // transport start it waited for is no longer its to make.
    removePendingSlot(slot);
    if (slotAwaitingTransportStart == slot) slotAwaitingTransportStart = nullptr;
  }
  if (!keepsOldClip) slot->setItem(nullptr);
  updateSlotParams(slot);
  if (tempoDetectionSlot) {
    tempoDetectionSlot = nullptr;
    setTempoDetectionParam(false);
  }
  refreshGui();
  // The file is closed by then: the audio thread let go of the sink with its
  // block.
  postToMainThread([this, item, unusedFile] { removeUnusedRecording(item, unusedFile); });
}

void Gridlark::removeUnusedRecording(MediaItem* item, const std::string& unusedFile) {
  deleteItem(item);
  if (!unusedFile.empty()) {
    boost::system::error_code ignored;
    boost::filesystem::remove(vessaloft::pathFromUtf8(unusedFile), ignored);
  }
}

// The plug-in goes (its FX removed, its project closed) while slots record:
// each take ends where it stands, its file finished and its source REAPER's
// own, so that REAPER saves and plays it without the plug-in's code. A
// recording that got nothing leaves no item and no file.
void Gridlark::finishRecordingsBeforeRemoval() {
  forEachSlot([this](Slot* slot) {
    RecordingSession* session = slot->getRecordingSession();
    if (!session) return;
    session->clearWorkerCallbacks();
    const std::string unusedFile = unusedRecordingFile(session);
    const bool recordedNothing = session->isMidi() ? !session->hasStarted() : !unusedFile.empty();
    // A session that never armed made no item: the slot holds the clip it
    // had before the request.
    const bool keepsOldClip = session->getState() == RecordingSession::kIdle;
    if (session->isMidi() && !recordedNothing) closeMidiTake(slot, session);
    {
      PluginLockGuard guard(GetLock());
      // The last owner of the sink finishes the file.
      session->releaseSink();
    }
    if (recordedNothing) {
      if (!keepsOldClip) removeUnusedRecording(slot->getItem(), unusedFile);
    } else {
      giveTakeReapersSource(slot);
    }
    PluginLockGuard guard(GetLock());
    slot->clearRecordingSession();
  });
}

// The notes a MIDI take still queues or holds go into its source, each held
// note ended.
void Gridlark::closeMidiTake(Slot* slot, RecordingSession* session) {
  writeQueuedMidi(slot);
  if (PCM_source* source = slot->getSource()) {
    writePendingNotes(session, source);
    writeHeldNoteOffs(source, session);
  }
}

// The file of an audio recording that never got a frame: a discarded
// recording leaves no empty file behind.
std::string Gridlark::unusedRecordingFile(RecordingSession* session) {
  const std::shared_ptr<AutoPlayClipPcmSink> sink = session ? session->getSink() : nullptr;
  if (!sink || sink->getFramesWritten() > 0) return {};
  const char* file = sink->GetFileName();
  return file ? file : "";
}

std::string Gridlark::makeUniqueClipName(const std::string& baseName) {
  const std::set<std::string> taken = collectClipNames();
  for (int number = 1;; ++number) {
    std::string name = baseName + " " + std::to_string(number);
    if (!taken.count(name)) return name;
  }
}

Worker* Gridlark::bindIdleWorker(RecordingSession* session) {
  Worker* worker = workerForRecordSource(session->getTrack(), session->getRecordSource());
  if (!worker) {
    recordingStartProblem = kNoWorkerMessage;
    return nullptr;
  }
  if (worker->isBusy()) {
    recordingStartProblem = kWorkerBusyMessage;
    return nullptr;
  }
  return worker;
}

// Left in place, such a session would hold its slot (and keep every other
// request for its track away) until the transport stops.
bool Gridlark::endRecordingThatNeverArmed(Slot* slot) {
  RecordingSession* session = slot ? slot->getRecordingSession() : nullptr;
  if (!session || session->getState() != RecordingSession::kIdle) return false;
  setStatusMessage(recordingStartProblem.empty() ? kNoWorkerMessage : recordingStartProblem);
  recordingStartProblem.clear();
  discardRecording(slot, slot->getItem());
  return true;
}

}  // namespace gridlark
