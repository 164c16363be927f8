/*
 * Plays MIDI messages into the plug-in and checks which cell, parameter or action they reach. A
 * message is first offered to a cell waiting to learn; otherwise template keys come before cell
 * keys, and a held modifier replaces what a cell key does. Presses and releases then act by the
 * toggle mode of the cell. REAPER actions and clearing a slot are finished on the main thread, so
 * those tests run it before looking at the result.
 */
#include "core/GlobalParameters.h"
#include "sim/reaper/ActionModel.h"
#include "tests/midi/MidiTestSupport.h"

namespace gridlark::test {
namespace {

const MidiKey kPad{0x90, 36};
const MidiKey kKnob{0xB0, 21};

class MidiDispatchTest : public MidiTest {
 protected:
  // Starting and stopping immediately lets a test read the slot's state right after a message,
  // without running the transport to a measure.
  MidiDispatchTest() {
    slot = fill(0, 0, addAudioItem(2.0));
    setTimes(slot, Start::Immediately, Stop::Immediately);
    assign(slot, kPad);
  }
  bool isPlaying(Slot* s) { return s->computeState() == SlotState::PLAYING; }
  // Searches the log of the simulated host, so it tells whether the action was run at any time in
  // the test.
  bool actionRan(int command) {
    for (const auto& record : reaper.actions().log()) {
      if (record.command == command) return true;
    }
    return false;
  }

  Slot* slot = nullptr;
};

TEST_F(MidiDispatchTest, a_pad_starts_its_slot_and_a_momentary_release_stops_it) {
  play();
  setToggleMode(slot, MidiTogglable::kOff);
  send(kNoteOn, 36, 100);
  EXPECT_TRUE(isPlaying(slot));
  EXPECT_TRUE(slot->isMidiTriggerHeld());
  // The slot's host parameter follows the trigger too, so automation sees what the pad did.
  EXPECT_EQ(param(plug->getSlotParamBase(slot)), 1.0);
  // A note-on of velocity 0 is a release.
  send(kNoteOn, 36, 0);
  EXPECT_FALSE(slot->isPlayingOrScheduled());
  EXPECT_FALSE(slot->isMidiTriggerHeld());

  send(kNoteOn, 36, 100);
  EXPECT_TRUE(isPlaying(slot));
  send(kNoteOff, 36, 64);
  EXPECT_FALSE(slot->isPlayingOrScheduled());
}

TEST_F(MidiDispatchTest, in_toggle_mode_a_press_switches_the_slot_and_a_release_does_nothing) {
  play();
  // Without this the slot would be exclusive, and a second press would restart it instead of
  // stopping it, as the next test shows.
  setDefaultExclusive(false);
  send(kNoteOn, 36, 100);
  send(kNoteOff, 36, 0);
  EXPECT_TRUE(isPlaying(slot));
  // Still a release, although the status is note-on, so toggle mode ignores it just as it does the
  // note-off.
  send(kNoteOn, 36, 0);
  EXPECT_TRUE(isPlaying(slot));
  send(kNoteOn, 36, 127);
  EXPECT_FALSE(slot->isPlayingOrScheduled());
}

TEST_F(MidiDispatchTest, an_exclusive_slot_restarts_on_every_press_under_play_stop) {
  play();
  send(kNoteOn, 36, 100);
  runFor(1.0);
  send(kNoteOn, 36, 100);
  EXPECT_TRUE(isPlaying(slot));
}

TEST_F(MidiDispatchTest, a_note_off_reaches_the_cell_of_the_note_on_key_of_its_channel) {
  play();
  Slot* other = fill(1, 0, addAudioItem(2.0));
  setTimes(other, Start::Immediately, Stop::Immediately);
  setToggleMode(other, MidiTogglable::kOff);
  assign(other, MidiKey{0x92, 40});
  send(0x92, 40, 100);
  EXPECT_TRUE(isPlaying(other));
  // A note-off is looked up under the note-on key of its own channel: 0x80 becomes 0x90, which is
  // no key of this slot, while 0x82 becomes 0x92, which is.
  send(0x80, 40, 0);  // channel 1: another key
  EXPECT_TRUE(isPlaying(other));
  send(0x82, 40, 0);
  EXPECT_FALSE(other->isPlayingOrScheduled());
}

TEST_F(MidiDispatchTest, control_changes_trigger_scenes_and_group_keys_stop_their_column) {
  play();
  Scene* scene = plug->getScene(0);
  assign(scene, kKnob);
  assign(plug->getGroup(0), MidiKey{0xB0, 22});
  send(kControlChange, 21, 127);
  EXPECT_TRUE(scene->isTriggered());
  EXPECT_TRUE(isPlaying(slot));
  // Value 0 counts as a release, and in the default toggle mode a release leaves the scene
  // triggered.
  send(kControlChange, 21, 0);
  EXPECT_TRUE(scene->isTriggered());

  send(kControlChange, 22, 0);  // a release does nothing
  EXPECT_TRUE(isPlaying(slot));
  send(kControlChange, 22, 127);
  EXPECT_FALSE(slot->isPlayingOrScheduled());
}

TEST_F(MidiDispatchTest, the_empty_slot_key_stops_its_column_when_the_template_says_so) {
  play();
  Slot* empty = plug->getSlot(1, 0);
  assign(empty, MidiKey::forNote(37));
  send(kNoteOn, 36, 100);
  // By default the key of an empty slot does nothing to its column. After the template below is
  // set, the same press stops the slot playing there.
  send(kNoteOn, 37, 100);
  EXPECT_TRUE(isPlaying(slot));

  useTemplate(R"({"name": "Pads", "emptySlotUntriggersGroup": true})");
  send(kNoteOn, 37, 100);
  EXPECT_FALSE(slot->isPlayingOrScheduled());
}

TEST_F(MidiDispatchTest, a_reaper_command_key_runs_the_action_on_the_main_thread_on_press_only) {
  // A packed key is the status times 256 plus the data byte, so 45056 is controller 0 and 45057
  // controller 1, both on channel 1. The command number is read despite its leading space.
  useTemplate(R"({"name": "Pads", "midiTriggers": {"reaper": [
      {"commandId": " 40044", "midiKey": 45056}, {"commandId": "play", "midiKey": 45057}]}})");
  // A release on one template key and a press on a controller without a key; neither may run the
  // action.
  send(kControlChange, 1, 0);
  send(kControlChange, 2, 127);
  runMainThread();
  EXPECT_FALSE(actionRan(40044));
  send(kControlChange, 0, 127);
  // The press only queues the action. It must not run inside the MIDI call, so nothing shows until
  // the main thread has run.
  EXPECT_FALSE(actionRan(40044));
  runMainThread();
  EXPECT_TRUE(actionRan(40044));
}

