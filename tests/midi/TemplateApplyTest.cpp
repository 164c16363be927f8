// Applying controller templates (replacing the cell keys, or keeping them in
// the storage the template needs) and exporting the cell keys as a template.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sim/host/HostLog.h"
#include "tests/midi/MidiTestSupport.h"

namespace gridlark::test {
namespace {

const MidiKey kPad{0x90, 36};
const MidiKey kKnob{0xB0, 21};

// The keys are packed as status times 256 plus data: 36900 is note 36 on channel 1, 37156 the same
// note on channel 2, 45077 and 45078 controllers 21 and 22. Group index -1 means the scene group.
// Row 99 lies outside the grid, and 37156 is given to both a slot and a group.
constexpr const char* kFixedPads = R"({
  "name": "Fixed pads", "triggersAreFixed": true, "visualFeedbackIsEnabled": true,
  "initMidiMessages": [[176, 0, 1], [144, 10, 20]],
  "midiTriggers": {
    "slots": [{"row": 0, "column": 1, "midiKey": 36900}, {"row": 99, "column": 0, "midiKey": 37000},
              {"row": 1, "column": 0, "midiKey": 37156}],
    "scenes": [{"index": 2, "midiKey": 45077}],
    "groups": [{"index": -1, "midiKey": 45078}, {"index": 3, "midiKey": 37156}]
  }
})";

// Only reads the text into a template; nothing changes in the plug-in until the result is
// activated.
ControllerTemplate parse(const std::string& json, const std::string& id = "test") {
  ControllerTemplate layout;
  readControllerTemplateText(layout, json, id);
  return layout;
}

class TemplateApplyTest : public MidiTest {};

TEST_F(TemplateApplyTest, overwriting_replaces_every_key_by_the_template_keys_stored_as_it_requires) {
  // These two keys are not in the template at their cells, so they must be gone afterwards.
  assign(plug->getSlot(2, 2), kKnob);
  assign(plug->getScene(0), MidiKey{0x90, 60});
  // Moves the area away from the origin, so that its reset by the activation can be seen.
  plug->setControlledWindow(1, 1);
  const size_t before = reaper.host().unattributedLog().midiOut.size();

  plug->activateControllerTemplate(parse(kFixedPads), true);

  EXPECT_EQ(plug->getActiveControllerTemplate().name, "Fixed pads");
  EXPECT_EQ(plug->getUpmostControlledRow(), 0);
  EXPECT_EQ(plug->getLeftmostControlledColumn(), 0);
  EXPECT_EQ(plug->getSlot(2, 2)->getMidiKey(), NO_MIDI_KEY);
  EXPECT_EQ(plug->getScene(0)->getMidiKey(), NO_MIDI_KEY);
  EXPECT_EQ(plug->getSlot(0, 1)->getMidiKey(), kPad);
  // The template has fixed triggers, so the key is stored under the controller position and the
  // slot's own learned key stays empty. The slot still reports the key, because with the area at
  // the origin it sits at that position.
  EXPECT_EQ(plug->getFixedSlotMidiKey(0, 1), kPad) << "fixed triggers live at controller positions";
  EXPECT_EQ(plug->getSlot(0, 1)->getLearnedMidiKey(), NO_MIDI_KEY);
  EXPECT_EQ(plug->getScene(2)->getMidiKey(), (MidiKey{0xB0, 21}));
  EXPECT_EQ(plug->getSceneGroup()->getMidiKey(), (MidiKey{0xB0, 22}));
  EXPECT_EQ(plug->getSceneGroup()->getLearnedMidiKey(), (MidiKey{0xB0, 22})) << "the scene group keeps its own";
  // A key given twice ends on the last cell that gets it.
  EXPECT_EQ(plug->getSlot(1, 0)->getMidiKey(), NO_MIDI_KEY);
  // Groups are applied after slots, so group 3 takes the doubled key away from slot (1, 0).
  EXPECT_EQ(plug->getGroup(3)->getMidiKey(), (MidiKey{0x91, 36}));
  EXPECT_EQ(plug->getCellByMidiKey(MidiKey{0x91, 36}), plug->getGroup(3));

  const std::vector<sim::MidiOut> sent = reaper.host().unattributedLog().midiOut;
  // Two init messages are the least expected; lights may follow them, so the exact count is left
  // open.
  ASSERT_GE(sent.size(), before + 2);
  EXPECT_EQ(sent[before], (sim::MidiOut{0, 176, 0, 1})) << "init messages come first";
  EXPECT_EQ(sent[before + 1], (sim::MidiOut{0, 144, 10, 20}));
  EXPECT_EQ(reaper.undo().titles().back(), "Gridlark - Activate controller Fixed pads");
}

