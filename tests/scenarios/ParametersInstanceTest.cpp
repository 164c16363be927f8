// The parameters of a main plug-in built in-process against the simulated
// REAPER: the list the host sees after construction, and the index
// arithmetic on the instance's real cells. The simulator checks every
// parameter-list notice against the effect's parameter count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GridlarkInstance.h"
#include "core/CellParameterBlock.h"
#include "core/GlobalParameters.h"
#include "core/Group.h"
#include "core/Scene.h"
#include "core/Slot.h"
#include "core/Gridlark.h"
#include "sim/reaper/Reaper.h"

namespace gridlark {
namespace {

// The figures in these tests follow from one layout: 100 globals, then 20 parameters for a cell,
// slots first, then scenes, then groups. TearDown fails a test whose calls drew a complaint from
// the simulator, even if its own expectations held.
class ParametersInstanceTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(reaper.checks().failures(), std::vector<std::string>{}); }

  std::string nameAt(int index) { return gridlark->GetParam(index)->GetNameForHost().c_str(); }

  // Declared before the instance: members are constructed in this order and destroyed in reverse,
  // so the simulated host exists for the instance's whole life.
  sim::Reaper reaper;
  test::GridlarkInstance gridlark;
};

TEST_F(ParametersInstanceTest, ANewInstanceShowsTheGlobalsThenEightByEightBlocks) {
  ASSERT_NE(gridlark.plug(), nullptr);
  // 100 globals + 20 * (64 slots + 8 scenes + 8 groups) = 1700, and the effect's own count must
  // agree.
  EXPECT_EQ(gridlark->NParams(), 1700);
  EXPECT_EQ(gridlark.effect()->numParams, 1700);
  EXPECT_EQ(nameAt(GlobalParam::DefaultPlayStartTime), "Default play start time");
  EXPECT_EQ(nameAt(GlobalParam::InstanceId), "Instance ID");
  EXPECT_EQ(nameAt(100), "Slot 1, 1 Trigger");
  // Slot 8, 8 is the 64th block: 100 + 20 * 63 = 1360, and the action is at offset 11.
  EXPECT_EQ(nameAt(1371), "Slot 8, 8 Clear and delete item");
  // Scenes follow the slots at 100 + 20 * 64 = 1380, and groups follow the 8 scenes at 1380 + 160
  // = 1540.
  EXPECT_EQ(nameAt(1380), "Scene 1 Trigger");
  EXPECT_EQ(nameAt(1540), "Group 1 Untrigger");
  EXPECT_EQ(nameAt(1685), "Group 8 Exclusive mode");
  EXPECT_EQ(gridlark->GetParam(GlobalParam::SelectedSlot)->GetMax(), 64);
  EXPECT_EQ(gridlark->GetParam(GlobalParam::LeftmostControlledColumn)->GetMax(), 7);
  EXPECT_EQ(gridlark->GetParam(GlobalParam::SelectedSlot)->Value(), 0);
}

TEST_F(ParametersInstanceTest, CellsFindTheirBlocksAndTheSceneGroupItsGlobals) {
  EXPECT_EQ(gridlark->paramIndexOfCell(SlotParam::ClearAndDeleteItem, gridlark->getSlot(7, 7)), 1371);
  EXPECT_EQ(gridlark->paramIndexOfCell(SceneParam::Trigger, gridlark->getScene(0)), 1380);
  EXPECT_EQ(gridlark->paramIndexOfCell(GroupParam::ExclusiveMode, gridlark->getGroup(7)), 1685);
  // The scene group has no block of its own: its parameters lie among the globals, and ClearTrack,
  // which has no place there, gives -1.
  Group* sceneGroup = gridlark->getSceneGroup();
  EXPECT_EQ(gridlark->paramIndexOfCell(GroupParam::Untrigger, sceneGroup), GlobalParam::SceneGroupUntrigger);
  EXPECT_EQ(gridlark->paramIndexOfCell(GroupParam::LearnMidi, sceneGroup), GlobalParam::SceneGroupLearnMidi);
  EXPECT_EQ(gridlark->paramIndexOfCell(GroupParam::AssignMidi, sceneGroup), GlobalParam::SceneGroupAssignMidi);
  EXPECT_EQ(gridlark->paramIndexOfCell(GroupParam::ClearTrack, sceneGroup), -1);
  EXPECT_EQ(gridlark->paramIndexOfCell(0, gridlark->getAboutCell()), -1);
  // 1699 is the last parameter of the last group; 1700 is one past the end and must give None.
  EXPECT_EQ(gridlark->getCellTypeOfParam(1699), CellParamType::Group);
  EXPECT_EQ(gridlark->getCellTypeOfParam(1700), CellParamType::None);
}

TEST_F(ParametersInstanceTest, ACellActionByNameIsPressedOnTheMainThread) {
  Slot* slot = gridlark->getSlot(2, 3);
  const int index = gridlark->paramIndexOfCell(SlotParam::ClearAndKeepItem, slot);
  gridlark->triggerCellActionByName("clearAndKeepItem", slot);
  gridlark->triggerCellActionByName("noSuchAction", slot);
  // The press is only queued by the call: the switch still reads 0 here and turns to 1 once the
  // main thread has run. The unknown name is ignored.
  EXPECT_EQ(gridlark->GetParam(index)->Value(), 0.0);
  reaper.runMainThread();
  EXPECT_EQ(gridlark->GetParam(index)->Value(), 1.0);
}

TEST_F(ParametersInstanceTest, TransientSwitchesAreResetButSettingsKept) {
  const int trigger = gridlark->getSlotParamBaseAt(1, 1) + SlotParam::Trigger;
  const int offsetMode = gridlark->getSlotParamBaseAt(1, 1) + SlotParam::OffsetMode;
  gridlark->setParamAndInform(trigger, 1);
  gridlark->setParamAndInform(offsetMode, 3);
  gridlark->setParamAndInform(GlobalParam::GoToNextSlot, 1);
  // Trigger and GoToNextSlot are presses and go back to 0; OffsetMode holds a choice, so its 3
  // must survive.
  gridlark->resetTransientParameters();
  EXPECT_EQ(gridlark->GetParam(trigger)->Value(), 0.0);
  EXPECT_EQ(gridlark->GetParam(GlobalParam::GoToNextSlot)->Value(), 0.0);
  EXPECT_EQ(gridlark->GetParam(offsetMode)->Value(), 3.0);
}

}  // namespace
}  // namespace gridlark
