/*
 * Pins down where each grid cell's parameters sit in the list and what a block of them looks like
 * once defined. The layout tests turn rows, columns and offsets into indices and back again: slots
 * come first, row by row, then one block per scene, then one per group. The block tests then
 * define a single slot, scene or group block on a bare plug-in and read its names, types, ranges
 * and texts.
 */
#include <gtest/gtest.h>

#include "ParametersTestPlug.h"
#include "core/CellParameterBlock.h"
#include "tests/CaseName.h"

namespace gridlark {
namespace {

using testing::ParametersTestPlug;

// Blocks are 20 indices long and start at 100. The 64 slots fill 100 to 1379, the 8 scenes 1380 to
// 1539 and the 8 groups 1540 to 1699; the last slot starts at 100 + 20 * 63 = 1360.
TEST(CellParameterLayout, EightByEightGrid) {
  const CellParameterLayout layout(8, 8);
  EXPECT_EQ(layout.slotBase(0, 0), 100);
  EXPECT_EQ(layout.slotBase(7, 7) + SlotParam::ClearAndDeleteItem, 1371);
  EXPECT_EQ(layout.sceneBase(0), 1380);
  EXPECT_EQ(layout.groupBase(0), 1540);
  EXPECT_EQ(layout.firstGroupParamIndex(), 1540);
  EXPECT_EQ(layout.groupBase(7) + GroupParam::ExclusiveMode, 1685);
  EXPECT_EQ(layout.cellParamEnd(), 1700);
}

// Three rows and five columns, so that a formula that mixes up rows and
// columns gives a different answer.
TEST(CellParameterLayout, RowsAndColumnsAreNotInterchangeable) {
  // A slot's number is row * columns + column, so slot (1, 0) is number 5 and starts at 200;
  // multiplying by the three rows instead would give 160.
  const CellParameterLayout layout(3, 5);
  EXPECT_EQ(layout.slotBase(1, 0), 100 + 20 * 5);
  EXPECT_EQ(layout.slotBase(2, 4), 100 + 20 * 14);
  EXPECT_EQ(layout.sceneBase(0), 100 + 20 * 15);
  EXPECT_EQ(layout.sceneBase(2), 100 + 20 * 17);
  EXPECT_EQ(layout.groupBase(0), 100 + 20 * 18);
  EXPECT_EQ(layout.groupBase(4), 100 + 20 * 22);
  EXPECT_EQ(layout.cellParamEnd(), 100 + 20 * 23);
}

// The expected kind is 0 for a slot, 1 for a scene, 2 for a group and -1 outside all cell blocks.
struct IndexRow {
  int index;
  int cellType;
  int offset;
  int number;  // slot number, scene index or group index; -1 for none
};

void PrintTo(const IndexRow& row, std::ostream* os) { *os << "param " << row.index; }

class IndexOfThreeByFive : public ::testing::TestWithParam<IndexRow> {};

TEST_P(IndexOfThreeByFive, GivesKindOffsetAndCell) {
  const IndexRow& row = GetParam();
  const CellParameterLayout layout(3, 5);
  EXPECT_EQ(layout.cellTypeOfParam(row.index), row.cellType);
  EXPECT_EQ(layout.offsetOfParam(row.index), row.offset);
  // Only the query that fits the expected kind is asked, since each kind counts its blocks from
  // zero.
  const int number = row.cellType == CellParamType::Slot    ? layout.slotNumberOfParam(row.index)
                     : row.cellType == CellParamType::Scene ? layout.sceneIndexOfParam(row.index)
                     : row.cellType == CellParamType::Group ? layout.groupIndexOfParam(row.index)
                                                            : -1;
  EXPECT_EQ(number, row.number);
  EXPECT_EQ(layout.sceneParamOffset(row.index), row.cellType == CellParamType::Scene ? row.offset : -1);
  EXPECT_EQ(layout.groupParamOffset(row.index), row.cellType == CellParamType::Group ? row.offset : -1);
}

// The rows sit on the first and last index of each kind and just outside the cells. Index 445 is
// 400 + 2 * 20 + 5, hence scene 2, offset 5; 545 is 460 + 4 * 20 + 5, hence group 4, offset 5.
INSTANTIATE_TEST_SUITE_P(Boundaries, IndexOfThreeByFive,
                         ::testing::Values(IndexRow{-1, -1, -1, -1}, IndexRow{99, -1, -1, -1}, IndexRow{100, 0, 0, 0},
                                           IndexRow{219, 0, 19, 5}, IndexRow{399, 0, 19, 14},
                                           IndexRow{400, 1, 0, 0}, IndexRow{445, 1, 5, 2}, IndexRow{459, 1, 19, 2},
                                           IndexRow{460, 2, 0, 0}, IndexRow{545, 2, 5, 4}, IndexRow{559, 2, 19, 4},
                                           IndexRow{560, -1, -1, -1}),
                         gridlark::cases::ByPrintedCase());

// Without rows the slot and scene ranges have no length, so the group blocks move down to 100 and
// that index no longer answers as a slot.
TEST(CellParameterLayout, AnEmptyGridHasNoCellParameters) {
  const CellParameterLayout layout(0, 4);
  EXPECT_EQ(layout.firstSceneParamIndex(), 100);
  EXPECT_EQ(layout.groupBase(0), 100);
  EXPECT_EQ(layout.cellTypeOfParam(100), CellParamType::Group);
  EXPECT_EQ(layout.slotNumberOfParam(100), -1);
}

class CellBlocks : public ::testing::Test {
 protected:
  // The plug-in starts with its 100 global parameters only; one block's worth is appended so that
  // the define functions find parameters to fill at kFirst.
  CellBlocks() {
    for (int i = 0; i < CELL_PARAM_COUNT; ++i) plug.InsertParam(plug.NParams());
  }
  const IParam& at(int offset) const { return *plug.GetParam(kFirst + offset); }

