// When starts, stops and recordings happen: the timing modes of a slot, the
// sluggishness tolerance, and where a launch starts a stopped transport.
#include "core/BeatGrid.h"
#include "core/EffectiveSettings.h"
#include "core/GlobalParameters.h"
#include "core/Gridlark.h"
#include "core/ItemCheckStep.h"
#include "core/ReaperSources.h"
#include "core/RecordingSession.h"
#include "core/Slot.h"
#include "core/TimingModes.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

constexpr int kImmediately = 1;
constexpr int kNextBeat = 2;
constexpr int kNextMeasure = 3;

constexpr int kStopImmediately = 2;
constexpr int kStopNextBeat = 3;
constexpr int kStopNextMeasure = 4;

}  // namespace

double Gridlark::quantisedStartTime(Slot* slot, double playPosition) {
  switch (getEffectivePlayStartTime(slot)) {
    case kNextBeat:
      return snapToBeat(getProject(), playPosition, sluggishnessTolerance);
    case kNextMeasure:
      return snapToBar(getProject(), playPosition, sluggishnessTolerance);
    default:
      return playPosition;
  }
}

double Gridlark::quantisedStopTime(double t, int mode, int toleranceMs) {
  const int tolerance = toleranceMs == -1 ? sluggishnessTolerance : toleranceMs;
  if (mode != kStopNextBeat && mode != kStopNextMeasure) return t;
  // The slots of a column stopped by one press share the answer: within a
  // step the time map is asked once for a play position.
  const ItemCheckStep* step = getItemCheckStep();
  const QuantisedStop& last = lastQuantisedStop;
  if (step && last.step == step->number() && last.playPosition == t && last.mode == mode &&
      last.tolerance == tolerance) {
    return last.time;
  }
  const double time = mode == kStopNextBeat ? snapToBeat(getProject(), t, tolerance)
                                            : snapToBar(getProject(), t, tolerance);
  if (step) lastQuantisedStop = {step->number(), t, mode, tolerance, time};
  return time;
}

int Gridlark::getEffectiveRecordStartTime(Slot* slot) {
  const int own = GetParam(GlobalParam::RecordStartTime)->Int();
  if (own != 0) return own;
  return recordStartTimeFromPlayStartTime(getEffectivePlayStartTime(slot));
}

void Gridlark::scheduleRecordingStart(Slot* slot, double t) {
  RecordingSession* session = slot->getRecordingSession();
  if (!session) return;
  // Recordings take no tolerance: a start off the grid waits for the next beat or measure.
  switch (getEffectiveRecordStartTime(slot)) {
    case kImmediately:
      session->startAt(t);
      break;
    case kNextBeat:
      session->startAtQuantised(getNextBeatTime(getProject(), t));
      break;
    case kNextMeasure:
      session->startAtQuantised(getNextBarTime(getProject(), t));
      break;
    default:
      break;
  }
  updateSlotParams(slot);
}

void Gridlark::scheduleRecordingStop(Slot* slot, RecordingSession* session, double t) {
  int mode = GetParam(GlobalParam::RecordStopTime)->Int();
  if (mode == 1) {
    mode = recordStopTimeFromRecordStartTime(getEffectiveRecordStartTime(slot));
  } else if (mode == 0) {
    mode = recordStopTimeFromPlayStopTime(getEffectivePlayStopTime(slot));
  }
  if (mode == kStopImmediately) {
    session->stopAt(t);
  } else if (mode == kStopNextBeat || mode == kStopNextMeasure) {
    session->stopAtQuantised(quantisedStopTime(t, mode, 0));
  }
}

double Gridlark::prepareTransportStartPosition() {
  ReaProject* project = getProject();
  if (playArrangementWithClips) return GetCursorPositionEx(project);
  // The clips start on a measure after the arrangement, which stays silent.
  CSurf_GoEnd();
  const double cursor = GetCursorPositionEx(project);
  const double start = getNextBarTime(project, cursor);
  if (start != cursor) SetEditCurPos2(project, start, false, false);
  return start;
}

}  // namespace gridlark
