// Controller lights: the message each slot and scene state sends, how note
// and controller keys are lit and switched off, and blinking with the beat.
#include <gtest/gtest.h>

#include <vector>

#include "sim/host/HostLog.h"
#include "tests/midi/MidiTestSupport.h"

namespace gridlark::test {
namespace {

// Note 36 on channel 1: the low four bits of the status byte hold the channel, counted from zero.
// The scene key below sits on channel 2, so the two keys can't be confused in the log.
const MidiKey kPad{0x90, 36};
const MidiKey kSceneKey{0x91, 48};

// Each state has its own value, so the last data byte of a message tells which light was sent. A
// triggered scene shows the "playing" value and an idle one the "empty" value.
constexpr const char* kLightsTemplate = R"({
  "name": "Pads", "visualFeedbackIsEnabled": true,
  "lights": {"playing": 1, "recording": 2, "stopped": 3, "almostPlaying": 4, "almostStopping": 5, "empty": 6}
})";

sim::MidiOut out(int offset, int status, int data1, int data2) {
  return sim::MidiOut{offset, static_cast<uint8_t>(status), static_cast<uint8_t>(data1), static_cast<uint8_t>(data2)};
}

class LightFeedbackTest : public MidiTest {
 protected:
  // Runs before each test. The mark is taken after the key is assigned, so anything sent by the
  // assignment counts as old.
  LightFeedbackTest() {
    useTemplate(kLightsTemplate);
    slot = plug->getSlot(0, 0);
    assign(slot, kPad);
    sentBefore = sentAll().size();
  }
  std::vector<sim::MidiOut> sentAll() { return reaper.host().unattributedLog().midiOut; }
  // What the plug-in sent since the last call.
  std::vector<sim::MidiOut> sent() {
    // The host's log only grows, so the new messages are those from the mark to the end. Moving
    // the mark makes a second call return nothing until more is sent.
    const std::vector<sim::MidiOut> all = sentAll();
    std::vector<sim::MidiOut> recent(all.begin() + static_cast<long>(sentBefore), all.end());
    sentBefore = all.size();
    return recent;
  }
  std::vector<sim::MidiOut> feedback(bool force) {
    // Drops whatever filling, triggering or playback sent before, leaving only the messages of
    // this one feedback call.
    sent();
    plug->sendSlotFeedback(slot, force);
    return sent();
  }
  // A trigger or stop has to wait for the next measure, which gives the tests time to see the two
  // waiting states. Measures start at 0, 2 and 4 seconds here.
  void fillAndPark() {
    fill(0, 0, addAudioItem(2.0));
    setTimes(slot, Start::NextMeasure, Stop::NextMeasure);
  }

  Slot* slot = nullptr;
  size_t sentBefore = 0;
};

TEST_F(LightFeedbackTest, each_slot_state_sends_its_light_and_the_waiting_states_blink_with_beat_indication) {
  fillAndPark();
  for (const bool beat : {false, true}) {
    SCOPED_TRACE(beat ? "beat indication on" : "beat indication off");
    activeTemplate().beatIndicationIsEnabled = beat;
    // With beat indication a waiting light is followed at once by its own note-off, scheduled at
    // offset 200. Without it the light stays on and no second message is expected.
    const std::vector<sim::MidiOut> blinkOff = beat ? std::vector{out(200, 0x80, 36, 0)} : std::vector<sim::MidiOut>{};
    auto with = [](std::vector<sim::MidiOut> first, const std::vector<sim::MidiOut>& rest) {
      first.insert(first.end(), rest.begin(), rest.end());
      return first;
    };

    ASSERT_EQ(slot->computeState(), SlotState::STOPPED);
    EXPECT_EQ(feedback(false), std::vector{out(0, 0x90, 36, 3)});

    // Triggered at 0.3 the slot waits for the measure at 2.0, so it plays by 2.1. Stopped then, it
    // waits until 4.0 and is stopped by 4.1.
    play();
    runTo(0.3);
    plug->triggerSlot(slot, false);
    ASSERT_EQ(slot->computeState(), SlotState::ALMOST_PLAYING);
    EXPECT_EQ(feedback(false), with({out(0, 0x90, 36, 4)}, blinkOff));

    runTo(2.1);
    ASSERT_EQ(slot->computeState(), SlotState::PLAYING);
    EXPECT_EQ(feedback(false), std::vector{out(0, 0x90, 36, 1)});

    plug->untriggerSlot(slot);
    ASSERT_EQ(slot->computeState(), SlotState::ALMOST_STOPPING);
    EXPECT_EQ(feedback(false), with({out(0, 0x90, 36, 5)}, blinkOff));

    runTo(4.1);
    stop();
    ASSERT_EQ(slot->computeState(), SlotState::STOPPED);
    // Playback starts at the edit cursor, so the second pass needs it back at zero to meet the
    // same measure times.
    reaper.transport().setEditCursor(project, 0.0, false);
  }
}

