/*
 * Checks how a MIDI key finds its cell and how global triggers reach parameters. A fixed
 * destination holds one cell, while a dynamic one holds a controller position and adds the corner
 * of the controlled area whenever it is resolved. Assigning a key fills the lookup that
 * getCellByMidiKey reads, and a key leads to one cell at a time. With fixed triggers the key is
 * stored under the position instead of on the cell, so moving the area changes the cell it leads
 * to.
 */
#include "midi/MidiDestination.h"

#include "core/DynamicMidiDestinations.h"
#include "midi/GlobalMidiTrigger.h"
#include "tests/midi/MidiTestSupport.h"

namespace gridlark::test {
namespace {

const MidiKey kC3 = MidiKey::forNote(48);
const MidiKey kD3 = MidiKey::forNote(50);
const MidiKey kCc20{0xB1, 20};

using MidiDestinationTest = MidiTest;

// Positions are added to the corner of the area, here row 2 and column 3. Position (0, 0) gives
// slot (2, 3), scene position 1 gives row 3 and group position 4 gives column 7. Column 8 and row
// -1 lie outside the grid and resolve to null, so callers must expect that.
TEST_F(MidiDestinationTest, a_dynamic_slot_destination_follows_the_controlled_area) {
  plug->setControlledWindow(2, 3);
  ASSERT_EQ(plug->getUpmostControlledRow(), 2);
  ASSERT_EQ(plug->getLeftmostControlledColumn(), 3);
  const DynamicSlotMidiDestination origin(*plug, 0, 0);
  EXPECT_EQ(origin.resolve(), plug->getSlot(2, 3));
  EXPECT_EQ(DynamicSlotMidiDestination(*plug, 0, 5).resolve(), nullptr);
  EXPECT_EQ(DynamicSlotMidiDestination(*plug, -3, 0).resolve(), nullptr);
  EXPECT_EQ(DynamicSceneMidiDestination(*plug, 1).resolve(), plug->getScene(3));
  EXPECT_EQ(DynamicGroupMidiDestination(*plug, 4).resolve(), plug->getGroup(7));
  EXPECT_EQ(DynamicGroupMidiDestination(*plug, 5).resolve(), nullptr);
}

// Creation runs the sum backwards, subtracting the corner (1, 2) from the cell. Slot (3, 4)
// becomes position (2, 2), scene 1 becomes row 0 and group 5 becomes column 3.
TEST_F(MidiDestinationTest, created_destinations_take_the_controller_position_and_keep_the_scene_group_fixed) {
  plug->setControlledWindow(1, 2);
  Slot* slot = plug->getSlot(3, 4);
  const auto dynamicSlot = plug->createMidiDestination(slot, true);
  const auto* position = dynamic_cast<const DynamicSlotMidiDestination*>(dynamicSlot.get());
  ASSERT_NE(position, nullptr);
  EXPECT_EQ(position->getRow(), 2);
  EXPECT_EQ(position->getColumn(), 2);
  EXPECT_EQ(dynamic_cast<const DynamicSceneMidiDestination&>(*plug->createMidiDestination(plug->getScene(1), true))
                .getRow(),
            0);
  EXPECT_EQ(dynamic_cast<const DynamicGroupMidiDestination&>(*plug->createMidiDestination(plug->getGroup(5), true))
                .getColumn(),
            3);
  // The scene group has no place in the grid that could scroll, so it gets a fixed destination
  // even when a dynamic one is asked for.
  const auto sceneGroup = plug->createMidiDestination(plug->getSceneGroup(), true);
  EXPECT_NE(dynamic_cast<const FixedMidiDestination*>(sceneGroup.get()), nullptr);
  EXPECT_EQ(sceneGroup->resolve(), plug->getSceneGroup());
  EXPECT_EQ(plug->createMidiDestination(slot, false)->resolve(), slot);
}

TEST_F(MidiDestinationTest, an_assigned_key_leads_to_its_cell_and_moves_when_another_cell_takes_it) {
  Slot* first = plug->getSlot(0, 0);
  Scene* scene = plug->getScene(2);
  assign(first, kC3);
  EXPECT_EQ(plug->getCellByMidiKey(kC3), first);
  EXPECT_EQ(first->getMidiKey(), kC3);

  // The scene takes the key over: the lookup changes and the first slot loses its key, so both
  // directions must be updated together.
  assign(scene, kC3);
  EXPECT_EQ(plug->getCellByMidiKey(kC3), scene);
  EXPECT_EQ(first->getMidiKey(), NO_MIDI_KEY);
  EXPECT_EQ(scene->getMidiKey(), kC3);

  // A new key frees the old one.
  assign(scene, kCc20);
  EXPECT_EQ(plug->getCellByMidiKey(kC3), nullptr);
  EXPECT_EQ(plug->getCellByMidiKey(kCc20), scene);
  // Assigning the key the cell already has keeps it there.
  assign(scene, kCc20);
  EXPECT_EQ(plug->getCellByMidiKey(kCc20), scene);
}

TEST_F(MidiDestinationTest, keys_that_no_cell_can_have_remove_the_key) {
  Group* group = plug->getGroup(1);
  // In turn a note-off, a pitch bend, a note beyond 127 and no key at all. Each is assigned over a
  // valid key, which shows that the old key is removed and not kept.
  for (const MidiKey key : {MidiKey{0x80, 48}, MidiKey{0xE0, 0}, MidiKey{0x90, 200}, NO_MIDI_KEY}) {
    assign(group, kD3);
    assign(group, key);
    EXPECT_EQ(group->getMidiKey(), NO_MIDI_KEY) << key.toInt();
    EXPECT_EQ(plug->getCellByMidiKey(kD3), nullptr);
    EXPECT_EQ(plug->getCellByMidiKey(key), nullptr);
  }
}

// With the corner at column 2, slot (0, 5) is at position (0, 3), and that is where the key is
// stored. Once the corner moves to column 3, the same position means slot (0, 6), with no new
// assignment.
TEST_F(MidiDestinationTest, with_fixed_triggers_a_key_belongs_to_the_controller_position) {
  activeTemplate().triggersAreFixed = true;
  plug->setControlledWindow(0, 2);
  Slot* slot = plug->getSlot(0, 5);
  assign(slot, kC3);
  EXPECT_EQ(plug->lookUpFixedSlotMidiKey(0, 3), kC3);
  EXPECT_EQ(slot->getLearnedMidiKey(), NO_MIDI_KEY);
  EXPECT_EQ(plug->getCellByMidiKey(kC3), slot);

  plug->setControlledWindow(0, 3);
  EXPECT_EQ(plug->getCellByMidiKey(kC3), plug->getSlot(0, 6));
  EXPECT_EQ(plug->getSlot(0, 6)->getMidiKey(), kC3);

  // The scene group keeps its own key and points at itself.
  assign(plug->getSceneGroup(), kD3);
  EXPECT_EQ(plug->getSceneGroup()->getLearnedMidiKey(), kD3);
  EXPECT_EQ(plug->getCellByMidiKey(kD3), plug->getSceneGroup());
}

TEST_F(MidiDestinationTest, a_removed_row_takes_its_keys_along) {
  Slot* slot = plug->getSlot(3, 1);
  assign(slot, kC3);
  plug->deleteScene(3);
  // Let the main thread run before the lookup is read, so that deferred work after the deletion is
  // done.
  runMainThread();
  EXPECT_EQ(plug->getCellByMidiKey(kC3), nullptr);
}

// --- global triggers

std::shared_ptr<GlobalMidiTrigger> globalTrigger(const std::string& param, const std::string& mode) {
  auto trigger = std::make_shared<GlobalMidiTrigger>();
  trigger->param = param;
  trigger->mode = createMidiTriggerMode(mode);
  return trigger;
}

TEST_F(MidiDestinationTest, a_global_trigger_sets_its_target_through_the_parameter_dispatch) {
  // Absolute mode maps 127 to the top of the parameter's range, which is action 2, and 0 to the
  // bottom, action 0.
  plug->applyGlobalTrigger(*globalTrigger("recordIfSlotEmptyMode", "absolute"), 127);
  EXPECT_EQ(plug->getTriggerAction(), 2);
  plug->applyGlobalTrigger(*globalTrigger("recordIfSlotEmptyMode", "absolute"), 0);
  EXPECT_EQ(plug->getTriggerAction(), 0);

  // Scroll buttons: the dispatch moves the controlled area.
  const auto right = globalTrigger("leftmostControlledColumn", "relative-up");
  // Only the press scrolls, by one column; the release with value 0 must leave the area where it
  // is.
  plug->applyGlobalTrigger(*right, 127);
  EXPECT_EQ(plug->getLeftmostControlledColumn(), 1);
  plug->applyGlobalTrigger(*right, 0);
  EXPECT_EQ(plug->getLeftmostControlledColumn(), 1);
  plug->applyGlobalTrigger(*globalTrigger("leftmostControlledColumn", "relative-down"), 127);
  // The first press goes from column 1 to 0. This second one would go below the minimum and is
  // ignored.
  plug->applyGlobalTrigger(*globalTrigger("leftmostControlledColumn", "relative-down"), 127);
  EXPECT_EQ(plug->getLeftmostControlledColumn(), 0);
}

TEST_F(MidiDestinationTest, a_global_trigger_with_an_unknown_target_does_nothing) {
  // The values of the global parameters are saved first, so the loop at the end can show that a
  // trigger without a matching target changed none of them.
  const std::vector<double> before = [this] {
    std::vector<double> values;
    for (int i = 0; i < GLOBAL_PARAM_COUNT; ++i) values.push_back(param(i));
    return values;
  }();
  plug->applyGlobalTrigger(*globalTrigger("noSuchParameter", "toggle"), 127);
  plug->applyGlobalTrigger(*globalTrigger("", "absolute"), 64);
  for (int i = 0; i < GLOBAL_PARAM_COUNT; ++i) EXPECT_EQ(param(i), before[static_cast<size_t>(i)]) << i;
}

}  // namespace
}  // namespace gridlark::test
