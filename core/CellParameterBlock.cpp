#include "core/CellParameterBlock.h"

#include <algorithm>

#include "core/ParameterDefinitions.h"
#include "kit/IPlugBase.h"

namespace gridlark {

CellParameterLayout::CellParameterLayout(int rows, int columns)
    : rows_(std::max(0, rows)), columns_(std::max(0, columns)) {}

int CellParameterLayout::slotBase(int row, int column) const {
  return firstSlotParamIndex() + CELL_PARAM_COUNT * (row * columns_ + column);
}

int CellParameterLayout::sceneBase(int index) const { return firstSceneParamIndex() + CELL_PARAM_COUNT * index; }

int CellParameterLayout::groupBase(int index) const { return firstGroupParamIndex() + CELL_PARAM_COUNT * index; }

int CellParameterLayout::cellTypeOfParam(int index) const {
  if (index < firstSlotParamIndex()) return CellParamType::None;
  if (index < firstSceneParamIndex()) return CellParamType::Slot;
  if (index < firstGroupParamIndex()) return CellParamType::Scene;
  if (index < cellParamEnd()) return CellParamType::Group;
  return CellParamType::None;
}

int CellParameterLayout::offsetInRange(int index, int first) { return (index - first) % CELL_PARAM_COUNT; }

int CellParameterLayout::offsetOfParam(int index) const {
  if (cellTypeOfParam(index) == CellParamType::None) return -1;
  return offsetInRange(index, firstSlotParamIndex());
}

int CellParameterLayout::sceneParamOffset(int index) const {
  return cellTypeOfParam(index) == CellParamType::Scene ? offsetInRange(index, firstSceneParamIndex()) : -1;
}

int CellParameterLayout::groupParamOffset(int index) const {
  return cellTypeOfParam(index) == CellParamType::Group ? offsetInRange(index, firstGroupParamIndex()) : -1;
}

int CellParameterLayout::numberInRange(int index, int first, int count) const {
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

// Names every parameter of a block by its group text and a suffix.
class BlockDefiner {
 public:
  BlockDefiner(IPlugBase& plug, int first, std::string group) : plug_(plug), first_(first), group_(std::move(group)) {}

  template <typename Define>
  void define(int offset, const char* suffix, Define define) {
    IParam* param = plug_.GetParam(first_ + offset);
    if (!param) return;
    const std::string name = group_ + suffix;
    define(*param, name.c_str(), group_.c_str());
  }

  void defineSwitch(int offset, const char* suffix) {
    define(offset, suffix, [](IParam& p, const char* name, const char* group) { defineSwitchParameter(p, name, group); });
  }

  void defineMidiKey(int offset, const char* suffix) { define(offset, suffix, defineMidiKeyParameter); }

 private:
  IPlugBase& plug_;
  int first_;
  std::string group_;
};

}  // namespace

void defineSlotBlock(IPlugBase& plug, int first, int row, int column) {
  BlockDefiner block(plug, first, slotParamGroupText(row, column));
  block.defineSwitch(SlotParam::Trigger, " Trigger");
  block.defineSwitch(SlotParam::Record, " Record");
  block.defineSwitch(SlotParam::FillWithSelectedItem, " Fill with selected item");
  block.defineSwitch(SlotParam::ClearAndKeepItem, " Clear and keep item");
  block.defineSwitch(SlotParam::LearnMidi, " Learn MIDI");
  block.defineMidiKey(SlotParam::AssignMidi, " Assign MIDI");
  block.define(SlotParam::PlayStartTime, " Play start time", definePlayStartTimeParameter);
  block.define(SlotParam::PlayStopTime, " Play stop time", definePlayStopTimeParameter);
  block.define(SlotParam::MidiToggleMode, " MIDI toggle mode", defineMidiToggleModeParameter);
  block.defineSwitch(SlotParam::FillWithCopyOfSelectedItem, " Fill with copy of selected item");
  block.define(SlotParam::OffsetMode, " Offset mode", defineOffsetModeParameter);
  block.defineSwitch(SlotParam::ClearAndDeleteItem, " Clear and delete item");
}

void defineSceneBlock(IPlugBase& plug, int first, int index) {
  BlockDefiner block(plug, first, sceneParamGroupText(index));
  block.defineSwitch(SceneParam::Trigger, " Trigger");
  block.defineSwitch(SceneParam::LearnMidi, " Learn MIDI");
  block.defineMidiKey(SceneParam::AssignMidi, " Assign MIDI");
  block.define(SceneParam::MidiToggleMode, " MIDI toggle mode", defineMidiToggleModeParameter);
}

void defineGroupBlock(IPlugBase& plug, int first, int index) {
  BlockDefiner block(plug, first, groupParamGroupText(index));
  block.defineSwitch(GroupParam::Untrigger, " Untrigger");
  block.defineSwitch(GroupParam::UseSelectedTrack, " Use selected track");
  block.defineSwitch(GroupParam::ClearTrack, " Clear track");
  block.defineSwitch(GroupParam::LearnMidi, " Learn MIDI");
  block.defineMidiKey(GroupParam::AssignMidi, " Assign MIDI");
  block.define(GroupParam::ExclusiveMode, " Exclusive mode", defineExclusiveModeParameter);
}

}  // namespace gridlark
