// The audio block's per-beat walk: how far looping items are lengthened,
// walks only on single-beat steps, and items or tracks deleted while used.
#include "tests/engine/EngineFixture.h"

namespace gridlark::test {
namespace {

class BeatWalkTest : public EngineTest {
 protected:
  // A loop playing since 0; the play position just before beat 10 (5.0 s,
  // measure 2).
  Slot* loopBeforeBeatTen(MediaItem* item) {
    Slot* slot = fill(0, 0, item);
    play();
    runTo(0.05);
    plug->triggerSlot(slot, false);
    runTo(4.95);
    return slot;
  }
};

TEST_F(BeatWalkTest, aLoopIsLengthenedWhenItEndsTwoMeasuresAheadOrLess) {
  struct Case {
    double endBefore;  // measure of the end minus the current measure, in the name
    double endAfter;
    const char* name;
  };
  // Beat 10 starts at 5.0 s, in the measure from 4 to 6 s. An end at 8.5 lies in the measure from
  // 8 to 10 s, two ahead, and moves to 12.0; an end at 10.5 lies three ahead and stays.
  const Case cases[] = {
      {5.5, 8.0, "ends in the current measure"},
      {8.5, 12.0, "two measures ahead"},
      {10.5, 10.5, "three measures ahead"},
      {3.0, 8.0, "ended before the current measure"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MediaItem* item = addAudioItem(2.0);
    loopBeforeBeatTen(item);
    // The item starts at 0, so its length is also its end.
    model(item).info.set("D_LENGTH", c.endBefore);
    runTo(5.05);
    EXPECT_DOUBLE_EQ(end(item), c.endAfter);
    stop();
    // Empties the slot and rewinds, so the next case can fill and start it from 0 again.
    plug->getSlot(0, 0)->setItem(nullptr);
    reaper.transport().setEditCursor(project, 0.0);
  }
}

TEST_F(BeatWalkTest, afterAJumpBackTheWalkWaitsForTheNextSingleBeatStep) {
  MediaItem* item = addAudioItem(2.0);
  loopBeforeBeatTen(item);
  model(item).info.set("D_LENGTH", 5.5);
  reaper.transport().setEditCursor(project, 1.05);  // beat 2, after beat 9
  processBlock();
  runTo(1.45);
  EXPECT_DOUBLE_EQ(end(item), 5.5);
  // Going from beat 9 to beat 2 is no single step, so nothing changes until 1.5 s. At beat 3 the
  // current measure is 0 and the end at 5.5 lies in measure 2, two ahead, so the loop is
  // lengthened.
  runTo(1.55);  // beat 3 follows beat 2
  EXPECT_DOUBLE_EQ(end(item), 8.0);
}

TEST_F(BeatWalkTest, aLoopWhoseItemOrTrackIsDeletedEmptiesItsSlotAtTheNextBeat) {
  // The track has to go last, since the item of each round is added to it.
  for (bool wholeTrack : {false, true}) {
    SCOPED_TRACE(wholeTrack ? "track deleted" : "item deleted");
    MediaItem* item = addAudioItem(2.0);
    Slot* slot = loopBeforeBeatTen(item);
    if (wholeTrack) {
      reaper.deleteTrack(track);
    } else {
      reaper.deleteItem(item);
    }
    runTo(5.6);
    EXPECT_EQ(slot->getItem(), nullptr);
    EXPECT_FALSE(slot->isOn());
    EXPECT_TRUE(plug->getLoopingSlots().empty());
    EXPECT_TRUE(plug->getPendingSlots().empty());
    stop();
    runMainThread();
    if (!wholeTrack) reaper.transport().setEditCursor(project, 0.0);
  }
}

TEST_F(BeatWalkTest, swappedSlotsTakeTheirPlaceInTheLaunchListsWithThem) {
  MediaItem* item = addAudioItem(2.0);
  Slot* playing = loopBeforeBeatTen(item);
  Slot* idle = plug->getSlot(3, 2);
  plug->swapSlotContents(playing, idle);
  EXPECT_TRUE(plug->isLoopingSlot(idle));
  EXPECT_FALSE(plug->isLoopingSlot(playing));
  EXPECT_EQ(idle->getItem(), item);
  model(item).info.set("D_LENGTH", 5.5);
  runTo(5.05);
  EXPECT_DOUBLE_EQ(end(item), 8.0) << "the walk keeps lengthening it in its new slot";
}

TEST_F(BeatWalkTest, aStartedSlotMovesFromPendingToLoopingOnTheBeatItBegins) {
  MediaItem* item = addAudioItem(2.0);
  Slot* slot = fill(0, 0, item);
  play();
  runTo(1.2);
  // Triggered at 1.2 s, the slot waits for the measure at 2.0 s: pending at 1.95, looping at 2.05.
  plug->triggerSlot(slot, false);
  runTo(1.95);
  EXPECT_TRUE(plug->isPendingSlot(slot));
  runTo(2.05);
  EXPECT_TRUE(plug->isLoopingSlot(slot));
  EXPECT_FALSE(plug->isPendingSlot(slot));
}

}  // namespace
}  // namespace gridlark::test
