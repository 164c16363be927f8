/*
 * Checks that inserting and removing parameters keeps three things in step: the parameter list,
 * the count in the effect record and the trigger states. The editor works directly on the plug-in
 * and on the state list, and the test host logs each notice together with the count visible at
 * that moment. The later tests apply this to whole grid changes, first block by block and then as
 * one range.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParametersTestPlug.h"
#include "core/CellParameterBlock.h"
#include "core/ParameterListEditor.h"

namespace gridlark {
namespace {

using testing::ParamListNotice;
using testing::ParametersTestPlug;

// The editor is built on plug and states, so both must be declared before it.
class ParameterListEditorTest : public ::testing::Test {
 protected:
  ParametersTestPlug plug;
  ParamTriggerStates states;
  ParameterListEditor editor{plug, states};

  // The callback receives the first index of the new block and names only that parameter. It also
  // notes whether the lock was held while it ran.
  void insertNamedBlock(int first, const std::string& name) {
    editor.insertParams(first, CELL_PARAM_COUNT, [&](int at) {
      definedUnderLock = plug.GetLock().isHeldByCurrentThread();
      plug.GetParam(at)->InitBool(name.c_str(), false);
    });
  }
  std::string nameAt(int index) const { return plug.GetParam(index)->GetNameForHost().c_str(); }

  bool definedUnderLock = false;
};

TEST_F(ParameterListEditorTest, InsertionShiftsLaterParametersAndTellsTheHostAfterTheChange) {
  insertNamedBlock(100, "first");
  insertNamedBlock(100, "second");
  EXPECT_TRUE(definedUnderLock);
  EXPECT_EQ(plug.NParams(), 140);
  EXPECT_EQ(plug.GetAEffect().numParams, 140);
  EXPECT_EQ(nameAt(100), "second");
  EXPECT_EQ(nameAt(120), "first");
  // The third number is the count the host saw during the notice: 120 and 140 are the new lengths,
  // so the record was already updated.
  EXPECT_EQ(plug.notices, (std::vector<ParamListNotice>{{100, 20, 120, true}, {100, 20, 140, true}}));
}

TEST_F(ParameterListEditorTest, RemovalIsAnnouncedWithANegativeCount) {
  insertNamedBlock(100, "a");
  insertNamedBlock(120, "b");
  insertNamedBlock(140, "c");
  plug.notices.clear();
  ASSERT_TRUE(editor.removeParams(120, CELL_PARAM_COUNT));
  EXPECT_EQ(plug.GetAEffect().numParams, 140);
  EXPECT_EQ(nameAt(120), "c");
  EXPECT_EQ(plug.notices, (std::vector<ParamListNotice>{{120, -20, 140, true}}));
}

// The list holds 100 parameters. Inserting at 101 would leave a gap, and removing 20 from 90 would
// run to 110; a refused change must not grow the trigger states either.
TEST_F(ParameterListEditorTest, ChangesOutsideTheListAreRefusedWithoutANotice) {
  EXPECT_FALSE(editor.insertParams(101, 20, nullptr));
  EXPECT_FALSE(editor.insertParams(-1, 20, nullptr));
  EXPECT_FALSE(editor.removeParams(90, 20));
  EXPECT_FALSE(editor.removeParams(-20, 20));
  EXPECT_EQ(plug.NParams(), 100);
  EXPECT_TRUE(plug.notices.empty());
  EXPECT_TRUE(states.empty());
}

TEST_F(ParameterListEditorTest, TriggerStatesFollowTheList) {
  states.assign(3, ParamTriggerState{0.7, 5});
  editor.insertParams(100, 2, nullptr);
  // Grown up to the insertion point with {0, 0}, then fresh entries {-1, 0}.
  ASSERT_EQ(states.size(), 102u);
  EXPECT_EQ(states[0].lastValue, 0.7);
  EXPECT_EQ(states[3].lastValue, 0.0);
  EXPECT_EQ(states[100].lastValue, -1.0);
  EXPECT_EQ(states[101].lastValue, -1.0);

  // Marks the entry just before the removed range, to show that the removal takes 100 and 101 and
  // nothing below them.
  states[99] = {0.25, 9};
  editor.removeParams(100, 2);
  ASSERT_EQ(states.size(), 100u);
  EXPECT_EQ(states[99].lastValue, 0.25);
}

// The list has 140 parameters but only 110 states. Removing 120 to 139 first grows the states to
// 140, then erases 20, which leaves 120; erasing straight away would reach past the end.
TEST_F(ParameterListEditorTest, RemovalGrowsShortTriggerStatesBeforeErasing) {
  editor.insertParams(100, 40, nullptr);
  states.resize(110);
  editor.removeParams(120, 20);
  EXPECT_EQ(states.size(), 120u);
}

// Appending a column to an 8 x 8 grid, as the grid does it: one slot block
// at the end of each row, then the new group's block, each announced on its own.
TEST_F(ParameterListEditorTest, AppendingAColumnToAnEightByEightGrid) {
  const CellParameterLayout before(8, 8);
  editor.insertParams(100, before.cellParamEnd() - 100, nullptr);
  plug.notices.clear();

  // Indices come from the new, nine-column layout, which fits only if the rows are handled from
  // top to bottom: row 0 inserts at 260, and row 1 at 440 counts on that block being there
  // already.
  const CellParameterLayout after(8, 9);
  for (int row = 0; row < 8; ++row) {
    const int first = after.slotBase(row, 8);
    editor.insertParams(first, CELL_PARAM_COUNT, [&](int at) { defineSlotBlock(plug, at, row, 8); });
  }
  // By now the list has grown from 1700 to 1860, which is exactly where the ninth group's block
  // belongs, so this one is appended.
  editor.insertParams(after.groupBase(8), CELL_PARAM_COUNT, [&](int at) { defineGroupBlock(plug, at, 8); });

  ASSERT_EQ(plug.notices.size(), 9u);
  for (int row = 0; row < 8; ++row) {
    EXPECT_EQ(plug.notices[row].first, 100 + 20 * (row * 9 + 8));
    EXPECT_EQ(plug.notices[row].count, 20);
  }
  EXPECT_EQ(plug.notices[8].first, 1860);
  EXPECT_EQ(plug.GetAEffect().numParams, after.cellParamEnd());
  EXPECT_EQ(nameAt(after.slotBase(3, 8)), "Slot 4, 9 Trigger");
  EXPECT_EQ(nameAt(after.groupBase(8)), "Group 9 Untrigger");
}

// A row of a large grid goes into the list at once and the host hears of it
// as one range; the list ends as single changes would have left it.
TEST_F(ParameterListEditorTest, BlocksSideBySideChangeAtOnceAndAreAnnouncedAsOneRange) {
  ParametersTestPlug single;
  ParamTriggerStates singleStates;
  ParameterListEditor oneByOne{single, singleStates};
  for (ParameterListEditor* each : {&editor, &oneByOne}) each->insertParams(100, 60, nullptr);
  plug.notices.clear();
  single.notices.clear();

  const auto define = [](ParametersTestPlug& target, int column) {
    return [&target, column](int at) { defineSlotBlock(target, at, 1, column + (at - 120) / CELL_PARAM_COUNT); };
  };
  // The callback runs for each block with that block's first index: 160 gives (160 - 120) / 20 =
  // 2, the third column.
  ASSERT_TRUE(editor.insertBlocks(120, 3, CELL_PARAM_COUNT, define(plug, 0)));
  for (int column = 0; column < 3; ++column) {
    oneByOne.insertParams(120 + 20 * column, CELL_PARAM_COUNT, define(single, column));
  }
  EXPECT_EQ(plug.notices, (std::vector<ParamListNotice>{{120, 60, 220, true}}));
  EXPECT_EQ(single.notices.back(), (ParamListNotice{160, 20, 220, true}));
  EXPECT_EQ(states.size(), singleStates.size());
  EXPECT_EQ(nameAt(160), "Slot 2, 3 Trigger");

  plug.notices.clear();
  single.notices.clear();
  ASSERT_TRUE(editor.removeBlocks(120, 3, CELL_PARAM_COUNT));
  // From the last column to the first, so that the blocks still to be removed keep their indices.
  for (int column = 2; column >= 0; --column) oneByOne.removeParams(120 + 20 * column, CELL_PARAM_COUNT);
  EXPECT_EQ(plug.notices, (std::vector<ParamListNotice>{{120, -60, 160, true}}));
  EXPECT_EQ(single.notices.back(), (ParamListNotice{120, -20, 160, true}));
  EXPECT_EQ(plug.NParams(), 160);
  EXPECT_EQ(states.size(), singleStates.size());

  // After the removal the list ends at 160, so three blocks from 120 would need 180, and 161 lies
  // beyond the last possible insertion point.
  EXPECT_FALSE(editor.removeBlocks(120, 3, CELL_PARAM_COUNT)) << "only two blocks are left there";
  EXPECT_FALSE(editor.insertBlocks(161, 1, CELL_PARAM_COUNT, nullptr));
}

}  // namespace
}  // namespace gridlark
