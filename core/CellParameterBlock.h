// The parameter blocks of the grid's cells. Each slot, scene and group owns
// CELL_PARAM_COUNT parameters after the global ones: first the slots row by
// row, then the scenes, then the groups. Blocks belong to grid positions, not
// to the cells standing there.
#pragma once

#include <string>

#include "core/GlobalParameters.h"

class IPlugBase;

namespace gridlark {

constexpr int CELL_PARAM_COUNT = 20;

// Offsets inside a slot's block.
namespace SlotParam {
constexpr int Trigger = 0;
constexpr int Record = 1;
constexpr int FillWithSelectedItem = 2;
constexpr int ClearAndKeepItem = 3;
constexpr int LearnMidi = 4;
constexpr int AssignMidi = 5;
constexpr int PlayStartTime = 6;
constexpr int PlayStopTime = 7;
constexpr int MidiToggleMode = 8;
constexpr int FillWithCopyOfSelectedItem = 9;
constexpr int OffsetMode = 10;
constexpr int ClearAndDeleteItem = 11;
constexpr int DefinedCount = 12;
}  // namespace SlotParam

// Offsets inside a scene's block.
namespace SceneParam {
constexpr int Trigger = 0;
constexpr int LearnMidi = 1;
constexpr int AssignMidi = 2;
constexpr int MidiToggleMode = 3;
constexpr int DefinedCount = 4;
}  // namespace SceneParam

// Offsets inside a group's block.
namespace GroupParam {
constexpr int Untrigger = 0;
constexpr int UseSelectedTrack = 1;
constexpr int ClearTrack = 2;
constexpr int LearnMidi = 3;
constexpr int AssignMidi = 4;
constexpr int ExclusiveMode = 5;
constexpr int DefinedCount = 6;
}  // namespace GroupParam

// The cell kind that owns a parameter index (the kinds of the grid's cells).
namespace CellParamType {
constexpr int None = -1;
constexpr int Slot = 0;
constexpr int Scene = 1;
constexpr int Group = 2;
}  // namespace CellParamType

// Index arithmetic for a grid of `rows` scenes and `columns` groups.
class CellParameterLayout {
 public:
  CellParameterLayout(int rows, int columns);

  int rows() const { return rows_; }
  int columns() const { return columns_; }

  int slotBase(int row, int column) const;
  // From a slot's block to the block of the slot below it.
  int slotRowStride() const { return CELL_PARAM_COUNT * columns_; }
  int sceneBase(int index) const;
  int groupBase(int index) const;

  int slotParamCount() const { return CELL_PARAM_COUNT * rows_ * columns_; }
  int sceneParamCount() const { return CELL_PARAM_COUNT * rows_; }
  int groupParamCount() const { return CELL_PARAM_COUNT * columns_; }
  int firstSlotParamIndex() const { return GLOBAL_PARAM_COUNT; }
  int firstSceneParamIndex() const { return firstSlotParamIndex() + slotParamCount(); }
  int firstGroupParamIndex() const { return firstSceneParamIndex() + sceneParamCount(); }
  // One past the last group block: the size of the whole parameter list.
  int cellParamEnd() const { return firstGroupParamIndex() + groupParamCount(); }

  // CellParamType of the block holding the index; None for the global
  // parameters and beyond the last block.
  int cellTypeOfParam(int index) const;
  // The offset of an index inside its block (any kind); -1 outside the blocks.
  int offsetOfParam(int index) const;
  // The offset of an index inside the scene or group range, as
  // (index - first index of that range) mod CELL_PARAM_COUNT.
  int sceneParamOffset(int index) const;
  int groupParamOffset(int index) const;
  // The block number of an index within the range of its kind: the scene or
  // group index, or the slot's row-major number. -1 outside that range.
  int slotNumberOfParam(int index) const;
  int sceneIndexOfParam(int index) const;
  int groupIndexOfParam(int index) const;

 private:
  static int offsetInRange(int index, int first);
  int numberInRange(int index, int first, int count) const;

  int rows_;
  int columns_;
};

// The group text of a block, which also starts every parameter name in it:
// "Slot 3, 5" (row 2, column 4), "Scene 4", "Group 2".
std::string slotParamGroupText(int row, int column);
std::string sceneParamGroupText(int index);
std::string groupParamGroupText(int index);

// Define the used positions of a block that starts at `first`; the other
// positions keep the kit's default parameter.
void defineSlotBlock(IPlugBase& plug, int first, int row, int column);
void defineSceneBlock(IPlugBase& plug, int first, int index);
void defineGroupBlock(IPlugBase& plug, int first, int index);

}  // namespace gridlark
