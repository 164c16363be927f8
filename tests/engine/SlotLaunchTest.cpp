// Starting slots while the transport runs: quantised starts, looping items
// kept long enough, one-shots, retriggering, lead-ins and offset modes.
#include <cmath>

#include "tests/engine/EngineFixture.h"

namespace gridlark::test {
namespace {

using SlotLaunchTest = EngineTest;

// Checks what a launch does to the slot's item while the transport runs: where it is placed, how
// long it is kept, and whether a second trigger moves it, leaves it or cuts it for a follow-up. A
// triggered slot is pending until its start is reached; a loop then moves on to the looping slots,
// while a one-shot stays pending until it ends. Expected times rest on a measure of 2.0 s and a
// beat of 0.5 s. Follow-up items only exist after runMainThread().
constexpr double kMeasure = 2.0;

TEST_F(SlotLaunchTest, aLoopStartsOnTheNextMeasureAndIsKeptTwoToFourMeasuresAhead) {
  MediaItem* item = addAudioItem(2.0);
  Slot* slot = fill(0, 0, item);
  play();
  runTo(1.2);
  plug->triggerSlot(slot, false);
  EXPECT_DOUBLE_EQ(position(item), 2.0);
  EXPECT_DOUBLE_EQ(length(item), 2.0);
  EXPECT_FALSE(muted(item));
  EXPECT_EQ(slot->computeState(), SlotState::ALMOST_PLAYING);
  EXPECT_TRUE(plug->isPendingSlot(slot));
  EXPECT_EQ(triggerParam(slot), 1.0);

  // The times only rise, because the transport runs forward, and some steps cross several
  // measures, so the item must be lengthened again and again without a new trigger.
  for (double time : {2.3, 3.7, 5.1, 8.6, 13.9}) {
    runTo(time);
    SCOPED_TRACE(playPosition());
    EXPECT_EQ(slot->computeState(), SlotState::PLAYING);
    EXPECT_TRUE(plug->isLoopingSlot(slot));
    EXPECT_FALSE(plug->isPendingSlot(slot));
    const double measureStart = std::floor(playPosition() / kMeasure) * kMeasure;
    EXPECT_DOUBLE_EQ(std::fmod(end(item), kMeasure), 0.0);
    // Counted from the start of the current measure. At 5.1 that is 4.0, so the item has to end
    // between 8.0 and 12.0. Ending sooner would risk a gap, and ending later would leave more to
    // cut at a stop.
    EXPECT_GE(end(item) - measureStart, 2 * kMeasure);
    EXPECT_LE(end(item) - measureStart, 4 * kMeasure);
  }
}

TEST_F(SlotLaunchTest, aLateTriggerWithinTheToleranceStartsOnTheMeasureJustPassed) {
  MediaItem* item = addAudioItem(2.0);
  Slot* slot = fill(0, 0, item);
  play();
  runTo(2.05);
  plug->triggerSlot(slot, false);
  EXPECT_DOUBLE_EQ(position(item), 2.0);
  // The start already lies in the past, so the slot goes straight to looping without a pending
  // phase.
  EXPECT_TRUE(plug->isLoopingSlot(slot));
  EXPECT_EQ(slot->computeState(), SlotState::PLAYING);
}

TEST_F(SlotLaunchTest, aOneShotPlaysOutThenItsSlotTurnsOff) {
  MediaItem* item = addAudioItem(1.0, false);
  Slot* slot = fill(0, 0, item);
  setTimes(slot, Start::Immediately);
  play();
  runTo(0.6);
  // Read back from the transport, since the run need not stop at exactly 0.6 and an immediate
  // start uses the real position.
  const double started = playPosition();
  plug->triggerSlot(slot, false);
  EXPECT_DOUBLE_EQ(position(item), started);
  // A one-shot stays pending for as long as it sounds, because its end still has to be noticed to
  // turn the slot off.
  EXPECT_TRUE(plug->isPendingSlot(slot));
  runTo(started + 0.9);
  EXPECT_TRUE(slot->isOn());
  runTo(started + 1.6);
  EXPECT_FALSE(slot->isOn());
  EXPECT_FALSE(plug->isPendingSlot(slot));
  EXPECT_EQ(triggerParam(slot), 0.0);
}

TEST_F(SlotLaunchTest, aOneShotTriggeredAgainRestartsWhetherPlayingOrStopping) {
  for (bool stopping : {false, true}) {
    SCOPED_TRACE(stopping ? "stopping" : "playing");
    MediaItem* item = addAudioItem(3.0, false);
    Slot* slot = fill(0, 0, item);
    // A stop at the next measure leaves the item sounding after the untrigger, which gives time to
    // trigger it again while it is stopping.
    setTimes(slot, Start::Immediately, Stop::NextMeasure);
    reaper.transport().setEditCursor(project, 0.0);
    play();
    runTo(0.2);
    plug->triggerSlot(slot, false);
    runTo(0.7);
    if (stopping) {
      plug->untriggerSlot(slot);
      ASSERT_DOUBLE_EQ(end(item), 2.0);
    }
    runTo(0.9);
    const double again = playPosition();
    plug->triggerSlot(slot, false);
    EXPECT_DOUBLE_EQ(position(item), again);
    // The stop had cut the item to end at 2.0. The restart must undo the cut and give back the
    // full 3.0 s.
    EXPECT_DOUBLE_EQ(length(item), 3.0);
    EXPECT_TRUE(slot->isOn());
    stop();
    slot->setItem(nullptr);
  }
}

TEST_F(SlotLaunchTest, retriggeringALoopOnItsLoopBoundaryChangesNothing) {
  MediaItem* item = addAudioItem(2.0);
  Slot* slot = fill(0, 0, item);
  play();
  runTo(1.2);
  plug->triggerSlot(slot, false);
  // The loop began at 2.0 and its pass lasts 2.0 s, so its next pass starts at 4.0, exactly where
  // a trigger at 3.9 would start it. Cutting and restarting would sound the same.
  runTo(3.9);
  const double lengthBefore = length(item);
  plug->triggerSlot(slot, false);
  EXPECT_DOUBLE_EQ(position(item), 2.0);
  EXPECT_DOUBLE_EQ(length(item), lengthBefore);
  EXPECT_TRUE(plug->isLoopingSlot(slot));
}

TEST_F(SlotLaunchTest, retriggeringALoopHalfWayRestartsItNowOrCutsItAtTheQuantisedStart) {
  MediaItem* item = addAudioItem(2.0);
  Slot* slot = fill(0, 0, item);
  play();
  runTo(1.2);
  plug->triggerSlot(slot, false);
  runTo(3.3);

  slot->setPlayStartTime(Start::NextBeat);
  // From 3.3 the next beat is 3.5, which is 1.5 s into the pass and no loop boundary, so the
  // running item has to end there.
  plug->triggerSlot(slot, false);
  EXPECT_DOUBLE_EQ(position(item), 2.0);
  EXPECT_DOUBLE_EQ(end(item), 3.5) << "cut where the follow-up item starts";
  EXPECT_FALSE(plug->isLoopingSlot(slot));

  // No main thread run has made the follow-up yet, so the slot still holds the first item, and
  // this trigger simply moves that item to the present.
  slot->setPlayStartTime(Start::Immediately);
  const double now = playPosition();
  plug->triggerSlot(slot, false);
  EXPECT_DOUBLE_EQ(position(item), now);
  EXPECT_DOUBLE_EQ(length(item), 2.0);
  EXPECT_TRUE(plug->isLoopingSlot(slot));
}

TEST_F(SlotLaunchTest, aLeadInStartsAtOnceWhenItsMeasureIsCloserThanTheLeadIn) {
  // Four seconds of source, the last beat-pair (1 s) played before the downbeat.
  MediaItem* item = addAudioItem(4.0);
  Slot* slot = fill(0, 0, item);
  slot->setAnacrusis(2);
  const double initialOffset = startOffset(item);
  // Two beats are 1.0 s, so the lead-in begins 1.0 s before the end of the 4.0 s source, at 3.0.
  ASSERT_DOUBLE_EQ(initialOffset, 3.0);
  play();
  runTo(1.5);
  const double now = playPosition();
  plug->triggerSlot(slot, false);
  EXPECT_DOUBLE_EQ(position(item), now);
  // For the downbeat at 2.0 the lead-in should have begun at 1.0. Starting at about 1.5 skips the
  // part already missed, so the offset is about 3.5 and the downbeat still falls on 2.0.
  EXPECT_NEAR(startOffset(item), initialOffset + (now - 1.0), 1e-9);
}

TEST_F(SlotLaunchTest, aLeadInWithTimeToSpareStartsBeforeTheDownbeat) {
  MediaItem* item = addAudioItem(4.0);
  Slot* slot = fill(0, 0, item);
  slot->setAnacrusis(2);
  play();
  runTo(0.3);
  plug->triggerSlot(slot, false);
  // At 0.3 there is time for the whole lead-in: the downbeat is at 2.0, so the item starts at 1.0
  // with its offset unchanged.
  EXPECT_DOUBLE_EQ(position(item), 1.0);
  EXPECT_DOUBLE_EQ(startOffset(item), 3.0);
}

TEST_F(SlotLaunchTest, absoluteGateSlotsPlayInPhaseWithTheLastTempoMarker) {
  MediaItem* first = addAudioItem(2.0);
  MediaItem* second = addAudioItem(2.0);
  Slot* a = fill(0, 0, first);
  Slot* b = fill(0, 1, second);
  setTimes(a, Start::Immediately, 0, Offset::AbsoluteGate);
  setTimes(b, Start::Immediately, 0, Offset::AbsoluteGate);
  play();
  runTo(0.33);
  plug->triggerSlot(a, false);
  runTo(1.27);
  plug->triggerSlot(b, false);
  runTo(2.5);
  // The starting times differ, but the source position follows the timeline: 2.5 is 0.5 s into a
  // 2.0 s pass for both slots.
  EXPECT_NEAR(a->getSourcePositionAt(2.5), 0.5, 1e-9);
  EXPECT_NEAR(b->getSourcePositionAt(2.5), 0.5, 1e-9);
}

TEST_F(SlotLaunchTest, continueModeResumesWhereTheSourceStoodAtTheStop) {
  MediaItem* item = addAudioItem(2.0);
  Slot* slot = fill(0, 0, item);
  setTimes(slot, Start::NextMeasure, Stop::Immediately, Offset::Continue);
  play();
  runTo(0.05);
  plug->triggerSlot(slot, false);
  // With a start at 0.0, the time of the stop equals the position in the source, which the last
  // check relies on.
  ASSERT_DOUBLE_EQ(position(item), 0.0);
  runTo(0.8);
  const double stoppedAt = playPosition();
  plug->untriggerSlot(slot);
  // The slot is off at once, but its item runs on for 0.1 s. That tail must not count towards the
  // remembered offset.
  EXPECT_NEAR(end(item), stoppedAt + 0.1, 1e-9);
  EXPECT_FALSE(slot->isOn());
  // Stopped for good: later beats leave the remembered offset alone.
  EXPECT_FALSE(plug->isPendingSlot(slot));
  runTo(3.95);
  plug->triggerSlot(slot, false);
  EXPECT_DOUBLE_EQ(position(item), 4.0);
  EXPECT_NEAR(startOffset(item), stoppedAt, 1e-9);
}

TEST_F(SlotLaunchTest, resetModeStartsFromTheTakesOwnOffsetAgain) {
  MediaItem* item = addAudioItem(2.0);
  model(item).activeTake()->info.set("D_STARTOFFS", 0.25);
  Slot* slot = fill(0, 0, item);
  setTimes(slot, Start::Immediately, Stop::Immediately, Offset::Reset);
  play();
  runTo(0.3);
  plug->triggerSlot(slot, false);
  runTo(1.1);
  plug->untriggerSlot(slot);
  plug->stopSlot(slot);
  EXPECT_DOUBLE_EQ(startOffset(item), 0.25);
  EXPECT_DOUBLE_EQ(slot->getInitialOffset(), -1.0);
}

TEST_F(SlotLaunchTest, aRetriggerAheadGoesOnWithAFollowUpItemAndTheOldOneIsDeletedAtTheStop) {
  for (bool deletedByHand : {false, true}) {
    SCOPED_TRACE(deletedByHand ? "old item deleted by hand" : "old item left");
    MediaItem* item = addAudioItem(2.0);
    Slot* slot = fill(0, 0, item);
    play();
    runTo(0.05);
    plug->triggerSlot(slot, false);
    runTo(3.3);
    slot->setPlayStartTime(Start::NextBeat);
    plug->triggerSlot(slot, false);
    runMainThread();
    // The main thread has swapped the slot's item by now. The old one still sounds until 3.5, so
    // it waits for deletion and is not removed at once.
    MediaItem* followUp = slot->getItem();
    ASSERT_NE(followUp, item);
    ASSERT_NE(followUp, nullptr);
    EXPECT_DOUBLE_EQ(end(item), 3.5);
    EXPECT_DOUBLE_EQ(position(followUp), 3.5);
    EXPECT_FALSE(muted(followUp));
    EXPECT_EQ(plug->getItemsToDelete().count(item), 1u);
    // The list of items to delete now holds a pointer to an item that no longer exists; the
    // cleanup has to drop it without touching it.
    if (deletedByHand) reaper.deleteItem(item);
    runTo(4.2);
    EXPECT_EQ(slot->computeState(), SlotState::PLAYING);
    stop();
    // The transport must stop first and the main thread run after it; only then are the waiting
    // items deleted and the follow-up parked.
    runMainThread();
    EXPECT_EQ(reaper.item(item), nullptr);
    EXPECT_TRUE(plug->getItemsToDelete().empty());
    EXPECT_TRUE(isParked(followUp));
    slot->setItem(nullptr);
    reaper.transport().setEditCursor(project, 0.0);
  }
}

TEST_F(SlotLaunchTest, aOneShotTriggeredAgainForTheMomentItEndsPlaysAgainFromThere) {
  MediaItem* item = addAudioItem(2.0, false);
  Slot* slot = fill(0, 0, item);
  play();
  runTo(0.05);
  plug->triggerSlot(slot, false);
  runTo(1.3);
  plug->triggerSlot(slot, false);  // the next measure is where its pass ends
  runMainThread();
  // On a loop, a trigger for the moment its pass ends changes nothing. A one-shot would fall
  // silent at 2.0, so it needs a second item from there.
  MediaItem* followUp = slot->getItem();
  ASSERT_NE(followUp, item) << "a one-shot does not loop by itself";
  EXPECT_DOUBLE_EQ(position(followUp), 2.0);
  runTo(2.6);
  EXPECT_TRUE(slot->isOn());
  EXPECT_NE(slot->computeState(), SlotState::STOPPED);
}

}  // namespace
}  // namespace gridlark::test
