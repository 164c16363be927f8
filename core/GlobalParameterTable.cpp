#include "core/GlobalParameterTable.h"

#include <algorithm>

#include "core/GlobalParameters.h"
#include "core/ParameterDefinitions.h"
#include "kit/IPlugBase.h"

namespace gridlark {

namespace {

using Kind = GlobalParameterInfo::Kind;

GlobalParameterInfo switchInfo(int index, const char* name, bool defaultOn, const char* templateName) {
  return {index, name, Kind::Switch, defaultOn ? 1 : 0, 0, 1, {}, "", templateName};
}

GlobalParameterInfo choiceInfo(int index, const char* name, int defaultChoice, std::vector<const char*> choices,
                               const char* templateName) {
  const int last = static_cast<int>(choices.size()) - 1;
  return {index, name, Kind::Choice, defaultChoice, 0, last, std::move(choices), "", templateName};
}

GlobalParameterInfo integerInfo(int index, const char* name, int defaultValue, int minValue, int maxValue,
                                const char* label, const char* templateName) {
  return {index, name, Kind::Integer, defaultValue, minValue, maxValue, {}, label, templateName};
}

GlobalParameterInfo midiKeyInfo(int index, const char* name, const char* templateName) {
  return {index, name, Kind::MidiKey, -1, -1, 65535, {}, "", templateName};
}

// The ranges listed for these are those of a grid without rows or columns
// and of no item; the live ranges come from their own operations.
GlobalParameterInfo modelInfo(int index, const char* name, Kind kind, int minValue, int maxValue,
                              const char* templateName) {
  return {index, name, kind, 0, minValue, maxValue, {}, "", templateName};
}

std::vector<GlobalParameterInfo> buildTable() {
  using namespace GlobalParam;
  const Kind selection = Kind::Selection;
  const Kind section = Kind::Section;
  return {
      choiceInfo(DefaultPlayStartTime, "Default play start time", 2, {"Immediately", "Next beat", "Next measure"},
                 "defaultTriggerMode"),
      choiceInfo(DefaultPlayStopTime, "Default play stop time", 0,
                 {"Like play start time", "Immediately", "Next beat", "Next measure", "Clip end"},
                 "defaultUntriggerMode"),
      switchInfo(DefaultMidiToggleMode, "Default MIDI toggle mode", true, "defaultMidiToggleMode"),
      switchInfo(DefaultExclusiveMode, "Default exclusive mode", true, "defaultExclusiveMode"),
      switchInfo(WriteMode, "Write mode", false, "writeMode"),
      switchInfo(SceneGroupUntrigger, "Scene group untrigger", false, "untriggerSceneGroup"),
      switchInfo(SceneGroupLearnMidi, "Scene group learn MIDI", false, "sceneGroupLearnMidi"),
      midiKeyInfo(SceneGroupAssignMidi, "Assign MIDI to scene group", "sceneGroupAssignMidi"),
      switchInfo(RecordSelectedSlotAdvanced, "Record selected slot (advanced)", false, "selectedSlotRecord"),
      switchInfo(PlayClipsWithArrangement, "Play clips with arrangement", true, "playClipsWithArrangement"),
      switchInfo(PlayArrangementWithClips, "Play arrangement with clips", false, "playArrangementWithClips"),
      switchInfo(AutoPlayRecordedClips, "Auto-play recorded clips", true, "autoPlayRecordedClips"),
      switchInfo(TempoDetectionModeAdvanced, "Tempo detection mode (advanced)", false, "tempoDetectionMode"),
      modelInfo(SelectedSlot, "Selected slot", selection, 0, 1, "selectedSlot"),
      choiceInfo(DefaultOffsetMode, "Default offset mode", 0, {"Reset", "Continue", "Relative gate", "Absolute gate"},
                 "defaultOffsetMode"),
      integerInfo(SluggishnessTolerance, "Sluggishness tolerance", 100, 0, 1000, "ms", "sluggishnessTolerance"),
      modelInfo(LeftmostControlledColumn, "Leftmost controlled column", selection, 0, 1, "leftmostControlledColumn"),
      modelInfo(UpmostControlledRow, "Upmost controlled row", selection, 0, 1, "upmostControlledRow"),
      switchInfo(FillSelectedSlotWithSelectedItem, "Fill selected slot with selected item", false,
                 "selectedSlotFillWithSelectedItem"),
      switchInfo(ClearSelectedSlotAndKeepItem, "Clear selected slot and keep item", false,
                 "selectedSlotClearAndKeepItem"),
      switchInfo(LearnMidiForSelectedCell, "Learn MIDI for selected cell", false, "selectedCellLearnMidi"),
      midiKeyInfo(AssignMidiToSelectedCell, "Assign MIDI to selected cell", "selectedCellAssignMidi"),
      choiceInfo(SelectedSlotPlayStartTime, "Play start time of selected slot", 0,
                 {"Like default", "Immediately", "Next beat", "Next measure"}, "selectedSlotTriggerMode"),
      choiceInfo(SelectedSlotPlayStopTime, "Play stop time of selected slot", 0,
                 {"Like default", "Like play start time", "Immediately", "Next beat", "Next measure", "Clip end"},
                 "selectedSlotUntriggerMode"),
      choiceInfo(SelectedCellMidiToggleMode, "MIDI toggle mode of selected cell", 0, {"Like default", "Off", "On"},
                 "selectedCellMidiToggleMode"),
      switchInfo(FillSelectedSlotWithCopyOfSelectedItem, "Fill selected slot with copy of selected item", false,
                 "selectedSlotFillWithCopyOfSelectedItem"),
      choiceInfo(SelectedSlotOffsetMode, "Offset mode of selected slot", 0,
                 {"Like default", "Reset", "Continue", "Relative gate", "Absolute gate"}, "selectedSlotOffsetMode"),
      switchInfo(UseSelectedTrackForSelectedGroup, "Use selected track for selected group", false,
                 "selectedGroupUseSelectedTrack"),
      switchInfo(ClearTrackFromSelectedGroup, "Clear track from selected group", false, "selectedGroupClearTrack"),
      choiceInfo(SelectedGroupExclusiveMode, "Exclusive mode of selected group", 0, {"Like default", "Off", "On"},
                 "selectedGroupExclusiveMode"),
      switchInfo(ClearSelectedSlotAndDeleteItem, "Clear selected slot and delete item", false,
                 "selectedSlotClearAndDeleteItem"),
      choiceInfo(TriggerAction, "Trigger action", 0,
                 {"Play -> Stop/retrigger", "Record/play -> Stop/retrigger", "Record (!) -> Play -> Stop"},
                 "recordIfSlotEmptyMode"),
      switchInfo(TriggerSelectedCellAdvanced, "Trigger selected cell (advanced)", false, "selectedSlotTrigger"),
      switchInfo(RecordSelectedSlotGoRightAdvanced, "Record selected slot, go right (advanced)", false,
                 "selectedSlotRecordAndRight"),
      switchInfo(RecordSelectedSlotGoDownAdvanced, "Record selected slot, go down (advanced)", false,
                 "selectedSlotRecordAndDown"),
      modelInfo(SelectedCellHorizontally, "Selected cell horizontally", selection, 0, 1, "selectedCellHorizontal"),
      modelInfo(SelectedCellVertically, "Selected cell vertically", selection, 0, 1, "selectedCellVertical"),
      switchInfo(AutoSelectMode, "Auto-select mode", true, "autoSelectMode"),
      switchInfo(PoolMidiOnWriteMode, "Pool-MIDI-on-write mode", true, "poolMidiOnWriteMode"),
      choiceInfo(RecordStartTime, "Record start time", 3,
                 {"Like play start time", "Immediately", "Next beat", "Next measure"}, "recordStartTime"),
      choiceInfo(RecordStopTime, "Record stop time", 1,
                 {"Like play stop time", "Like record start time", "Immediately", "Next beat", "Next measure"},
                 "recordStopTime"),
      switchInfo(MidiOverdubSelectedSlot, "MIDI overdub selected slot", false, "selectedSlotOverdub"),
      switchInfo(LoopSectionOfMidiItemSourceOnFill, "Loop section of MIDI item source on fill", false,
                 "loopSectionOfMidiItemSourceOnFill"),
      integerInfo(DefaultLoopFadeTime, "Default loop fade time", 10, 0, 1000, "ms", "defaultLoopSectionFadeTime"),
      modelInfo(SelectedSlotSectionStartPos, "Selected slot section start position", section, 0, 1,
                "selectedSlotSectionStartPos"),
      modelInfo(SelectedSlotSectionLength, "Selected slot section length", section, 1, 2, "selectedSlotSectionLength"),
      switchInfo(RecordSelectedSlotSimple, "Record selected slot (simple)", false, "selectedSlotRecordSimple"),
      switchInfo(TempoDetectionModeSimple, "Tempo detection mode (simple)", false, "tempoDetectionModeSimple"),
      switchInfo(TriggerSelectedCellSimple, "Trigger selected cell (simple)", false, "selectedSlotTriggerSimple"),
      switchInfo(RecordSelectedSlotGoRightSimple, "Record selected slot, go right (simple)", false,
                 "selectedSlotRecordAndRightSimple"),
      switchInfo(RecordSelectedSlotGoDownSimple, "Record selected slot, go down (simple)", false,
                 "selectedSlotRecordAndDownSimple"),
      switchInfo(GoToPreviousSlot, "Go to previous slot", false, "gotoPreviousSlot"),
      switchInfo(GoToNextSlot, "Go to next slot", false, "gotoNextSlot"),
      switchInfo(GoToLeftCell, "Go to left cell", false, "gotoLeftCell"),
      switchInfo(GoToRightCell, "Go to right cell", false, "gotoRightCell"),
      switchInfo(GoToCellAbove, "Go to cell above", false, "gotoCellAbove"),
      switchInfo(GoToCellBelow, "Go to cell below", false, "gotoCellBelow"),
      switchInfo(DecreaseSectionStartPos, "Decrease section start position of selected slot", false,
                 "selectedSlotDecreaseSectionStartPos"),
      switchInfo(IncreaseSectionStartPos, "Increase section start position of selected slot", false,
                 "selectedSlotIncreaseSectionStartPos"),
      switchInfo(DecreaseSectionLength, "Decrease section length of selected slot", false,
                 "selectedSlotDecreaseSectionLength"),
      switchInfo(IncreaseSectionLength, "Increase section length of selected slot", false,
                 "selectedSlotIncreaseSectionLength"),
      switchInfo(ToggleFullScreenSimple, "Toggle full screen (simple)", false, "toggleFullScreenSimple"),
      switchInfo(MoveItemsBetweenTracks, "Move items between tracks", false, "moveItemsBetweenTracksMode"),
  };
}

void defineFromInfo(IParam& param, const GlobalParameterInfo& info, int sluggishnessTolerance) {
  switch (info.kind) {
    case Kind::Switch:
      defineSwitchParameter(param, info.name, kGlobalParamGroup, info.defaultValue != 0);
      break;
    case Kind::Choice:
      param.InitEnum(info.name, info.defaultValue, static_cast<int>(info.choices.size()), info.label,
                     kGlobalParamGroup);
      if (param.GetNDisplayTexts() == 0) {
        for (int value = 0; value < static_cast<int>(info.choices.size()); ++value)
          param.SetDisplayText(value, info.choices[value]);
      }
      break;
    case Kind::Integer: {
      const int defaultValue =
          info.index == GlobalParam::SluggishnessTolerance ? sluggishnessTolerance : info.defaultValue;
      param.InitInt(info.name, defaultValue, info.minValue, info.maxValue, info.label, kGlobalParamGroup);
      break;
    }
    case Kind::MidiKey:
      defineMidiKeyParameter(param, info.name, kGlobalParamGroup);
      break;
    case Kind::Selection:
    case Kind::Section:
      break;
  }
}

void defineRangedInteger(IPlugBase& plug, int index, int minValue, int maxValue) {
  IParam* param = plug.GetParam(index);
  const GlobalParameterInfo* info = findGlobalParameterInfo(index);
  if (!param || !info) return;
  param->InitInt(info->name, info->defaultValue, minValue, maxValue, info->label, kGlobalParamGroup);
}

}  // namespace

const std::vector<GlobalParameterInfo>& globalParameterTable() {
  static const std::vector<GlobalParameterInfo> table = buildTable();
  return table;
}

const GlobalParameterInfo* findGlobalParameterInfo(int index) {
  const auto& table = globalParameterTable();
  const auto found = std::lower_bound(table.begin(), table.end(), index,
                                      [](const GlobalParameterInfo& info, int i) { return info.index < i; });
  return found != table.end() && found->index == index ? &*found : nullptr;
}

void defineFixedGlobalParameters(IPlugBase& plug, int sluggishnessTolerance) {
  for (const GlobalParameterInfo& info : globalParameterTable()) {
    if (IParam* param = plug.GetParam(info.index)) defineFromInfo(*param, info, sluggishnessTolerance);
  }
}

void defineSelectionParameterRanges(IPlugBase& plug, int numScenes, int numGroups) {
  const int scenes = std::max(0, numScenes);
  const int groups = std::max(0, numGroups);
  // The kit widens a range narrower than one step, which gives the max(1, n) forms.
  defineRangedInteger(plug, GlobalParam::SelectedSlot, 0, scenes * groups);
  defineRangedInteger(plug, GlobalParam::SelectedCellHorizontally, 0, groups);
  defineRangedInteger(plug, GlobalParam::SelectedCellVertically, 0, scenes);
  defineRangedInteger(plug, GlobalParam::LeftmostControlledColumn, 0, groups - 1);
  defineRangedInteger(plug, GlobalParam::UpmostControlledRow, 0, scenes - 1);
}

void defineSectionParameterRanges(IPlugBase& plug, int startMin, int wholeLength) {
  defineRangedInteger(plug, GlobalParam::SelectedSlotSectionStartPos, startMin, wholeLength);
  defineRangedInteger(plug, GlobalParam::SelectedSlotSectionLength, 1, wholeLength);
}

}  // namespace gridlark
