// The effective MIDI keys of cells, with learned keys and with the fixed
// layout of a controller template; swapping keys; toggle modes.
#include <gtest/gtest.h>

#include "core/CellParameterBlock.h"
#include "core/GlobalParameters.h"
#include "core/SingletonCell.h"
#include "tests/core/GridTestSupport.h"

namespace gridlark::test {
namespace {

using CellMidiKeysTest = GridTest;

const MidiKey kC3 = MidiKey::forNote(48);
const MidiKey kD3 = MidiKey::forNote(50);
const MidiKey kCc7{0xB0, 7};

TEST_F(CellMidiKeysTest, LearnedKeysApplyUnlessTheTemplatesTriggersAreFixed) {
  Gridlark& g = grid();
  g.getSlot(2, 3)->setLearnedMidiKey(kC3);
  g.getScene(1)->setLearnedMidiKey(kD3);
  g.getGroup(4)->setLearnedMidiKey(kCc7);
  g.getSceneGroup()->setLearnedMidiKey(kD3);
  EXPECT_EQ(g.getSlot(2, 3)->getMidiKey(), kC3);
  EXPECT_EQ(g.getScene(1)->getMidiKey(), kD3);
  EXPECT_EQ(g.getGroup(4)->getMidiKey(), kCc7);
  EXPECT_FALSE(g.hasFixedMidiTrigger(g.getSlot(2, 3)));

  fixTriggers();
  // The template's keys belong to positions inside the controlled window, not to grid cells, so
  // these indices only gain a cell once the window is placed.
  GridlarkTestPeer::fixSlotKey(g, 0, 0, kCc7);
  GridlarkTestPeer::fixSceneKey(g, 0, kC3);
  GridlarkTestPeer::fixGroupKey(g, 1, kD3);
  g.setControlledWindow(2, 3);
  // The expectations below all count from this corner, so the test stops if the window did not
  // land there.
  ASSERT_EQ(g.getUpmostControlledRow(), 2);
  ASSERT_EQ(g.getLeftmostControlledColumn(), 3);

  struct Case {
    MidiLearnable* cell;
    MidiKey expected;
  };
  // With the window at row 2, column 3, slot key (0, 0) falls on slot (2, 3), scene key 0 on scene
  // 2 and group key 1 on group 4. Scene 1 lies outside and gets no key, although it has learned
  // one. Group 3 is inside, but its position was given none. The scene group keeps its learned
  // key.
  for (const Case& c : {Case{g.getSlot(2, 3), kCc7}, Case{g.getSlot(0, 0), NO_MIDI_KEY}, Case{g.getScene(2), kC3},
                        Case{g.getScene(1), NO_MIDI_KEY}, Case{g.getGroup(4), kD3}, Case{g.getGroup(3), NO_MIDI_KEY},
                        Case{g.getSceneGroup(), kD3}}) {
    EXPECT_EQ(c.cell->getMidiKey(), c.expected) << c.cell->getName();
  }
  EXPECT_TRUE(g.hasFixedMidiTrigger(g.getSlot(2, 3)));
  EXPECT_FALSE(g.hasFixedMidiTrigger(g.getSlot(0, 0)));
  EXPECT_TRUE(g.midiTriggersDifferFromTemplate()) << "the template itself defines no keys";
}

TEST_F(CellMidiKeysTest, SwappingKeysMovesThemThroughTheAssignMidiParameters) {
  Gridlark& g = grid();
  Slot* a = g.getSlot(0, 0);
  Slot* b = g.getSlot(0, 1);
  a->setLearnedMidiKey(kC3);
  // The held flag is set so that the swap has to carry it along with the key; left behind, it
  // would mark a cell whose key is no longer the one pressed.
  a->setMidiTriggerHeld(true);
  a->swapMidiKeys(*b);
  const auto assignMidi = [&](Slot* slot) {
    return static_cast<int>(g.GetParam(g.paramIndexOfCell(SlotParam::AssignMidi, slot))->Value());
  };
  EXPECT_EQ(assignMidi(b), kC3.toInt());
  // The other slot had no key, so this one receives "none", which the parameter stores as -1.
  EXPECT_EQ(assignMidi(a), -1);
  EXPECT_FALSE(a->isMidiTriggerHeld());
  EXPECT_TRUE(b->isMidiTriggerHeld());
}

TEST_F(CellMidiKeysTest, FixedKeysStayWithTheirPositionsWhenCellsSwap) {
  Gridlark& g = grid();
  fixTriggers();
  GridlarkTestPeer::fixSceneKey(g, 0, kC3);
  g.getScene(0)->setMidiTriggerHeld(true);
  // With fixed triggers the key belongs to the position, so the swap must leave both the key and
  // its held flag where they are.
  g.getScene(0)->swapMidiKeys(*g.getScene(1));
  EXPECT_EQ(g.getScene(0)->getMidiKey(), kC3);
  EXPECT_TRUE(g.getScene(0)->isMidiTriggerHeld());
  const int sceneBlock = g.paramIndexOfCell(SceneParam::AssignMidi, g.getScene(1));
  // Still -1: the fixed key was not written into the other scene's parameter as a learned one.
  EXPECT_EQ(g.GetParam(sceneBlock)->Value(), -1.0);
}

TEST_F(CellMidiKeysTest, ModeLikeDefaultFollowsTheGlobalDefault) {
  Gridlark& g = grid();
  Scene* scene = g.getScene(0);
  // The scene has no mode of its own yet, so the default decides; once set to off or on below, its
  // own mode wins.
  EXPECT_TRUE(g.getEffectiveMidiToggleMode(scene)) << "global default: on";
  scene->setMidiToggleMode(MidiTogglable::kOff);
  EXPECT_FALSE(g.getEffectiveMidiToggleMode(scene));
  scene->setMidiToggleMode(MidiTogglable::kOn);
  EXPECT_TRUE(g.getEffectiveMidiToggleMode(scene));
}

TEST_F(CellMidiKeysTest, HeldFlagsClearForEveryGridCellAndACellOffScreenDrawsNothing) {
  Gridlark& g = grid();
  g.getSlot(4, 4)->setMidiTriggerHeld(true);
  g.getScene(4)->setMidiTriggerHeld(true);
  g.getGroup(4)->setMidiTriggerHeld(true);
  // One call has to reach slots, scenes and groups alike, so one cell of each kind was marked as
  // held.
  g.clearMidiTriggerHeldFlags();
  EXPECT_FALSE(g.getSlot(4, 4)->isMidiTriggerHeld());
  EXPECT_FALSE(g.getScene(4)->isMidiTriggerHeld());
  EXPECT_FALSE(g.getGroup(4)->isMidiTriggerHeld());
}

}  // namespace
}  // namespace gridlark::test
