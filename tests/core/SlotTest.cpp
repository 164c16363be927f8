// Slots: item validation, the state over the play position, start offsets
// and the anacrusis, looped take envelopes, swapping.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/RecordingSession.h"
#include "tests/CaseName.h"
#include "tests/core/GridTestSupport.h"

namespace gridlark::test {
namespace {

using SlotTest = GridTest;

// The flags are set before the item goes, so finding them false later proves that they were reset.
// computeState() is the first access after the deletion, so it has to notice the dead item itself;
// the getters after it read a slot that is already emptied.
TEST_F(SlotTest, ASlotWhoseItemWasDeletedIsEmptiedOnTheNextAccess) {
  Slot* slot = grid().getSlot(0, 0);
  MediaItem* item = addItem(0.0, 2.0, 2.0);
  GetSetMediaItemTakeInfo(takeOf(item), "P_NAME", const_cast<char*>("Riff"));
  slot->setItem(item);
  slot->setOn(true);
  slot->setWasOn(true);
  slot->setEditing(true);
  reaper.playback().state = sim::Playback::kPlaying;
  // Position 1.0 lies inside the item, which runs from 0.0 to 2.0. The transport keeps running
  // after the deletion, so the later STOPPED can only come from the missing item.
  reaper.playback().playPosition = 1.0;
  EXPECT_EQ(slot->getName(), "Riff");
  EXPECT_EQ(slot->computeState(), SlotState::PLAYING);

  reaper.deleteItem(item);
  EXPECT_EQ(slot->computeState(), SlotState::STOPPED);
  EXPECT_EQ(slot->getItem(), nullptr);
  EXPECT_EQ(slot->getName(), "");
  EXPECT_FALSE(slot->getWasOn());
  EXPECT_FALSE(slot->isEditing());
  EXPECT_TRUE(slot->isItemAtRest());
}

// The item is already deleted when a second project is added and becomes current, yet getItem()
// still returns the pointer. Checking it against the wrong project would empty slots whose items
// still exist, so the check waits until the first project is current again, and then clears the
// stale pointer.
TEST_F(SlotTest, AnItemOfAnotherCurrentProjectIsKeptUnchecked) {
  Slot* slot = grid().getSlot(0, 1);
  MediaItem* item = addItem(0.0, 1.0, 1.0);
  slot->setItem(item);
  reaper.deleteItem(item);
  reaper.addProject();
  EXPECT_EQ(slot->getItem(), item);
  reaper.setCurrentProject(reaper.projects().front());
  EXPECT_EQ(slot->getItem(), nullptr);
}

// A session hides the item without replacing it: the fill state, the name and the scene's
// hasFilledSlot() all ignore the item while the session is set, and the old take shows again once
// the session is cleared.
TEST_F(SlotTest, ARecordingSlotIsNotFilledAndHasNoName) {
  Slot* slot = grid().getSlot(0, 0);
  MediaItem* item = addItem(0.0, 1.0, 1.0);
  GetSetMediaItemTakeInfo(takeOf(item), "P_NAME", const_cast<char*>("Old take"));
  slot->setItem(item);
  // A default-constructed session, neither armed nor started, is enough to make the slot count as
  // recording.
  slot->setRecordingSession(RecordingSession{});
  EXPECT_FALSE(slot->isFilled());
  EXPECT_EQ(slot->getName(), "");
  EXPECT_FALSE(grid().getScene(0)->hasFilledSlot());
  slot->clearRecordingSession();
  EXPECT_TRUE(grid().getScene(0)->hasFilledSlot());
  EXPECT_EQ(grid().collectClipNames(), std::set<std::string>{"Old take"});
}

// ----------------------------------------------------------------- states

// The item: at 10 s, 4 s long, its source `sourceLength` long and the take
// starting at `startOffset` (a lead-in of sourceLength - startOffset).
struct StateCase {
  const char* name;
  double sourceLength;
  double startOffset;
  bool looped;
  bool muted;
  bool on;
  // -1 means that no stop is wanted, 0 that a stop is pending without a position, and a positive
  // value is the project position of the stop, such as 20.0, which lies beyond the item's end at
  // 14.0.
  double stopTime;
  // Seconds taken off the item's end: 0.1 moves the effective end from 14.0 to 13.9.
  double overshoot;
  // 0 is a stopped transport; the other rows use kPlay or kPause.
  int playState;
  double position;
  SlotState expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StateCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class SlotStateTest : public GridTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(SlotStateTest, FollowsThePlayPosition) {
  const StateCase& c = GetParam();
  Slot* slot = grid().getSlot(1, 1);
  MediaItem* item = addItem(10.0, 4.0, c.sourceLength);
  SetMediaItemInfo_Value(item, "B_LOOPSRC", c.looped ? 1.0 : 0.0);
  SetMediaItemInfo_Value(item, "B_MUTE", c.muted ? 1.0 : 0.0);
  // Written straight to the take and before setItem(), so the offset counts as the take's own.
  // Setting it through setStartOffset() would count as a move away from that offset, and the
  // lead-in rows would lose their anacrusis.
  SetMediaItemTakeInfo_Value(takeOf(item), "D_STARTOFFS", c.startOffset);
  slot->setItem(item);
  slot->setOn(c.on);
  slot->setStopTime(c.stopTime);
  slot->setStopOvershoot(c.overshoot);
  reaper.playback().state = c.playState;
  reaper.playback().playPosition = c.position;
  EXPECT_EQ(slot->computeState(), c.expected);
}

constexpr int kPlay = sim::Playback::kPlaying;
constexpr int kPause = sim::Playback::kPaused;

// The start is inclusive, as position 10.0 already plays, and the end is exclusive, as a one-shot
// at 14.0 has ended. An ended slot with a stop still ahead reads ENDED_BEFORE_STOP, otherwise
// STOPPED. Position 13.95 would still play without the overshoot, but lies past 13.9 with it. A 4
// s source from offset 3.0 leaves a lead-in of 1 s, so 10.5 is inside it and 11.5 after it. The
// last row has no source length to compute a lead-in from and simply plays.
INSTANTIATE_TEST_SUITE_P(
    Slots, SlotStateTest,
    ::testing::Values(
        StateCase{"transport stopped", 2.0, 0.0, true, false, true, -1, 0, 0, 11.0, SlotState::STOPPED},
        StateCase{"not started", 2.0, 0.0, true, false, false, -1, 0, kPlay, 11.0, SlotState::STOPPED},
        StateCase{"before its start", 2.0, 0.0, true, false, true, -1, 0, kPlay, 9.5, SlotState::ALMOST_PLAYING},
        StateCase{"looping", 2.0, 0.0, true, false, true, -1, 0, kPlay, 13.0, SlotState::PLAYING},
        StateCase{"at its very start", 2.0, 0.0, true, false, true, -1, 0, kPlay, 10.0, SlotState::PLAYING},
        StateCase{"paused counts", 2.0, 0.0, true, false, true, -1, 0, kPause, 13.0, SlotState::PLAYING},
        StateCase{"muted by hand", 2.0, 0.0, true, true, true, -1, 0, kPlay, 13.0, SlotState::STOPPED},
        StateCase{"stop pending", 2.0, 0.0, true, false, true, 0, 0, kPlay, 13.0, SlotState::ALMOST_STOPPING},
        StateCase{"stop ahead", 2.0, 0.0, true, false, true, 20.0, 0, kPlay, 13.0, SlotState::ALMOST_STOPPING},
        StateCase{"one-shot ended, stop ahead", 4.0, 0.0, false, false, true, 20.0, 0, kPlay, 14.0,
                  SlotState::ENDED_BEFORE_STOP},
        StateCase{"one-shot ended", 4.0, 0.0, false, false, true, 0, 0, kPlay, 14.5, SlotState::STOPPED},
        StateCase{"overshoot ends it early", 2.0, 0.0, true, false, true, 20.0, 0.1, kPlay, 13.95,
                  SlotState::ENDED_BEFORE_STOP},
        StateCase{"overshoot, no stop", 2.0, 0.0, true, false, true, -1, 0.1, kPlay, 13.95, SlotState::STOPPED},
        StateCase{"in the lead-in", 4.0, 3.0, true, false, true, -1, 0, kPlay, 10.5, SlotState::PLAYING_ANACRUSIS},
        StateCase{"after the lead-in", 4.0, 3.0, true, false, true, -1, 0, kPlay, 11.5, SlotState::PLAYING},
        StateCase{"empty source", 0.0, 1.0, true, false, true, -1, 0, kPlay, 12.0, SlotState::PLAYING}),
    gridlark::cases::ByPrintedCase());

// No item is set, so the state has to come from the session alone. Position 7.0 is before the
// start at 8.0, and 8.0 itself already counts as playing.
TEST_F(SlotTest, ARecordingFollowsItsOwnStartAndScheduledEnd) {
  Slot* slot = grid().getSlot(0, 0);
  reaper.playback().state = kPlay;
  RecordingSession session;
  session.arm(nullptr, nullptr, 0);
  session.startAt(8.0);
  slot->setRecordingSession(session);
  reaper.playback().playPosition = 7.0;
  EXPECT_EQ(slot->computeState(), SlotState::ALMOST_PLAYING);
  reaper.playback().playPosition = 8.0;
  EXPECT_EQ(slot->computeState(), SlotState::PLAYING);
  // Scheduling the end is enough to change the state: the play position is still 8.0, one second
  // before the stop at 9.0.
  slot->getRecordingSession()->stopAtQuantised(9.0);
  EXPECT_EQ(slot->computeState(), SlotState::ALMOST_STOPPING);
}

// ---------------------------------------------------------- start offsets

TEST_F(SlotTest, ResettingReturnsTheTakeToItsOwnOffset) {
  Slot* slot = grid().getSlot(0, 0);
  MediaItem* item = addItem(0.0, 4.0, 4.0);
  MediaItem_Take* take = takeOf(item);
  SetMediaItemTakeInfo_Value(take, "D_STARTOFFS", 0.5);
  slot->setItem(item);

  // The first move away from the take's offset stores that offset, 0.5, as the initial one. The
  // second move below must not overwrite it with 2.0, or the reset would return to the wrong
  // place.
  slot->setStartOffset(2.0);
  EXPECT_EQ(slot->getInitialOffset(), 0.5);
  EXPECT_EQ(slot->getStartOffset(), 2.0);
  // The source is 4.0 long, so 9.0 wraps twice and leaves 1.0.
  slot->setStartOffset(9.0);
  EXPECT_EQ(slot->getStartOffset(), 1.0) << "wrapped into the source";
  slot->resetStartOffset(0.0);
  EXPECT_EQ(slot->getStartOffset(), 0.5);
  // -1.0 marks that no initial offset is stored; the take itself holds it again.
  EXPECT_EQ(slot->getInitialOffset(), -1.0);

  // Shifts count from the take's own offset of 0.5 and wrap at the source length in both
  // directions: 0.5 + 5.0 = 5.5 becomes 1.5, and 0.5 - 1.0 = -0.5 becomes 3.5.
  EXPECT_EQ(slot->shiftedInitialOffset(5.0), 1.5);
  EXPECT_EQ(slot->shiftedInitialOffset(-1.0), 3.5);
}

// A source length of 0.0 can't serve as a divisor for wrapping, so offsets and source positions
// come out as 0.0, and the lead-in ends at the item's start.
TEST_F(SlotTest, AnEmptySourceNeverDividesByZero) {
  Slot* slot = grid().getSlot(0, 0);
  MediaItem* item = addItem(0.0, 4.0, 0.0);
  SetMediaItemTakeInfo_Value(takeOf(item), "D_STARTOFFS", 1.0);
  slot->setItem(item);
  EXPECT_EQ(slot->shiftedInitialOffset(2.0), 0.0);
  EXPECT_EQ(slot->getSourcePositionAt(3.0), 0.0);
  EXPECT_EQ(slot->getAnacrusisEndPosition(), 0.0);
  reaper.take(takeOf(item))->addEnvelope("Volume");
  bool noSort = false;
  InsertEnvelopePoint(GetTakeEnvelope(takeOf(item), 0), 0.5, 1.0, 0, 0.0, false, &noSort);
  // With a cycle length of zero there is no end to the number of cycles, so looping has to leave
  // the single point as it is.
  slot->loopTakeEnvelopes();
  EXPECT_EQ(CountEnvelopePoints(GetTakeEnvelope(takeOf(item), 0)), 1);
}

TEST_F(SlotTest, ANextStartOffsetEqualToTheStoredOneIsKept) {
  Slot* slot = grid().getSlot(0, 0);
  MediaItem* item = addItem(0.0, 4.0, 4.0);
  SetMediaItemTakeInfo_Value(takeOf(item), "D_STARTOFFS", 0.5);
  slot->setItem(item);

  slot->setNextStartOffset(0.5);
  EXPECT_EQ(slot->getRawNextStartOffset(), -1.0) << "the initial offset needs no storing";
  slot->setNextStartOffset(1.5);
  // The repeated call is the point of the test: a value equal to the one already stored must not
  // be taken for one that needs no storing and so clear it.
  slot->setNextStartOffset(1.5);
  EXPECT_EQ(slot->getNextStartOffset(0.0), 1.5);
  // Applying moves the take to 1.5 and keeps 0.5 as the offset to return to; resetPlayState() then
  // restores 0.5 and forgets the stored next offset.
  slot->applyNextStartOffset(0.0);
  EXPECT_EQ(slot->getStartOffset(), 1.5);
  slot->resetPlayState();
  EXPECT_EQ(slot->getStartOffset(), 0.5);
  EXPECT_EQ(slot->getRawNextStartOffset(), -1.0);
}

// Both slots have moved their takes, so each holds an initial offset: 1.0 for itemA and 2.0 for
// itemB. swapWith() has to carry these along with the items. If they stayed with the slots, the
// reset would put itemA at 2.0 and itemB at 1.0.
TEST_F(SlotTest, SwappedSlotsStopAtTheirTakesOwnOffsets) {
  Slot* a = grid().getSlot(0, 0);
  Slot* b = grid().getSlot(1, 0);
  MediaItem* itemA = addItem(0.0, 4.0, 4.0);
  MediaItem* itemB = addItem(8.0, 4.0, 4.0);
  SetMediaItemTakeInfo_Value(takeOf(itemA), "D_STARTOFFS", 1.0);
  SetMediaItemTakeInfo_Value(takeOf(itemB), "D_STARTOFFS", 2.0);
  a->setItem(itemA);
  b->setItem(itemB);
  a->setStartOffset(3.0);
  b->setStartOffset(0.25);
  a->swapWith(*b);
  EXPECT_EQ(a->getItem(), itemB);
  a->resetPlayState();
  b->resetPlayState();
  EXPECT_EQ(GetMediaItemTakeInfo_Value(takeOf(itemA), "D_STARTOFFS"), 1.0);
  EXPECT_EQ(GetMediaItemTakeInfo_Value(takeOf(itemB), "D_STARTOFFS"), 2.0);
}

TEST_F(SlotTest, TheLeadInEndsWhereTheQuantisedStartLies) {
  Slot* slot = grid().getSlot(0, 0);
  MediaItem* item = addItem(6.0, 8.0, 4.0);
  SetMediaItemTakeInfo_Value(takeOf(item), "D_STARTOFFS", 3.0);
  slot->setItem(item);
  // The lead-in is what remains of the source after the offset, 4.0 - 3.0 = 1.0, so it ends at 6.0
  // + 1.0. The length below is in beats, hence 2.0.
  EXPECT_EQ(slot->getAnacrusisEndPosition(), 7.0);
  EXPECT_DOUBLE_EQ(slot->getAnacrusisLength(), 2.0) << "1 s at 120 bpm";
  // Away from the take's own offset there is no lead-in, so its end falls back to the item's start
  // instead of 6.0 + 3.0.
  slot->setStartOffset(1.0);
  EXPECT_EQ(slot->getAnacrusisEndPosition(), 6.0) << "moved away from its lead-in";
}

// ---------------------------------------------------------- take envelopes

class LoopedEnvelopeTest : public GridTest {
 protected:
  void SetUp() override {
    // An item of 3.5 s over a 1 s source has three full cycles and a half one, so the loop has to
    // stop inside a cycle.
    item = addItem(0.0, 3.5, 1.0);
    take = takeOf(item);
    slot = grid().getSlot(0, 0);
    slot->setItem(item);
  }

