// Stopping slots while the transport runs: every stop mode, the overshoot of
// audio, and stops taken back by a new trigger.
#include "tests/engine/EngineFixture.h"

namespace gridlark::test {
namespace {

class StopTest : public EngineTest {
 protected:
  // The loop started on the downbeat at 0.
  Slot* startLoopAtZero(MediaItem* item, int stopMode) {
    Slot* slot = fill(0, 0, item);
    setTimes(slot, Start::NextMeasure, stopMode);
    play();
    runTo(0.05);
    plug->triggerSlot(slot, false);
    return slot;
  }
};

TEST_F(StopTest, eachStopModeCutsTheItemWhereItsModeSays) {
  struct Case {
    const char* name;
    int mode;
    double cut;  // < 0: at the play position plus the audio overshoot
  };
  const Case cases[] = {
      {"immediately", Stop::Immediately, -1.0},
      {"next beat", Stop::NextBeat, 3.5},
      {"next measure", Stop::NextMeasure, 4.0},
      {"clip end", Stop::ClipEnd, 4.0},
      {"like a next-beat start", Stop::LikeStart, 3.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MediaItem* item = addAudioItem(2.0);
    Slot* slot = startLoopAtZero(item, c.mode);
    if (c.mode == Stop::LikeStart) slot->setPlayStartTime(Start::NextBeat);
    runTo(3.3);
    const double now = playPosition();
    plug->untriggerSlot(slot);
    if (c.cut < 0) {
      EXPECT_NEAR(end(item), now + 0.1, 1e-9);
      EXPECT_FALSE(slot->isOn());
      EXPECT_FALSE(plug->isPendingSlot(slot));
    } else {
      EXPECT_DOUBLE_EQ(end(item), c.cut);
      EXPECT_DOUBLE_EQ(slot->getStopTime(), c.cut);
      EXPECT_EQ(slot->computeState(), SlotState::ALMOST_STOPPING);
      EXPECT_TRUE(plug->isPendingSlot(slot));
      runTo(c.cut + 0.6);
      EXPECT_FALSE(slot->isOn());
      EXPECT_FALSE(plug->isPendingSlot(slot));
      EXPECT_EQ(slot->computeState(), SlotState::STOPPED);
    }
    EXPECT_FALSE(plug->isLoopingSlot(slot));
    EXPECT_EQ(triggerParam(slot), 0.0);
    stop();
    slot->setItem(nullptr);
  }
}

// A loop with a lead-in stops where the lead-in of its next pass would begin:
// the part of the source before the downbeat is never heard again.
TEST_F(StopTest, aLoopWithALeadInIsCutBeforeTheNextPassesLeadIn) {
  MediaItem* item = addAudioItem(2.0);
  model(item).activeTake()->info.set("D_STARTOFFS", 1.5);  // half a second of lead-in
  Slot* slot = startLoopAtZero(item, Stop::NextMeasure);
  runTo(3.3);
  plug->untriggerSlot(slot);
  EXPECT_DOUBLE_EQ(slot->getStopTime(), 4.0);
  EXPECT_DOUBLE_EQ(end(item), 3.5);
  EXPECT_TRUE(plug->isPendingSlot(slot));
}

TEST_F(StopTest, audioStoppingJustBeforeTheBeatRunsOnBrieflyWhileMidiStopsOnIt) {
  struct Case {
    const char* type;
    bool overshoot;
  };
  for (const Case& c : {Case{"WAVE", true}, Case{"MIDI", false}}) {
    SCOPED_TRACE(c.type);
    MediaItem* item = addAudioItem(2.0, true, c.type);
    Slot* slot = startLoopAtZero(item, Stop::NextBeat);
    runTo(3.46);
    const double now = playPosition();
    ASSERT_LT(3.5 - now, 0.1);
    plug->untriggerSlot(slot);
    EXPECT_DOUBLE_EQ(slot->getStopTime(), 3.5);
    if (c.overshoot) {
      EXPECT_NEAR(end(item), now + 0.1, 1e-9);
      EXPECT_NEAR(slot->getStopOvershoot(), 0.1 - (3.5 - now), 1e-9);
    } else {
      EXPECT_DOUBLE_EQ(end(item), 3.5);
    }
    stop();
    slot->setItem(nullptr);
  }
}

TEST_F(StopTest, aNewTriggerTakesBackAPendingStopAndTheLoopNeverFallsSilent) {
  MediaItem* item = addAudioItem(2.0);
  Slot* slot = startLoopAtZero(item, Stop::NextBeat);
  runTo(3.3);
  plug->untriggerSlot(slot);
  ASSERT_DOUBLE_EQ(end(item), 3.5);
  runTo(3.4);
  plug->triggerSlot(slot, false);
  EXPECT_FALSE(slot->isStopPending());
  EXPECT_DOUBLE_EQ(slot->getStopOvershoot(), 0.0);
  EXPECT_TRUE(plug->isLoopingSlot(slot));
  EXPECT_FALSE(plug->isPendingSlot(slot));
  EXPECT_DOUBLE_EQ(end(item), 6.0) << "lengthened at once, not at the next beat";
  runTo(3.6);
  EXPECT_EQ(slot->computeState(), SlotState::PLAYING);
  EXPECT_TRUE(slot->isOn());
}

TEST_F(StopTest, anImmediateStopInWriteModeLeavesExactlyOneCopyOfThePlayedPart) {
  // A one-shot waits in the pending list for its end when the stop comes.
  MediaItem* item = addAudioItem(8.0, false);
  Slot* slot = startLoopAtZero(item, Stop::Immediately);
  plug->setWriteModeEnabled(true);
  runTo(3.3);
  const double stoppedAt = playPosition();
  plug->untriggerSlot(slot);
  runTo(5.3);  // beats pass; the stop is settled already
  std::vector<sim::Item*> copies;
  for (sim::Item* other : reaper.items(project)) {
    if (sim::handleOf(other) != item) copies.push_back(other);
  }
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_DOUBLE_EQ(copies[0]->position(), 0.0);
  EXPECT_NEAR(copies[0]->info.get("D_LENGTH"), stoppedAt + 0.1, 1e-9);
}

TEST_F(StopTest, aStopBeforeTheScheduledStartTakesTheSlotBackAtOnce) {
  MediaItem* item = addAudioItem(2.0);
  Slot* slot = fill(0, 0, item);
  play();
  runTo(0.7);
  plug->triggerSlot(slot, false);
  ASSERT_DOUBLE_EQ(position(item), 2.0);
  plug->untriggerSlot(slot);
  EXPECT_TRUE(muted(item));
  EXPECT_DOUBLE_EQ(position(item), 0.0);
  EXPECT_FALSE(plug->isPendingSlot(slot));
  EXPECT_EQ(slot->computeState(), SlotState::STOPPED);
}

}  // namespace
}  // namespace gridlark::test