// The generic template brings neither keys nor feedback, so cells lose their keys without a single
// message, not even one to switch a light off.
TEST_F(TemplateApplyTest, applying_generic_with_overwriting_removes_every_key_and_sends_nothing) {
  assign(plug->getSlot(0, 0), kPad);
  assign(plug->getSceneGroup(), kKnob);
  const size_t before = reaper.host().unattributedLog().midiOut.size();
  plug->activateControllerTemplateById("generic", true);
  EXPECT_EQ(plug->getSlot(0, 0)->getMidiKey(), NO_MIDI_KEY);
  EXPECT_EQ(plug->getSceneGroup()->getMidiKey(), NO_MIDI_KEY);
  EXPECT_EQ(plug->getCellByMidiKey(kPad), nullptr);
  EXPECT_EQ(reaper.host().unattributedLog().midiOut.size(), before);
}

TEST_F(TemplateApplyTest, keeping_keys_moves_them_into_fixed_storage_and_back) {
  Slot* slot = plug->getSlot(1, 2);
  assign(slot, kPad);
  assign(plug->getScene(3), kKnob);
  ControllerTemplate fixed = parse(R"({"name": "Fixed", "triggersAreFixed": true})");

  // Passing false keeps the keys and moves them from the cells to the controller positions, since
  // the new template has fixed triggers.
  plug->activateControllerTemplate(fixed, false);
  EXPECT_EQ(slot->getLearnedMidiKey(), NO_MIDI_KEY);
  EXPECT_EQ(plug->getFixedSlotMidiKey(1, 2), kPad);
  EXPECT_EQ(plug->getFixedSceneMidiKey(3), kKnob);
  // The key now belongs to the controller position and follows the area.
  plug->setControlledWindow(0, 1);
  // The key is stored at position (1, 2), and with the corner at column 1 that now means slot (1,
  // 3).
  EXPECT_EQ(plug->getCellByMidiKey(kPad), plug->getSlot(1, 3));

  // Going back, the area returns to the origin and position (1, 2) becomes slot (1, 2) again. If
  // the keys were moved with the corner still at column 1, they would end up one column too far
  // right.
  plug->activateControllerTemplate(parse(R"({"name": "Free"})"), false);
  EXPECT_EQ(plug->getUpmostControlledRow(), 0);
  EXPECT_EQ(plug->getLeftmostControlledColumn(), 0);
  EXPECT_EQ(slot->getLearnedMidiKey(), kPad);
  EXPECT_EQ(plug->getScene(3)->getLearnedMidiKey(), kKnob);
  EXPECT_EQ(plug->getCellByMidiKey(kPad), slot);
  // The same scroll as before, but now the key is stored on the cell and doesn't move with the
  // area.
  plug->setControlledWindow(0, 1);
  EXPECT_EQ(plug->getCellByMidiKey(kPad), slot) << "learned keys stay on their cell";
}

TEST_F(TemplateApplyTest, an_unknown_id_leaves_the_active_template) {
  plug->activateControllerTemplateById("no-such-controller", true);
  EXPECT_EQ(plug->getActiveControllerTemplate().id, "generic");
}

