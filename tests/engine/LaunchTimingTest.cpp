// When a launch lands: quantised starts with the lateness tolerance, record
// start and stop times, and where a launch starts a stopped transport.
#include "core/RecordingSession.h"
#include "tests/engine/EngineFixture.h"

namespace gridlark::test {
namespace {

using LaunchTimingTest = EngineTest;

// A trigger 50 ms past the measure at 4.0 goes back to it, while one 150 ms past waits for 6.0. A
// trigger exactly on a beat keeps its time, as does the immediate mode.
TEST_F(LaunchTimingTest, startsSnapBackWithinTheToleranceAndWaitForTheNextBeatOrMeasureAfterIt) {
  struct Case {
    int mode;
    double trigger;
    double start;
  };
  // Tolerance 100 ms; beats every 0.5 s, measures every 2 s.
  const Case cases[] = {
      {Start::NextMeasure, 4.05, 4.0}, {Start::NextMeasure, 4.15, 6.0}, {Start::NextBeat, 0.58, 0.5},
      {Start::NextBeat, 0.62, 1.0},    {Start::NextBeat, 1.0, 1.0},     {Start::Immediately, 4.15, 4.15},
  };
  Slot* slot = plug->getSlot(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " at " << c.trigger);
    slot->setPlayStartTime(c.mode);
    EXPECT_DOUBLE_EQ(plug->quantisedStartTime(slot, c.trigger), c.start);
  }
}

// The second argument is the stop mode: 2 returns the time as given, 3 goes to a beat and 4 to a
// measure. By default 3.55 snaps back to 3.5; a tolerance of 0 sends it on to 4.0.
TEST_F(LaunchTimingTest, stopTimesFollowTheirModeAndTheGivenTolerance) {
  EXPECT_DOUBLE_EQ(plug->quantisedStopTime(3.3, 2), 3.3);
  EXPECT_DOUBLE_EQ(plug->quantisedStopTime(3.55, 3), 3.5);
  EXPECT_DOUBLE_EQ(plug->quantisedStopTime(3.55, 3, 0), 4.0);
  EXPECT_DOUBLE_EQ(plug->quantisedStopTime(4.0, 4, 0), 4.0);
  EXPECT_DOUBLE_EQ(plug->quantisedStopTime(4.001, 4, 0), 6.0);
}

TEST_F(LaunchTimingTest, recordingsStartOnTheGridWithoutTolerance) {
  Slot* slot = plug->getSlot(0, 0);
  setGlobal(GlobalParam::RecordStartTime, 2);  // Next beat
  struct Case {
    double request;
    double start;
  };
  // A play launch 1 ms late would snap back, but a recording requested at 1.001 starts at 1.5.
  // Each round arms a new session, because one that has started ignores another start.
  for (const Case& c : {Case{1.0, 1.0}, Case{1.001, 1.5}}) {
    RecordingSession armed;
    armed.arm(nullptr, nullptr, 0);
    slot->setRecordingSession(armed);
    plug->scheduleRecordingStart(slot, c.request);
    EXPECT_DOUBLE_EQ(slot->getRecordingSession()->getStartPosition(), c.start) << c.request;
    EXPECT_TRUE(slot->getRecordingSession()->isStartScheduled());
  }
  slot->clearRecordingSession();
}

TEST_F(LaunchTimingTest, recordingsEndingLikeTheClipEndStopAtTheNextMeasure) {
  Slot* slot = plug->getSlot(0, 0);
  setTimes(slot, Start::NextBeat, Stop::ClipEnd);
  setGlobal(GlobalParam::RecordStopTime, 0);  // Like play stop time
  RecordingSession recording;
  recording.arm(nullptr, nullptr, 0);
  // A session that has not started ignores a stop, so it must be recording first.
  recording.startAt(0.0);
  // The stop goes to the measure at 4.0, not to the nearer beat at 3.0.
  plug->scheduleRecordingStop(slot, &recording, 2.6);
  EXPECT_DOUBLE_EQ(recording.getEndPosition(), 4.0);
  EXPECT_TRUE(recording.isStopScheduled());
}

TEST_F(LaunchTimingTest, recordStopLikeRecordStartFollowsThePlayStartTime) {
  Slot* slot = plug->getSlot(0, 0);
  setTimes(slot, Start::NextMeasure);
  setGlobal(GlobalParam::RecordStartTime, 0);
  // The stop follows the record start, which follows the slot's play start, here the next measure.
  setGlobal(GlobalParam::RecordStopTime, 1);
  RecordingSession recording;
  recording.arm(nullptr, nullptr, 0);
  recording.startAt(0.0);
  plug->scheduleRecordingStop(slot, &recording, 2.6);
  EXPECT_DOUBLE_EQ(recording.getEndPosition(), 4.0);
}

TEST_F(LaunchTimingTest, withoutTheArrangementClipsStartOnTheMeasureAfterTheProjectEnd) {
  reaper.addItem(track, 1.0, 4.3);  // the arrangement ends at 5.3
  plug->setPlayArrangementWithClips(false);
  EXPECT_DOUBLE_EQ(plug->prepareTransportStartPosition(), 6.0);
  EXPECT_DOUBLE_EQ(reaper.playback(project).editCursor, 6.0);
}

TEST_F(LaunchTimingTest, aCursorAlreadyOnTheMeasureAfterTheArrangementStays) {
  // The item ends at 6.0, exactly on a measure, so the start does not move on to 8.0.
  reaper.addItem(track, 1.0, 5.0);
  plug->setPlayArrangementWithClips(false);
  EXPECT_DOUBLE_EQ(plug->prepareTransportStartPosition(), 6.0);
  EXPECT_DOUBLE_EQ(reaper.playback(project).editCursor, 6.0);
}

TEST_F(LaunchTimingTest, withTheArrangementClipsStartAtTheEditCursor) {
  reaper.addItem(track, 1.0, 4.3);
  // The cursor is off the grid and inside the item, yet it is neither quantised nor moved.
  reaper.transport().setEditCursor(project, 1.3, false);
  plug->setPlayArrangementWithClips(true);
  EXPECT_DOUBLE_EQ(plug->prepareTransportStartPosition(), 1.3);
  EXPECT_DOUBLE_EQ(reaper.playback(project).editCursor, 1.3);
}

}  // namespace
}  // namespace gridlark::test
