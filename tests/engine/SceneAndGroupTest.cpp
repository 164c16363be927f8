// Launching rows and columns: scenes, exclusive groups and scenes, group
// stops, and scene launches that start the transport.
#include <gmock/gmock.h>

#include <vector>

#include "core/CellParameterBlock.h"
#include "sim/host/HostLog.h"
#include "tests/engine/EngineFixture.h"

namespace gridlark::test {
namespace {

using ::testing::ElementsAre;

using SceneAndGroupTest = EngineTest;

// Checks how starts and stops spread over the slot grid, where a slot's first index is its scene
// (row) and its second its group (column). The tests fill slots, run the simulated transport to a
// chosen time, launch or stop something, then compare item positions, stop times and host
// parameters. A measure lasts 2.0 s, so a press at 3.3 takes effect at 4.0. Starting the transport
// and noticing deleted items are left to runMainThread(), so tests that depend on these call it
// between the press and the check.
TEST_F(SceneAndGroupTest, startingASlotOfAnExclusiveGroupStopsTheOthersInItsColumn) {
  MediaItem* first = addAudioItem(2.0);
  MediaItem* second = addAudioItem(2.0);
  Slot* a = fill(0, 0, first);
  Slot* b = fill(1, 0, second);
  setDefaultExclusive(true);
  play();
  runTo(0.05);
  plug->triggerSlot(a, false);
  runTo(3.3);
  plug->triggerSlot(b, false);
  // The next measure start after 3.3 is 4.0, so the old slot ends exactly where the new one
  // begins, without gap or overlap.
  EXPECT_DOUBLE_EQ(a->getStopTime(), 4.0);
  EXPECT_DOUBLE_EQ(end(first), 4.0);
  EXPECT_DOUBLE_EQ(position(second), 4.0);
  runTo(4.6);
  EXPECT_FALSE(a->isOn());
  EXPECT_EQ(b->computeState(), SlotState::PLAYING);
}

// Idle slots of the column have nothing to stop, but the host still learns
// that each is off, in the order a full untrigger tells it.
TEST_F(SceneAndGroupTest, anExclusiveStartTellsTheHostThatEveryIdleSlotOfTheColumnIsOff) {
  Slot* started = fill(0, 0, addAudioItem(2.0));
  Slot* idle = fill(1, 0, addAudioItem(2.0));
  Slot* empty = plug->getSlot(2, 0);
  setDefaultExclusive(true);
  play();
  runTo(0.05);
  // Filling the slots and changing the default may also have told the host something, so the log
  // is emptied right before the press.
  reaper.host().clearUnattributedLog();
  plug->triggerSlot(started, false);
  std::vector<sim::HostCall> told;
  // The range is half-open: it begins at the idle slot's first parameter and ends before those of
  // slot (3, 0). That leaves out what the started slot reports about itself.
  for (const sim::HostCall& call : reaper.host().unattributedLog().callsOf(sim::HostCallKind::Automate)) {
    if (call.index >= plug->getSlotParamBase(idle) && call.index < plug->getSlotParamBase(plug->getSlot(3, 0))) {
      told.push_back(call);
    }
  }
  const auto off = [](int index) { return sim::HostCall{sim::HostCallKind::Automate, index, 0.0}; };
  const int idleBase = plug->getSlotParamBase(idle);
  const int emptyBase = plug->getSlotParamBase(empty);
  // Each idle slot reports its trigger twice, once before and once after its record parameter.
  // ElementsAre also fixes the order, so the filled idle slot must come before the empty one.
  EXPECT_THAT(told, ElementsAre(off(idleBase + SlotParam::Trigger), off(idleBase + SlotParam::Record),
                                off(idleBase + SlotParam::Trigger), off(emptyBase + SlotParam::Trigger),
                                off(emptyBase + SlotParam::Record), off(emptyBase + SlotParam::Trigger)));
  EXPECT_FALSE(idle->getWasOn());
}

// The press leaves an idle slot's item alone; a vanished one is still
// noticed, by the main thread's next run.
TEST_F(SceneAndGroupTest, anIdleSlotWhoseItemWasDeletedIsClearedAfterAnExclusiveStart) {
  Slot* started = fill(0, 0, addAudioItem(2.0));
  MediaItem* doomed = addAudioItem(2.0);
  Slot* idle = fill(1, 0, doomed);
  setDefaultExclusive(true);
  play();
  runTo(0.05);
  // Deleted between the fill and the press, so the slot still holds the pointer to a dead item
  // while the exclusive start goes over its column.
  reaper.deleteItem(doomed);
  plug->triggerSlot(started, false);
  runMainThread();
  EXPECT_FALSE(idle->isFilled());
  EXPECT_TRUE(started->isOn());
}

TEST_F(SceneAndGroupTest, aNonExclusiveGroupLetsSlotsPlayTogether) {
  MediaItem* first = addAudioItem(2.0);
  MediaItem* second = addAudioItem(2.0);
  Slot* a = fill(0, 0, first);
  Slot* b = fill(1, 0, second);
  setDefaultExclusive(true);
  // The group's own mode wins over the exclusive default set just before. Without this line the
  // second press would stop the first slot at 4.0.
  plug->getGroup(0)->setExclusiveMode(Group::kOff);
  play();
  runTo(0.05);
  plug->triggerSlot(a, false);
  runTo(3.3);
  plug->triggerSlot(b, false);
  EXPECT_FALSE(a->isStopPending());
  EXPECT_TRUE(plug->isLoopingSlot(a));
}

TEST_F(SceneAndGroupTest, triggeringASceneStartsItsFilledSlotsAndLeavesEmptySlotsUntriggered) {
  MediaItem* first = addAudioItem(2.0);
  MediaItem* third = addAudioItem(2.0);
  Slot* a = fill(0, 0, first);
  Slot* c = fill(0, 2, third);
  Slot* empty = plug->getSlot(0, 1);
  play();
  runTo(1.2);
  plug->triggerSceneAndUpdateParam(plug->getScene(0));
  // The scene counts as triggered from the press on, although its items only start at 2.0, the
  // next measure start after 1.2.
  EXPECT_TRUE(plug->getScene(0)->isTriggered());
  EXPECT_DOUBLE_EQ(position(first), 2.0);
  EXPECT_DOUBLE_EQ(position(third), 2.0);
  EXPECT_EQ(triggerParam(a), 1.0);
  EXPECT_EQ(triggerParam(c), 1.0);
  // An empty slot in the row must not show as on in the host, even though its scene does.
  EXPECT_EQ(triggerParam(empty), 0.0);
  EXPECT_EQ(plug->GetParam(plug->getSceneParamBase(plug->getScene(0)))->Value(), 1.0);
}

TEST_F(SceneAndGroupTest, aSceneWithoutFilledSlotsChangesNothing) {
  play();
  plug->triggerScene(plug->getScene(3));
  EXPECT_FALSE(plug->getScene(3)->isTriggered());
  EXPECT_TRUE(plug->getPendingSlots().empty());
}

TEST_F(SceneAndGroupTest, anExclusiveSceneStopsTheSceneThatPlaysBeforeItsOwnSlotsStart) {
  MediaItem* first = addAudioItem(2.0);
  MediaItem* second = addAudioItem(2.0);
  Slot* a = fill(0, 0, first);
  // The two slots lie in different columns, so an exclusive group could not stop the first one.
  // Only the exclusivity between scenes can.
  Slot* b = fill(1, 1, second);
  setDefaultExclusive(true);
  play();
  runTo(0.05);
  plug->triggerSceneAndUpdateParam(plug->getScene(0));
  runTo(3.3);
  plug->triggerSceneAndUpdateParam(plug->getScene(1));
  // The old scene turns off at the press, while the slot it started sounds on until its stop time
  // at 4.0.
  EXPECT_FALSE(plug->getScene(0)->isTriggered());
  EXPECT_TRUE(plug->getScene(1)->isTriggered());
  EXPECT_DOUBLE_EQ(a->getStopTime(), 4.0);
  EXPECT_DOUBLE_EQ(position(second), 4.0);
  // The host parameter follows the press too and does not wait for the item to end.
  EXPECT_EQ(triggerParam(a), 0.0);
  EXPECT_EQ(triggerParam(b), 1.0);
}

TEST_F(SceneAndGroupTest, recordFirstTriggerActionMakesNeitherScenesNorGroupsExclusive) {
  MediaItem* first = addAudioItem(2.0);
  MediaItem* second = addAudioItem(2.0);
  Slot* a = fill(0, 0, first);
  // Both slots share column 0 and belong to different scenes, so either kind of exclusivity would
  // be enough to stop the first slot.
  Slot* b = fill(1, 0, second);
  setDefaultExclusive(true);
  plug->getGroup(0)->setExclusiveMode(Group::kOn);
  // This choice overrides both the exclusive default and the group's explicit kOn; the first scene
  // and its slot therefore go on when the second scene starts.
  setTriggerAction(TriggerActionChoice::RecordPlayStop);
  play();
  runTo(0.05);
  plug->triggerSceneAndUpdateParam(plug->getScene(0));
  runTo(3.3);
  plug->triggerSceneAndUpdateParam(plug->getScene(1));
  EXPECT_TRUE(plug->getScene(0)->isTriggered());
  EXPECT_FALSE(a->isStopPending());
  EXPECT_DOUBLE_EQ(position(second), 4.0);
  EXPECT_TRUE(b->isOn());
}

TEST_F(SceneAndGroupTest, aSceneTriggeredWhileStoppedStartsItsSlotsAndTheTransportOnce) {
  MediaItem* first = addAudioItem(2.0);
  MediaItem* second = addAudioItem(2.0);
  fill(2, 0, first);
  fill(2, 1, second);
  plug->setPlayArrangementWithClips(false);
  plug->triggerScene(plug->getScene(2));
  EXPECT_EQ(reaper.playback(project).state, 0) << "the transport starts from the main thread";
  runMainThread();
  // The parked items end the project at 2.0, a measure start.
  EXPECT_DOUBLE_EQ(position(first), 2.0);
  EXPECT_DOUBLE_EQ(position(second), 2.0);
  EXPECT_FALSE(muted(first));
  EXPECT_EQ(reaper.playback(project).state, 1);
  // One audio block with the transport running comes before the jump in time, so the audio side
  // can take note of the start.
  processBlock();
  runTo(2.6);
  EXPECT_EQ(plug->getSlot(2, 0)->computeState(), SlotState::PLAYING);
}

TEST_F(SceneAndGroupTest, aSlotLaunchedWhileStoppedStartsTheTransportAfterTheArrangement) {
  MediaItem* item = addAudioItem(2.0);
  Slot* slot = fill(0, 0, item);
  reaper.addItem(track, 0.5, 4.8);  // the arrangement ends at 5.3
  plug->setPlayArrangementWithClips(false);
  plug->triggerSlotAndUpdateParam(slot);
  // The slot is remembered as waiting until the transport really runs; the press itself does not
  // start playback.
  EXPECT_EQ(plug->getSlotAwaitingTransportStart(), slot);
  EXPECT_EQ(triggerParam(slot), 1.0);
  runMainThread();
  // The arrangement ends at 5.3, and the next measure start from there is 6.0. Cursor and item
  // must both land on it, or the clip would start late or be cut.
  EXPECT_DOUBLE_EQ(reaper.playback(project).editCursor, 6.0);
  EXPECT_DOUBLE_EQ(position(item), 6.0);
  EXPECT_EQ(reaper.playback(project).state, 1);
  processBlock();
  // The wait ends in the first audio block that sees the transport running, not in the main
  // thread's run that started it.
  EXPECT_EQ(plug->getSlotAwaitingTransportStart(), nullptr);
}

TEST_F(SceneAndGroupTest, togglingAPlayingSlotStopsItUnlessItsGroupIsExclusive) {
  struct Case {
    int exclusiveMode;
    bool stops;
  };
  for (const Case& c : {Case{Group::kOff, true}, Case{Group::kOn, false}}) {
    SCOPED_TRACE(c.exclusiveMode);
    MediaItem* item = addAudioItem(2.0);
    Slot* slot = fill(0, 0, item);
    plug->getGroup(0)->setExclusiveMode(c.exclusiveMode);
    play();
    runTo(0.05);
    plug->toggleSlot(slot);
    // The first toggle must really have started the loop, otherwise the second one would be a
    // start as well and prove nothing about stopping.
    ASSERT_TRUE(plug->isLoopingSlot(slot));
    runTo(1.3);
    plug->toggleSlot(slot);
    // With kOff the second toggle stops the slot and its parameter falls to 0.0; with kOn the slot
    // plays on and the parameter stays at 1.0.
    EXPECT_EQ(slot->isStopPending(), c.stops);
    EXPECT_EQ(triggerParam(slot), c.stops ? 0.0 : 1.0);
    stop();
    // Both cases share one fixture. The slot is emptied and the cursor set back so that the next
    // case fills the same slot and plays from 0.0 again.
    slot->setItem(nullptr);
    reaper.transport().setEditCursor(project, 0.0);
  }
}

TEST_F(SceneAndGroupTest, stoppingAGroupStopsEverySlotOfItsColumn) {
  MediaItem* first = addAudioItem(2.0);
  MediaItem* second = addAudioItem(2.0);
  MediaItem* other = addAudioItem(2.0);
  Slot* a = fill(0, 0, first);
  Slot* b = fill(1, 0, second);
  Slot* c = fill(0, 1, other);
  // With an exclusive group, starting the second slot would already stop the first, and the group
  // stop would no longer be what is tested.
  plug->getGroup(0)->setExclusiveMode(Group::kOff);
  play();
  runTo(0.05);
  for (Slot* slot : {a, b, c}) plug->triggerSlot(slot, false);
  runTo(1.3);
  plug->untriggerGroupAndUpdateParam(plug->getGroup(0));
  EXPECT_DOUBLE_EQ(a->getStopTime(), 2.0);
  EXPECT_DOUBLE_EQ(b->getStopTime(), 2.0);
  // The slot in column 1 started at the same press time, which shows that the stop keeps to its
  // own column.
  EXPECT_FALSE(c->isStopPending());
}

TEST_F(SceneAndGroupTest, stoppingTheSceneGroupStopsEveryScene) {
  MediaItem* first = addAudioItem(2.0);
  MediaItem* second = addAudioItem(2.0);
  Slot* a = fill(0, 0, first);
  Slot* b = fill(1, 1, second);
  // Both scenes have to be on at the same time, which an exclusive default would prevent.
  setDefaultExclusive(false);
  play();
  runTo(0.05);
  plug->triggerSceneAndUpdateParam(plug->getScene(0));
  plug->triggerSceneAndUpdateParam(plug->getScene(1));
  runTo(1.3);
  // The scene group goes through the same call as a column's group, but here the stop reaches
  // slots in two different columns.
  plug->untriggerGroupAndUpdateParam(plug->getSceneGroup());
  EXPECT_FALSE(plug->getScene(0)->isTriggered());
  EXPECT_FALSE(plug->getScene(1)->isTriggered());
  EXPECT_TRUE(a->isStopPending());
  EXPECT_TRUE(b->isStopPending());
}

}  // namespace
}  // namespace gridlark::test
