/*
 * Does two jobs for the grid's parameter blocks: CellParameterLayout converts between grid
 * positions and parameter indexes, and the define functions give the parameters of a block their
 * names and types. Each define function builds a BlockPrototype for its kind on the first call,
 * then copies from it into the block that starts at first. The define functions do not consult the
 * layout, so the caller must pass a first that agrees with the layout's base for the same
 * position.
 */
#include "core/CellParameterBlock.h"

#include <algorithm>
#include <array>

#include "core/ParameterDefinitions.h"
#include "kit/IParam.h"
#include "kit/IPlugBase.h"
#include "kit/ParamGroupText.h"
#include "kit/TextBuffer.h"

namespace gridlark {

// Negative counts become 0, which leaves the ranges they would fill empty and lets the next range
// start at the same index.
CellParameterLayout::CellParameterLayout(int rows, int columns)
    : rows_(std::max(0, rows)), columns_(std::max(0, columns)) {}

int CellParameterLayout::slotBase(int row, int column) const {
  // In a grid of 8 columns, row 2 and column 4 give slot 2 * 8 + 4 = 20, whose block starts 400
  // after the first slot parameter.
  return firstSlotParamIndex() + CELL_PARAM_COUNT * (row * columns_ + column);
}

int CellParameterLayout::sceneBase(int index) const { return firstSceneParamIndex() + CELL_PARAM_COUNT * index; }

int CellParameterLayout::groupBase(int index) const { return firstGroupParamIndex() + CELL_PARAM_COUNT * index; }

int CellParameterLayout::cellTypeOfParam(int index) const {
  // The tests go upwards through the ranges, so each needs only an upper limit; an empty range has
  // equal limits and is never the answer.
  if (index < firstSlotParamIndex()) return CellParamType::None;
  if (index < firstSceneParamIndex()) return CellParamType::Slot;
  if (index < firstGroupParamIndex()) return CellParamType::Scene;
  if (index < cellParamEnd()) return CellParamType::Group;
  return CellParamType::None;
}

int CellParameterLayout::offsetInRange(int index, int first) { return (index - first) % CELL_PARAM_COUNT; }

int CellParameterLayout::offsetOfParam(int index) const {
  if (cellTypeOfParam(index) == CellParamType::None) return -1;
  // One starting point serves all three kinds, because the slot and scene ranges are whole numbers
  // of blocks long.
  return offsetInRange(index, firstSlotParamIndex());
}

int CellParameterLayout::sceneParamOffset(int index) const {
  return cellTypeOfParam(index) == CellParamType::Scene ? offsetInRange(index, firstSceneParamIndex()) : -1;
}

int CellParameterLayout::groupParamOffset(int index) const {
  return cellTypeOfParam(index) == CellParamType::Group ? offsetInRange(index, firstGroupParamIndex()) : -1;
}

int CellParameterLayout::numberInRange(int index, int first, int count) const {
  // Tested before the division, which rounds towards zero: an index 5 below first would give -5 /
  // 20 = 0 and pass for block 0.
  if (index < first) return -1;
  const int number = (index - first) / CELL_PARAM_COUNT;
  return number < count ? number : -1;
}

int CellParameterLayout::slotNumberOfParam(int index) const {
  return numberInRange(index, firstSlotParamIndex(), rows_ * columns_);
}

int CellParameterLayout::sceneIndexOfParam(int index) const {
  return numberInRange(index, firstSceneParamIndex(), rows_);
}

int CellParameterLayout::groupIndexOfParam(int index) const {
  return numberInRange(index, firstGroupParamIndex(), columns_);
}

std::string slotParamGroupText(int row, int column) {
  return "Slot " + std::to_string(row + 1) + ", " + std::to_string(column + 1);
}

std::string sceneParamGroupText(int index) { return "Scene " + std::to_string(index + 1); }

std::string groupParamGroupText(int index) { return "Group " + std::to_string(index + 1); }

namespace {

// One block kind's parameters as they are defined, each named by its own
// part of the name: every block of the kind copies them and joins them to
// its group text, so that the thousands of parameters of a grid share their
// definitions, and the parameters of one block their group.
class BlockPrototype {
 public:
  template <typename DefineAll>
  explicit BlockPrototype(DefineAll defineAll) {
    defineAll([this](int offset, const char* suffix, auto define) {
      define(params_[static_cast<std::size_t>(offset)], suffix, "");
    });
  }

