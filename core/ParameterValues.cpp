/*
 * Writes parameter values and reports them to the host. The setters that take a plain value or the
 * default convert it to the normalized scale and end in setParamAndInformHost;
 * resetTransientParameters walks the global switches and then the cell blocks. Guards nest on the
 * plug-in's lock here, so that lock must allow the same thread to take it again.
 */
#include "core/ParameterValues.h"

#include <cmath>
#include <initializer_list>

#include "core/CellParameterBlock.h"
#include "core/GlobalParameters.h"
#include "kit/IPlugBase.h"

namespace gridlark {

void setParamAndInformHost(IPlugBase& plug, int index, double normalizedValue) {
  if (!std::isfinite(normalizedValue)) return;
  PluginLockGuard guard(plug.GetLock());
  IParam* param = plug.GetParam(index);
  if (!param) return;
  param->SetNormalized(normalizedValue);
  // Reads the value back, so that the host hears what the parameter holds and not what was asked
  // for.
  plug.InformHostOfParamChange(index, param->GetNormalized());
}

// Holds the lock over conversion and write, so that the index cannot come to mean another
// parameter in between.
void setParamAndInform(IPlugBase& plug, int index, int value) {
  PluginLockGuard guard(plug.GetLock());
  IParam* param = plug.GetParam(index);
  if (!param) return;
  setParamAndInformHost(plug, index, param->GetNormalized(value));
}

void resetParamToDefault(IPlugBase& plug, int index) {
  PluginLockGuard guard(plug.GetLock());
  IParam* param = plug.GetParam(index);
  if (!param) return;
  // The default is in the parameter's own unit and must be normalized first.
  setParamAndInformHost(plug, index, param->GetNormalized(param->GetDefault()));
}

namespace {

// A switch already off tells the host nothing: after a state load nearly all
// of them are, and a notice for each would be tens of thousands of calls.
void resetTransient(IPlugBase& plug, int index) {
  const IParam* param = plug.GetParam(index);
  if (param && param->Value() != param->GetDefault()) resetParamToDefault(plug, index);
}

void resetEach(IPlugBase& plug, std::initializer_list<int> indices) {
  for (int index : indices) resetTransient(plug, index);
}

// `baseOf` gives the first index of a block. Bases 100 and 120 with offsets 0 and 3 visit 100,
// 103, 120 and 123.
template <typename BaseOf>
void resetOffsetsOfBlocks(IPlugBase& plug, int blockCount, BaseOf baseOf, std::initializer_list<int> offsets) {
  for (int block = 0; block < blockCount; ++block) {
    for (int offset : offsets) resetTransient(plug, baseOf(block) + offset);
  }
}

}  // namespace

void resetTransientParameters(IPlugBase& plug, const CellParameterLayout& layout) {
  using namespace GlobalParam;
  PluginLockGuard guard(plug.GetLock());
  resetEach(plug, {TempoDetectionModeAdvanced, TempoDetectionModeSimple, RecordSelectedSlotAdvanced,
                   RecordSelectedSlotSimple, TriggerSelectedCellAdvanced, TriggerSelectedCellSimple,
                   ToggleFullScreenSimple, RecordSelectedSlotGoRightAdvanced, RecordSelectedSlotGoRightSimple,
                   RecordSelectedSlotGoDownAdvanced, RecordSelectedSlotGoDownSimple});
  // Resets every index from the first name to the last, so a parameter numbered between these two
  // is reset as well, whatever it is for.
  for (int index = GoToPreviousSlot; index <= IncreaseSectionLength; ++index) resetTransient(plug, index);
  resetEach(plug, {SceneGroupUntrigger, FillSelectedSlotWithSelectedItem, ClearSelectedSlotAndKeepItem,
                   FillSelectedSlotWithCopyOfSelectedItem, UseSelectedTrackForSelectedGroup,
                   ClearTrackFromSelectedGroup, ClearSelectedSlotAndDeleteItem, MidiOverdubSelectedSlot});

  const int slotCount = layout.rows() * layout.columns();
  // Slot blocks lie one after another, CELL_PARAM_COUNT apart; scenes and groups ask the layout
  // for their bases.
  const auto slotBase = [&](int n) { return layout.firstSlotParamIndex() + CELL_PARAM_COUNT * n; };
  const auto sceneBase = [&](int i) { return layout.sceneBase(i); };
  const auto groupBase = [&](int i) { return layout.groupBase(i); };
  resetOffsetsOfBlocks(plug, slotCount, slotBase,
                       {SlotParam::Trigger, SlotParam::Record, SlotParam::FillWithSelectedItem,
                        SlotParam::FillWithCopyOfSelectedItem, SlotParam::ClearAndKeepItem,
                        SlotParam::ClearAndDeleteItem});
  resetOffsetsOfBlocks(plug, layout.rows(), sceneBase, {SceneParam::Trigger});
  resetOffsetsOfBlocks(plug, layout.columns(), groupBase,
                       {GroupParam::Untrigger, GroupParam::UseSelectedTrack, GroupParam::ClearTrack});
  // Kept as separate passes: with LearnMidi in the offset lists above, a learn switch would be
  // reset before the action switches of later blocks.
  resetOffsetsOfBlocks(plug, slotCount, slotBase, {SlotParam::LearnMidi});
  resetOffsetsOfBlocks(plug, layout.rows(), sceneBase, {SceneParam::LearnMidi});
  resetOffsetsOfBlocks(plug, layout.columns(), groupBase, {GroupParam::LearnMidi});
}

}  // namespace gridlark