  TrackEnvelope* envelopeWith(const char* name, std::initializer_list<double> times) {
    reaper.take(take)->addEnvelope(name);
    TrackEnvelope* envelope = GetTakeEnvelopeByName(take, name);
    // The value is ten times the time, so a copy shows by its value which point it was made from.
    for (double time : times) InsertEnvelopePoint(envelope, time, time * 10.0, 0, 0.0, false, nullptr);
    return envelope;
  }

  std::vector<double> times(TrackEnvelope* envelope) {
    std::vector<double> found;
    for (int i = 0; i < CountEnvelopePoints(envelope); ++i) {
      double time = 0.0;
      GetEnvelopePoint(envelope, i, &time, nullptr, nullptr, nullptr, nullptr);
      found.push_back(time);
    }
    return found;
  }

  // As the plug-in does: room made on the main thread, then the loop.
  void loop() {
    slot->reserveTakeEnvelopeRoom();
    slot->loopTakeEnvelopes();
  }

  MediaItem* item = nullptr;
  MediaItem_Take* take = nullptr;
  Slot* slot = nullptr;
};

TEST_F(LoopedEnvelopeTest, PointsOfTheFirstCycleAreCopiedToEveryFurtherCycle) {
  TrackEnvelope* volume = envelopeWith("Volume", {0.0, 0.5});
  loop();
  // The copy of 0.5 in the fourth cycle lands on 3.5, exactly the item's end, and is still kept.
  EXPECT_EQ(times(volume), (std::vector<double>{0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5}));

  SetMediaItemInfo_Value(item, "D_LENGTH", 1.5);
  loop();
  EXPECT_EQ(times(volume), (std::vector<double>{0.0, 0.5, 1.0, 1.5})) << "old copies go first";
  slot->unloopTakeEnvelopes();
  EXPECT_EQ(times(volume), (std::vector<double>{0.0, 0.5}));
  EXPECT_TRUE(slot->getLoopedTakeEnvelopes().none());
}

TEST_F(LoopedEnvelopeTest, AnEnvelopeDrawnAcrossCyclesIsLeftAlone) {
  // The point at 2.5 lies beyond the first cycle, which ends at 1.0, so the envelope counts as
  // drawn by hand. Looping it would overwrite that work, and marking it as looped would let a
  // later unloop delete the point.
  TrackEnvelope* pan = envelopeWith("Pan", {0.0, 2.5});
  loop();
  EXPECT_EQ(times(pan), (std::vector<double>{0.0, 2.5}));
  EXPECT_TRUE(slot->getLoopedTakeEnvelopes().none());
}

TEST_F(LoopedEnvelopeTest, EveryEnvelopeOfTheTakeIsLoopedHoweverMany) {
  std::vector<TrackEnvelope*> envelopes;
  // Seventy envelopes are more than a 64-bit word has bits, so keeping track of the looped ones in
  // a single word would lose the last six.
  for (int i = 0; i < 70; ++i) envelopes.push_back(envelopeWith(("Envelope " + std::to_string(i)).c_str(), {0.0, 0.5}));
  loop();
  for (size_t i = 0; i < envelopes.size(); ++i) {
    EXPECT_EQ(times(envelopes[i]), (std::vector<double>{0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5})) << i;
  }
  slot->unloopTakeEnvelopes();
  EXPECT_EQ(times(envelopes.back()), (std::vector<double>{0.0, 0.5}));
  EXPECT_TRUE(slot->getLoopedTakeEnvelopes().none());
}

TEST_F(LoopedEnvelopeTest, TheCopiesDoNotDependOnWhereUnsortedPointsGo) {
  // The simulated host can place points inserted without sorting before or after the existing
  // ones. Copying by index must therefore not pick up a fresh copy as its source. Each round adds
  // an envelope of its own, so the second doesn't start from looped points.
  for (bool first : {false, true}) {
    TrackEnvelope* volume = envelopeWith(first ? "Pitch" : "Volume", {0.0, 0.25, 0.5});
    reaper.envelope(volume)->unsortedPointsGoFirst = first;
    loop();
    EXPECT_EQ(times(volume), (std::vector<double>{0.0, 0.25, 0.5, 1.0, 1.25, 1.5, 2.0, 2.25, 2.5, 3.0, 3.25, 3.5}))
        << first;
    std::vector<double> values;
    for (int i = 0; i < CountEnvelopePoints(volume); ++i) {
      double value = 0.0;
      GetEnvelopePoint(volume, i, nullptr, &value, nullptr, nullptr, nullptr);
      values.push_back(value);
    }
    // Matching times alone could hide a copy taken from the wrong point; the values have to repeat
    // 0, 2.5, 5 in each of the four cycles.
    EXPECT_EQ(values, (std::vector<double>{0, 2.5, 5, 0, 2.5, 5, 0, 2.5, 5, 0, 2.5, 5})) << first;
  }
}

}  // namespace
}  // namespace gridlark::test
