// MIDI learn: a waiting cell takes the next pad's key, a key moves from the
// cell that had it, and learning is cancelled or replaced.
#include <gtest/gtest.h>

#include "sim/host/HostLog.h"
#include "tests/midi/MidiTestSupport.h"

namespace gridlark::test {
namespace {

class MidiLearnTest : public MidiTest {
 protected:
  // The template has to turn visual feedback on, or no light message would be sent when a key
  // moves.
  MidiLearnTest() { useTemplate(R"({"name": "Pads", "visualFeedbackIsEnabled": true})"); }
};

TEST_F(MidiLearnTest, the_next_pad_pressed_is_learned_by_the_waiting_cell_and_then_triggers_it) {
  Scene* scene = plug->getScene(2);
  plug->learnMidiForCell(scene);
  EXPECT_EQ(plug->getMidiLearnCell(), scene);
  send(kNoteOn, 40, 100);
  EXPECT_EQ(plug->getMidiLearnCell(), nullptr);
  EXPECT_EQ(scene->getMidiKey(), (MidiKey{0x90, 40}));
  EXPECT_EQ(plug->getCellByMidiKey(MidiKey{0x90, 40}), scene);

  // A controller is learned as a control-change key.
  Slot* slot = plug->getSlot(1, 1);
  plug->learnMidiForCell(slot);
  send(kNoteOff, 41, 0);
  EXPECT_EQ(plug->getMidiLearnCell(), slot) << "a note-off is not a key to learn";
  // The low bits give channel 3, and the learned key keeps that channel in its status, 0xB2.
  send(kControlChange | 2, 7, 90);
  EXPECT_EQ(slot->getMidiKey(), (MidiKey{0xB2, 7}));
}

TEST_F(MidiLearnTest, learning_a_key_another_cell_has_moves_it_and_switches_its_old_light_off) {
  Slot* first = plug->getSlot(0, 0);
  Slot* second = plug->getSlot(0, 1);
  assign(first, MidiKey{0x90, 36});
  // Marks the end of the log, so the entry at this index is the first message sent because of
  // learning.
  const size_t before = reaper.host().unattributedLog().midiOut.size();
  plug->learnMidiForCell(second);
  send(kNoteOn, 36, 100);
  EXPECT_EQ(first->getMidiKey(), NO_MIDI_KEY);
  EXPECT_EQ(second->getMidiKey(), (MidiKey{0x90, 36}));
  EXPECT_EQ(plug->getCellByMidiKey(MidiKey{0x90, 36}), second);
  const std::vector<sim::MidiOut> sent = reaper.host().unattributedLog().midiOut;
  ASSERT_GT(sent.size(), before);
  // The note-off for the old light comes before anything else. Sent later, it would switch off the
  // light of the new owner, as both use the same pad.
  EXPECT_EQ(sent[before], (sim::MidiOut{0, 0x80, 36, 0}));
}

// Starting to learn scrolls the area back to the origin, so position and grid cell agree and the
// key of slot (4, 5) is stored at (4, 5). With the corner still at (2, 3) that slot would be at
// position (2, 2).
TEST_F(MidiLearnTest, learning_starts_with_the_controlled_area_at_the_origin) {
  activeTemplate().triggersAreFixed = true;
  plug->setControlledWindow(2, 3);
  plug->learnMidiForCell(plug->getSlot(4, 5));
  EXPECT_EQ(plug->getUpmostControlledRow(), 0);
  EXPECT_EQ(plug->getLeftmostControlledColumn(), 0);
  send(kNoteOn, 50, 100);
  EXPECT_EQ(plug->getFixedSlotMidiKey(4, 5), (MidiKey{0x90, 50}));
}

TEST_F(MidiLearnTest, cancelling_or_choosing_another_cell_ends_the_wait_for_the_first) {
  Group* group = plug->getGroup(1);
  plug->learnMidiForCell(group);
  plug->cancelMidiLearn();
  EXPECT_EQ(plug->getMidiLearnCell(), nullptr);
  // Nobody is waiting now, so this press must not give the group a key.
  send(kNoteOn, 36, 100);
  EXPECT_EQ(group->getMidiKey(), NO_MIDI_KEY);

  plug->learnMidiForCell(group);
  // Only one cell can wait at a time; this call replaces the group without an explicit cancel.
  plug->learnMidiForCell(plug->getSceneGroup());
  EXPECT_EQ(plug->getMidiLearnCell(), plug->getSceneGroup());
  send(kNoteOn, 37, 100);
  EXPECT_EQ(group->getMidiKey(), NO_MIDI_KEY);
  EXPECT_EQ(plug->getSceneGroup()->getMidiKey(), (MidiKey{0x90, 37}));
}

}  // namespace
}  // namespace gridlark::test