  static constexpr int kFirst = 100;
  ParametersTestPlug plug;
};

// Row and column are passed from zero but shown from one, so (2, 4) becomes "Slot 3, 5".
TEST_F(CellBlocks, SlotBlockIsNamedAfterItsPosition) {
  defineSlotBlock(plug, kFirst, 2, 4);
  EXPECT_STREQ(at(SlotParam::Trigger).GetNameForHost().c_str(), "Slot 3, 5 Trigger");
  EXPECT_STREQ(at(SlotParam::FillWithCopyOfSelectedItem).GetNameForHost().c_str(), "Slot 3, 5 Fill with copy of selected item");
  EXPECT_STREQ(at(SlotParam::ClearAndDeleteItem).GetGroupForHost().c_str(), "Slot 3, 5");
  EXPECT_EQ(at(SlotParam::Record).Type(), IParam::kBool);
  EXPECT_EQ(at(SlotParam::AssignMidi).Type(), IParam::kInt);
  EXPECT_EQ(at(SlotParam::AssignMidi).Value(), -1);
  EXPECT_EQ(at(SlotParam::AssignMidi).GetMax(), 65535);
  // One choice more than the global default has, because 0 defers to that default; "Clip end" is
  // therefore 5 here and 4 there.
  EXPECT_EQ(at(SlotParam::PlayStopTime).GetMax(), 5);
  EXPECT_STREQ(at(SlotParam::PlayStopTime).GetDisplayText(0), "Like default");
  EXPECT_STREQ(at(SlotParam::PlayStopTime).GetDisplayText(5), "Clip end");
  EXPECT_STREQ(at(SlotParam::OffsetMode).GetDisplayText(4), "Absolute gate");
  EXPECT_STREQ(at(SlotParam::MidiToggleMode).GetDisplayText(2), "On");
  // The rest of the block stays undefined, which keeps every block the same length whatever its
  // kind uses.
  for (int offset = SlotParam::DefinedCount; offset < CELL_PARAM_COUNT; ++offset)
    EXPECT_EQ(at(offset).Type(), IParam::kNone) << offset;
}

TEST_F(CellBlocks, SceneBlock) {
  defineSceneBlock(plug, kFirst, 3);
  EXPECT_STREQ(at(SceneParam::Trigger).GetNameForHost().c_str(), "Scene 4 Trigger");
  EXPECT_STREQ(at(SceneParam::AssignMidi).GetNameForHost().c_str(), "Scene 4 Assign MIDI");
  EXPECT_EQ(at(SceneParam::AssignMidi).GetDefault(), -1);
  EXPECT_STREQ(at(SceneParam::MidiToggleMode).GetDisplayText(1), "Off");
  EXPECT_EQ(at(SceneParam::DefinedCount).Type(), IParam::kNone);
}

TEST_F(CellBlocks, GroupBlock) {
  defineGroupBlock(plug, kFirst, 1);
  EXPECT_STREQ(at(GroupParam::Untrigger).GetNameForHost().c_str(), "Group 2 Untrigger");
  EXPECT_STREQ(at(GroupParam::ExclusiveMode).GetNameForHost().c_str(), "Group 2 Exclusive mode");
  EXPECT_STREQ(at(GroupParam::ExclusiveMode).GetGroupForHost().c_str(), "Group 2");
  EXPECT_EQ(at(GroupParam::ExclusiveMode).GetMax(), 2);
  EXPECT_EQ(at(GroupParam::DefinedCount).Type(), IParam::kNone);
}

}  // namespace
}  // namespace gridlark