  // Defines the used positions of the block at `first`: a parameter that
  // is still undefined takes a copy, any other is defined again as itself.
  template <typename DefineAll>
  void defineBlock(IPlugBase& plug, int first, const std::string& group, DefineAll defineAll) const {
    const auto block = SharedRef<const ParamGroupText>::Make(group);
    defineAll([&](int offset, const char* suffix, auto define) {
      IParam* param = plug.GetParam(first + offset);
      if (!param) return;
      // A parameter with a type or display texts has been defined before. It is not overwritten by
      // a copy but defined in place under its full name, for instance "Slot 3, 5 Trigger".
      if (param->Type() != IParam::kNone || param->GetNDisplayTexts() > 0) {
        char name[kit::kParamNameSize];
        kit::CopyText(name, (group + suffix).c_str());
        define(*param, name, group.c_str());
        return;
      }
      *param = params_[static_cast<std::size_t>(offset)];
      // The assignment before this also copied the prototype's empty group, so the block's text
      // can be joined only afterwards.
      param->JoinBlock(block);
    });
  }

 private:
  // Indexed by the offset in the block. Positions for which the kind defines nothing stay default
  // parameters and are not copied.
  std::array<IParam, CELL_PARAM_COUNT> params_;
};

void defineSwitch(IParam& param, const char* name, const char* group) { defineSwitchParameter(param, name, group); }

// Each suffix starts with a space because it is appended to the group text. The offset decides the
// position in the block, so the order of these lines does not matter.
template <typename Define>
void slotParams(Define define) {
  define(SlotParam::Trigger, " Trigger", defineSwitch);
  define(SlotParam::Record, " Record", defineSwitch);
  define(SlotParam::FillWithSelectedItem, " Fill with selected item", defineSwitch);
  define(SlotParam::ClearAndKeepItem, " Clear and keep item", defineSwitch);
  define(SlotParam::LearnMidi, " Learn MIDI", defineSwitch);
  define(SlotParam::AssignMidi, " Assign MIDI", defineMidiKeyParameter);
  define(SlotParam::PlayStartTime, " Play start time", definePlayStartTimeParameter);
  define(SlotParam::PlayStopTime, " Play stop time", definePlayStopTimeParameter);
  define(SlotParam::MidiToggleMode, " MIDI toggle mode", defineMidiToggleModeParameter);
  define(SlotParam::FillWithCopyOfSelectedItem, " Fill with copy of selected item", defineSwitch);
  define(SlotParam::OffsetMode, " Offset mode", defineOffsetModeParameter);
  define(SlotParam::ClearAndDeleteItem, " Clear and delete item", defineSwitch);
}

template <typename Define>
void sceneParams(Define define) {
  define(SceneParam::Trigger, " Trigger", defineSwitch);
  define(SceneParam::LearnMidi, " Learn MIDI", defineSwitch);
  define(SceneParam::AssignMidi, " Assign MIDI", defineMidiKeyParameter);
  define(SceneParam::MidiToggleMode, " MIDI toggle mode", defineMidiToggleModeParameter);
}

template <typename Define>
void groupParams(Define define) {
  define(GroupParam::Untrigger, " Untrigger", defineSwitch);
  define(GroupParam::UseSelectedTrack, " Use selected track", defineSwitch);
  define(GroupParam::ClearTrack, " Clear track", defineSwitch);
  define(GroupParam::LearnMidi, " Learn MIDI", defineSwitch);
  define(GroupParam::AssignMidi, " Assign MIDI", defineMidiKeyParameter);
  define(GroupParam::ExclusiveMode, " Exclusive mode", defineExclusiveModeParameter);
}

template <typename DefineAll>
void defineBlockOfKind(IPlugBase& plug, int first, const std::string& group, DefineAll defineAll) {
  // Each caller passes its own lambda type, so the template yields a separate static prototype for
  // each kind. The first block of a kind builds it, and later blocks reuse it.
  static const BlockPrototype prototype(defineAll);
  prototype.defineBlock(plug, first, group, defineAll);
}

}  // namespace

void defineSlotBlock(IPlugBase& plug, int first, int row, int column) {
  defineBlockOfKind(plug, first, slotParamGroupText(row, column), [](auto define) { slotParams(define); });
}

void defineSceneBlock(IPlugBase& plug, int first, int index) {
  defineBlockOfKind(plug, first, sceneParamGroupText(index), [](auto define) { sceneParams(define); });
}

void defineGroupBlock(IPlugBase& plug, int first, int index) {
  defineBlockOfKind(plug, first, groupParamGroupText(index), [](auto define) { groupParams(define); });
}

}  // namespace gridlark
