// Following the transport: parking at a stop, not at a pause, resuming in a
// later run, write mode, and tempo changes of beat-timebase items.
#include "tests/engine/EngineFixture.h"

namespace gridlark::test {
namespace {

using TransportTest = EngineTest;

TEST_F(TransportTest, stoppingTheTransportParksEverySlotAndKeepsWhatWasOn) {
  MediaItem* first = addAudioItem(2.0);
  // The second item is a one-shot, so the stop has to clear both the looping list and the pending
  // list, where a one-shot waits for its end.
  MediaItem* second = addAudioItem(3.0, false);
  Slot* a = fill(0, 0, first);
  Slot* b = fill(0, 1, second);
  play();
  runTo(0.05);
  plug->triggerSceneAndUpdateParam(plug->getScene(0));
  runTo(2.6);
  stop();
  for (MediaItem* item : {first, second}) EXPECT_TRUE(isParked(item));
  for (Slot* slot : {a, b}) {
    EXPECT_FALSE(slot->isOn());
    // Being on is cleared, but the memory of it stays, which a later launch or reset needs to
    // bring the slot back.
    EXPECT_TRUE(slot->getWasOn());
  }
  EXPECT_FALSE(plug->getScene(0)->isTriggered());
  EXPECT_TRUE(plug->getPendingSlots().empty());
  EXPECT_TRUE(plug->getLoopingSlots().empty());
}

TEST_F(TransportTest, pausingParksNothingButStoppingFromThePauseDoes) {
  MediaItem* item = addAudioItem(2.0);
  Slot* slot = fill(0, 0, item);
  play();
  runTo(0.05);
  plug->triggerSlot(slot, false);
  runTo(2.6);
  const double lengthBefore = length(item);
  pause();
  EXPECT_FALSE(muted(item));
  EXPECT_DOUBLE_EQ(position(item), 0.0);
  EXPECT_DOUBLE_EQ(length(item), lengthBefore);
  EXPECT_TRUE(slot->isOn());
  processBlock();
  EXPECT_FALSE(muted(item));

  stop();
  EXPECT_TRUE(isParked(item));
  EXPECT_FALSE(slot->isOn());
  EXPECT_TRUE(slot->getWasOn());
}

TEST_F(TransportTest, aSlotThatWasOnPlaysAgainWhenTheNextLaunchStartsTheTransport) {
  MediaItem* first = addAudioItem(2.0);
  MediaItem* second = addAudioItem(2.0);
  Slot* a = fill(0, 0, first);
  Slot* b = fill(1, 1, second);
  play();
  runTo(0.05);
  plug->triggerSlot(a, false);
  runTo(2.6);
  stop();
  plug->setPlayArrangementWithClips(true);
  reaper.transport().setEditCursor(project, 0.0);
  // No play() follows: triggering b is what starts the transport, and a comes back because the
  // stop left its was-on state. The cursor at 0 puts the start just before 0.3.
  plug->triggerSlot(b, false);
  runMainThread();
  processBlock();
  runTo(0.3);
  EXPECT_EQ(a->computeState(), SlotState::PLAYING);
  EXPECT_EQ(b->computeState(), SlotState::PLAYING);
}

TEST_F(TransportTest, writeModeCutsThePlayedPartAndParksTheItemAfterItsCopyAtTheStop) {
  MediaItem* item = addAudioItem(2.0);
  Slot* slot = fill(0, 0, item);
  plug->setPlayClipsWithArrangement(true);
  plug->setWriteModeEnabled(true);
  play();
  runTo(0.05);
  plug->triggerSlot(slot, false);
  runTo(3.3);
  // The plug-in has processed the block that starts here: it ends one block on.
  const double stoppedAt = playPosition() + blockSeconds();
  // The transport is stopped directly, so that the audio block and the main thread can be run one
  // at a time and the state between them checked.
  reaper.transport().stop(project);
  ASSERT_DOUBLE_EQ(playPosition(), 0.0);  // back at the edit cursor, as REAPER does
  processBlock();
  // Cut where the transport stopped; copied and parked on the main thread.
  EXPECT_DOUBLE_EQ(position(item), 0.0);
  EXPECT_NEAR(end(item), stoppedAt, 1e-9);
  EXPECT_FALSE(muted(item));
  EXPECT_FALSE(plug->isWriteModeEnabled());
  // Unlike an ordinary stop, one in write mode leaves no was-on state, and it switches write mode
  // off within the audio block.
  EXPECT_FALSE(slot->getWasOn());
  runMainThread();
  EXPECT_TRUE(isParked(item));
  EXPECT_FALSE(slot->isOn());
  int copies = 0;
  for (sim::Item* other : reaper.items(project)) {
    if (sim::handleOf(other) == item) continue;
    ++copies;
    EXPECT_DOUBLE_EQ(other->position(), 0.0);
    EXPECT_NEAR(other->info.get("D_LENGTH"), stoppedAt, 1e-9) << "the played part, copied before the parking";
    EXPECT_EQ(other->info.get("B_MUTE"), 0.0);
  }
  EXPECT_EQ(copies, 1);
}

TEST_F(TransportTest, audioWithBeatTimebaseFollowsTheTempoWhileMidiKeepsItsRate) {
  // At 120 BPM before the marker and 60 after it, audio launched at 4.5 has to run at 60 / 120 =
  // 0.5 to keep its beats, while MIDI stays at 1.0.
  reaper.project(project)->timeMap.addMarker(4.0, 60.0);
  struct Case {
    const char* type;
    double playingRate;
  };
  for (const Case& c : {Case{"WAVE", 0.5}, Case{"MIDI", 1.0}}) {
    SCOPED_TRACE(c.type);
    MediaItem* item = addAudioItem(2.0, true, c.type);
    setTimebase(item, 1.0);
    Slot* slot = fill(0, 0, item);
    setTimes(slot, Start::Immediately);
    play();
    runTo(4.5);
    plug->triggerSlot(slot, false);
    EXPECT_DOUBLE_EQ(playRate(item), c.playingRate);
    runTo(5.0);
    stop();
    EXPECT_DOUBLE_EQ(playRate(item), 1.0) << "back at the project start's tempo";
    // Emptying the slot and going back to 0 lets the second case fill the same cell and reach 4.5
    // from the same start.
    slot->setItem(nullptr);
    reaper.transport().setEditCursor(project, 0.0);
  }
}

TEST_F(TransportTest, theHostsResetRestartsWhatWasOnFromTheEditCursorExceptAfterAPause) {
  MediaItem* item = addAudioItem(2.0);
  Slot* slot = fill(0, 0, item);
  plug->setPlayClipsWithArrangement(true);
  play();
  runTo(0.05);
  plug->triggerSlot(slot, false);
  runTo(2.6);
  pause();
  // The pause is remembered until a reset uses it up, so this one leaves the item at 0.0 and the
  // reset after the stop does restart it.
  plug->Reset();
  runMainThread();
  EXPECT_DOUBLE_EQ(position(item), 0.0) << "a pause skips the restart once";
  stop();
  ASSERT_TRUE(isParked(item));

  // A cursor at 4.0 tells a restart from the old place, since the item had begun at 0.0.
  reaper.transport().setEditCursor(project, 4.0);
  plug->Reset();
  EXPECT_TRUE(isParked(item)) << "restarted on the main thread";
  runMainThread();
  EXPECT_DOUBLE_EQ(position(item), 4.0);
  EXPECT_FALSE(muted(item));
  EXPECT_TRUE(slot->isOn());
}

TEST_F(TransportTest, aMidiPanicSendsAllNotesOffOnEveryChannelInOrder) {
  plug->requestMidiPanic();
  const size_t before = reaper.host().unattributedLog().midiOut.size();
  processBlock();
  const std::vector<sim::MidiOut> sent = reaper.host().unattributedLog().midiOut;
  // One opening message, then for each of 16 channels controller 123 and 128 note-offs: 1 + 16 *
  // 129 = 2065. Channel c, counted from 0, begins at 1 + 129 * c, so index 130 opens the second
  // channel and 2064 is the last note-off.
  ASSERT_EQ(sent.size() - before, 1u + 16u * 129u);
  const sim::MidiOut* messages = sent.data() + before;
  EXPECT_EQ(messages[0], (sim::MidiOut{0, 0xB0, 0, 0}));
  EXPECT_EQ(messages[1], (sim::MidiOut{0, 0xB0, 123, 127}));
  EXPECT_EQ(messages[2], (sim::MidiOut{0, 0x80, 0, 0}));
  EXPECT_EQ(messages[129], (sim::MidiOut{0, 0x80, 127, 0}));
  EXPECT_EQ(messages[130], (sim::MidiOut{0, 0xB1, 123, 127}));
  EXPECT_EQ(messages[1 + 16 * 129 - 1], (sim::MidiOut{0, 0x8F, 127, 0}));
  processBlock();
  EXPECT_EQ(reaper.host().unattributedLog().midiOut.size(), sent.size()) << "sent once";
}

// The main thread asks for the transport as the last audio block saw it,
// not as REAPER's play state has it meanwhile.
TEST_F(TransportTest, theMainThreadSeesTheTransportOfTheLastAudioBlock) {
  EXPECT_FALSE(plug->isTransportRunning());
  reaper.transport().play(project);
  // REAPER's state has changed, but the answer turns only when a block has passed; the stop below
  // lags in the same way.
  EXPECT_FALSE(plug->isTransportRunning());
  processBlock();
  EXPECT_TRUE(plug->isTransportRunning());
  EXPECT_TRUE(plug->isHostTransportRunning());
  reaper.transport().stop(project);
  EXPECT_TRUE(plug->isTransportRunning());
  processBlock();
  EXPECT_FALSE(plug->isTransportRunning());
  EXPECT_FALSE(plug->isHostTransportRunning());
}

}  // namespace
}  // namespace gridlark::test