TEST_F(LightFeedbackTest, an_empty_slot_stays_dark_unless_forced) {
  EXPECT_TRUE(feedback(false).empty());
  EXPECT_EQ(feedback(true), std::vector{out(0, 0x90, 36, 6)});
}

TEST_F(LightFeedbackTest, note_lights_switch_off_by_note_off_unless_zero_velocity_note_ons_are_asked_for) {
  // A light value of zero means off. It goes out as a note-off of the same note and channel, 0x90
  // becoming 0x80, or as a note-on of velocity 0 if the template asks for that.
  activeTemplate().lights.empty = 0;
  EXPECT_EQ(feedback(true), std::vector{out(0, 0x80, 36, 0)});
  activeTemplate().sendZeroVelocityNoteOns = true;
  EXPECT_EQ(feedback(true), std::vector{out(0, 0x90, 36, 0)});
}

TEST_F(LightFeedbackTest, controller_keys_light_on_their_own_channel_and_controller_and_blink_to_zero) {
  sent();
  plug->sendLightMessage(MidiKey{0xB1, 20}, 5, false);
  EXPECT_EQ(sent(), std::vector{out(0, 0xB1, 20, 5)});
  // A controller has no off message of its own, so a blink ends with value 0 on the same
  // controller, and at offset 0 rather than 200.
  plug->sendLightMessage(MidiKey{0xB1, 20}, 5, true);
  EXPECT_EQ(sent(), (std::vector{out(0, 0xB1, 20, 5), out(0, 0xB1, 20, 0)}));
  // A note key's channel comes from its status byte too.
  plug->sendLightMessage(MidiKey{0x9F, 60}, 7, false);
  EXPECT_EQ(sent(), std::vector{out(0, 0x9F, 60, 7)});
}

TEST_F(LightFeedbackTest, nothing_is_sent_without_visual_feedback_or_without_a_key) {
  fillAndPark();
  activeTemplate().visualFeedbackIsEnabled = false;
  sent();
  plug->refreshAllLights();
  plug->sendLightMessage(kPad, 127, true);
  EXPECT_TRUE(sent().empty());

  activeTemplate().visualFeedbackIsEnabled = true;
  // Feedback is on again, so now the absent key alone must hold the messages back. Slot (1, 1) was
  // given no key, and forcing doesn't change that.
  plug->sendLightMessage(NO_MIDI_KEY, 127, true);
  plug->sendSlotFeedback(plug->getSlot(1, 1), true);
  EXPECT_TRUE(sent().empty());
}

TEST_F(LightFeedbackTest, a_scene_is_lit_while_triggered_and_refreshes_reach_every_keyed_cell) {
  Scene* scene = plug->getScene(1);
  assign(scene, kSceneKey);
  // This slot is filled but has no key, so a refresh sends only for the keyed slot (0, 0) and the
  // keyed scene.
  fill(1, 0, addAudioItem(2.0));
  sent();
  plug->refreshAllLights();
  // Forced: the empty keyed slot gets its light, then the scene.
  EXPECT_EQ(sent(), (std::vector{out(0, 0x90, 36, 6), out(0, 0x91, 48, 6)}));

  play();
  sent();
  plug->triggerScene(scene);
  ASSERT_TRUE(scene->isTriggered());
  EXPECT_EQ(sent(), std::vector{out(0, 0x91, 48, 1)});

  plug->refreshSlotLights(false);
  plug->refreshSceneLights();
  EXPECT_EQ(sent(), std::vector{out(0, 0x91, 48, 1)}) << "unforced refreshes leave empty slots dark";
}

TEST_F(LightFeedbackTest, the_beat_walk_refreshes_the_lights_so_a_waiting_slot_flashes_on_every_beat) {
  fillAndPark();
  activeTemplate().beatIndicationIsEnabled = true;
  play();
  runTo(0.3);
  plug->triggerSlot(slot, false);
  // Drops the light sent by the trigger itself, so that only the beats are counted.
  sent();
  runTo(1.9);
  int flashes = 0;
  for (const sim::MidiOut& message : sent()) {
    // Counts the lighting messages alone; the note-offs that end each flash are passed over. The
    // run stops at 1.9, before the slot starts at 2.0 and changes its light.
    if (message == out(0, 0x90, 36, 4)) ++flashes;
  }
  EXPECT_EQ(flashes, 3) << "one flash at each of the beats 0.5, 1.0 and 1.5";
}

}  // namespace
}  // namespace gridlark::test