TEST_F(TemplateApplyTest, the_export_lists_keys_at_grid_positions_and_reads_back_the_same) {
  assign(plug->getSlot(0, 1), MidiKey::forNote(36));
  const std::string single = plug->buildExampleControllerTemplate();
  // Compares the exact text, which pins the indentation, the alphabetical order of the fields and
  // the key written as its packed number.
  EXPECT_NE(single.find("\"slots\": [\n      {\n        \"column\": 1,\n        \"midiKey\": 36900,\n        \"row\": 0\n"),
            std::string::npos)
      << single;
  EXPECT_NE(single.find("\"scenes\": []"), std::string::npos);
  EXPECT_EQ(single.back(), '\n');

  assign(plug->getSlot(3, 2), kKnob);
  assign(plug->getScene(4), MidiKey{0x91, 50});
  assign(plug->getGroup(1), MidiKey{0x92, 51});
  assign(plug->getSceneGroup(), MidiKey{0x92, 52});
  // From here the export is checked by reading it back, with one key for each kind of cell.
  const ControllerTemplate exported = parse(plug->buildExampleControllerTemplate());
  EXPECT_EQ(exported.name, "Example controller");
  EXPECT_TRUE(exported.triggersAreFixed);
  EXPECT_TRUE(exported.visualFeedbackIsEnabled);
  EXPECT_EQ(exported.getSlotMidiKey(0, 1), 36900);
  EXPECT_EQ(exported.getSlotMidiKey(3, 2), kKnob.toInt());
  EXPECT_EQ(exported.getSceneMidiKey(4), (MidiKey{0x91, 50}).toInt());
  EXPECT_EQ(exported.getGroupMidiKey(1), (MidiKey{0x92, 51}).toInt());
  // The scene group has no column of its own and is exported as group -1.
  EXPECT_EQ(exported.getGroupMidiKey(-1), (MidiKey{0x92, 52}).toInt());

  // Applying the export to a cleared grid gives every cell its key back.
  plug->activateControllerTemplateById("generic", true);
  plug->activateControllerTemplate(exported, true);
  // Comparing the whole grid with the template also catches keys that ended up on the wrong cell,
  // which the two checks below would not notice.
  EXPECT_FALSE(plug->midiTriggersDifferFromTemplate());
  EXPECT_EQ(plug->getSlot(3, 2)->getMidiKey(), kKnob);
  EXPECT_EQ(plug->getSceneGroup()->getMidiKey(), (MidiKey{0x92, 52}));
}

// Builds its own host instead of using the fixture, because the template file has to be on disk
// before the plug-in is created.
TEST(TemplateFiles, a_saved_controller_id_activates_the_loaded_file_without_touching_keys) {
  sim::Reaper reaper;
  const auto folder = std::filesystem::path(reaper.folders().resource()) / "Gridlark" / "controllers";
  std::filesystem::create_directories(folder);
  // The temporary stream is closed at the end of this statement, so the file is fully written when
  // the plug-in starts. Its name without the extension is the id used below.
  std::ofstream(folder / "pads.json") << R"({"name": "Pads", "midiTriggers": {"slots": [{"row": 0, "column": 0, "midiKey": 36900}]}})";
  GridlarkInstance plug;
  reaper.runMainThread();
  plug->setCellMidiKey(plug->getSlot(1, 1), kKnob);
  // Without the second argument only the template changes. The slot keeps its key, and the key the
  // file lists for slot (0, 0) is not handed out.
  plug->activateControllerTemplateById("pads");
  EXPECT_EQ(plug->getActiveControllerTemplate().name, "Pads");
  EXPECT_EQ(plug->getSlot(1, 1)->getMidiKey(), kKnob);
  EXPECT_EQ(plug->getSlot(0, 0)->getMidiKey(), NO_MIDI_KEY);
}

}  // namespace
}  // namespace gridlark::test