TEST_F(MidiDispatchTest, template_keys_win_over_cell_keys) {
  play();
  setToggleMode(slot, MidiTogglable::kOff);
  // 36900 is 144 times 256 plus 36, the very key the slot has, so both would answer the same pad.
  useTemplate(R"({"name": "Pads", "midiTriggers": {"global": [
      {"midiKey": 36900, "mode": "absolute", "param": "recordIfSlotEmptyMode"}]}})");
  send(kNoteOn, 36, 127);
  EXPECT_FALSE(slot->isPlayingOrScheduled());
  EXPECT_EQ(plug->getTriggerAction(), 2);
  // Absolute mode follows the value down as well, so the release sets the parameter back to 0.
  send(kNoteOn, 36, 0);
  EXPECT_EQ(plug->getTriggerAction(), 0);
}

TEST_F(MidiDispatchTest, a_held_modifier_turns_cell_keys_into_its_action) {
  play();
  // Both modifiers share controller 3 (45059). The kind of cell pressed decides which one applies.
  useTemplate(R"({"name": "Pads", "modifiers": [
      {"type": "slot", "param": "clearAndKeepItem", "midiKey": 45059},
      {"type": "scene", "param": "noSuchAction", "midiKey": 45059}]})");
  Scene* scene = plug->getScene(0);
  assign(scene, kKnob);
  Slot* other = fill(1, 0, addAudioItem(2.0));
  assign(other, MidiKey::forNote(38));

  send(kControlChange, 3, 127);
  send(kNoteOn, 36, 100);
  EXPECT_FALSE(slot->isPlayingOrScheduled());
  // Clearing waits for the main thread, so the slot is still filled right after the press.
  EXPECT_TRUE(slot->isFilled());
  runMainThread();
  EXPECT_FALSE(slot->isFilled());
  // An action the scene does not know blocks its key and does nothing else.
  send(kControlChange, 21, 127);
  EXPECT_FALSE(scene->isTriggered());

  // Letting go of the modifier gives cell keys back their usual effect.
  send(kControlChange, 3, 0);
  send(kNoteOn, 38, 100);
  EXPECT_TRUE(other->isPlayingOrScheduled());
}

TEST_F(MidiDispatchTest, midi_learn_catches_the_next_note_or_control_change_whatever_its_value) {
  Scene* scene = plug->getScene(3);
  plug->learnMidiForCell(scene);
  ASSERT_EQ(plug->getMidiLearnCell(), scene);
  send(0xE0, 0, 64);  // pitch bend: learning goes on
  EXPECT_EQ(plug->getMidiLearnCell(), scene);
  // When triggering, value 0 would be a release, but learning takes the key whatever the value.
  send(0xB4, 7, 0);
  EXPECT_EQ(plug->getMidiLearnCell(), nullptr);
  EXPECT_EQ(scene->getMidiKey(), (MidiKey{0xB4, 7}));
  EXPECT_EQ(plug->getCellByMidiKey(MidiKey{0xB4, 7}), scene);

  // While learning, a learned key triggers nothing.
  play();
  // The pad already belongs to the slot. Learning comes first, so the press moves the key to the
  // scene instead of starting the slot.
  plug->learnMidiForCell(plug->getScene(4));
  send(kNoteOn, 36, 100);
  EXPECT_FALSE(slot->isPlayingOrScheduled());
  EXPECT_EQ(plug->getCellByMidiKey(kPad), plug->getScene(4));
}

}  // namespace
}  // namespace gridlark::test
