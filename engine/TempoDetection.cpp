// Tempo detection: one recording on the selected slot, started and stopped
// at the two presses of its record button, taken as a whole number of
// measures; its length becomes REAPER's tempo.
#include <cmath>

#include "core/GlobalParameters.h"
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/ParamTriggerState.h"
#include "core/RecordingSession.h"
#include "core/Slot.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

constexpr const char* kOtherSlotRecordingMessage = "You can start tempo detection only if no other slot is recording.";
constexpr const char* kTempoDetectionHint =
    "Press slot record button exactly on start of the 1st measure,\n"
    "record your stuff and press it again on end of last measure.";
// REAPER's action run before the detection's recording begins.
constexpr int kTempoDetectionPreparation = 41746;

}  // namespace

void Gridlark::setTempoDetection(bool on) {
  if (on && !tempoDetectionSlot) {
    startTempoDetection();
  } else if (!on && tempoDetectionSlot) {
    endTempoDetection();
  }
}

void Gridlark::startTempoDetection() {
  Slot* slot = getSelectedSlot();
  MediaTrack* track = slot && slot->getGroup() ? slot->getGroup()->getTrack() : nullptr;
  if (!track || midiOverdubActive) {
    setTempoDetectionParam(false);
    return;
  }
  if (isAnySlotRecording()) {
    setStatusMessage(kOtherSlotRecordingMessage);
    setTempoDetectionParam(false);
    return;
  }
  setTempoDetectionParam(true);
  setStatusMessage(kTempoDetectionHint);
  tempoDetectionSlot = slot;
  slot->setRecordingSession(createRecordingSession(track));
  // A detection ended and started again before this task runs posts a second
  // one: only the task of the running detection begins its recording, once.
  const int run = ++tempoDetectionRun;
  postToMainThread([this, slot, run] {
    if (run != tempoDetectionRun || slot != tempoDetectionSlot || !isSlotInGrid(slot)) return;
    RecordingSession* session = slot->getRecordingSession();
    if (!session || session->getState() != RecordingSession::kIdle) return;
    Main_OnCommandEx(kTempoDetectionPreparation, 0, getProject());
    if (!isHostTransportRunning()) CSurf_OnPlay();
    beginSlotRecording(slot);
    endRecordingThatNeverArmed(slot);
    refreshGui();
  });
}

// The host is told, and a press that follows at once counts: the
// parameter's last value is the one set here.
void Gridlark::setTempoDetectionParam(bool on) {
  setParamAndInformHost(GlobalParam::TempoDetectionModeAdvanced, on ? 1.0 : 0.0);
  if (ParamTriggerState* state = getParamTriggerState(GlobalParam::TempoDetectionModeAdvanced)) {
    state->lastValue = on ? 1.0 : 0.0;
  }
}

double Gridlark::tempoFromLength(double seconds) {
  if (!(seconds > 0.0) || !std::isfinite(seconds)) return 0.0;
  int numerator = 4;
  TimeMap_GetTimeSigAtTime(getProject(), 0.0, &numerator, nullptr, nullptr);
  if (numerator <= 0) numerator = 4;
  double bpm = numerator * 60.0 / seconds;
  if (!std::isfinite(bpm)) return 0.0;
  const double minBpm = localSettings.getMinBpm();
  const double maxBpm = localSettings.getMaxBpm();
  while (bpm < minBpm) bpm *= 2.0;
  while (bpm > maxBpm && bpm > 0.0) bpm /= 2.0;
  return bpm;
}

void Gridlark::detectTempo(RecordingSession* session) {
  Slot* slot = tempoDetectionSlot;
  if (!session || !slot) return;
  const double length = session->getLength();
  const double bpm = tempoFromLength(length);
  if (bpm <= 0.0) return;
  MediaItem* item = slot->getItem();
  runUnlessLocked([this, bpm, item, length] {
    CSurf_OnTempoChange(bpm);
    if (!isValidItem(item)) return;
    if (MediaItem_Take* take = GetActiveTake(item)) SetMediaItemTakeInfo_Value(take, "D_PLAYRATE", 1.0);
    // The clip keeps the length it was recorded with, now at the new tempo.
    SetMediaItemInfo_Value(item, "D_LENGTH", length);
  });
}

}  // namespace gridlark
