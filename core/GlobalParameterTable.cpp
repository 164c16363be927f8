/*
 * Describes global parameters as table rows, each with a name, kind, default, range, template name
 * and change handler, and defines the kit's parameters from them. Family functions such as
 * defaultRows build the rows, buildGlobalParameterTable joins and sorts them, and
 * findGlobalParameterInfo searches the sorted result. Switches, choices, integers and MIDI keys
 * are set up by defineFixedGlobalParameters; selection and section rows wait for the two range
 * functions, whose limits change with the grid and the section. The handlers pass a change on to
 * the plug-in, some of them through a task for the main thread.
 */
#include "core/GlobalParameterTable.h"

#include <algorithm>

#include "core/GlobalParameters.h"
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/ParameterDefinitions.h"
#include "core/Slot.h"
#include "kit/IPlugBase.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

using Kind = GlobalParameterInfo::Kind;
using Guard = GlobalParamHandler::Guard;
using Change = GlobalParamChange;

// A switch is kept as an integer from 0 to 1, and defineFromInfo turns its default back into a
// bool. A row that leaves out onChange gets an empty handler, as the default exclusive mode does.
GlobalParameterInfo switchInfo(int index, const char* name, bool defaultOn, const char* templateName,
                               GlobalParamHandler onChange = {}) {
  return {index, name, Kind::Switch, defaultOn ? 1 : 0, 0, 1, {}, "", templateName, onChange};
}

GlobalParameterInfo choiceInfo(int index, const char* name, int defaultChoice, std::vector<const char*> choices,
                               const char* templateName, GlobalParamHandler onChange = {}) {
  // Choices count from 0, so four of them give the range 0 to 3. The size is read here, before the
  // list is moved into the row.
  const int last = static_cast<int>(choices.size()) - 1;
  return {index, name, Kind::Choice, defaultChoice, 0, last, std::move(choices), "", templateName, onChange};
}

// The label is the unit handed to the kit with the range, "ms" for both rows built this way.
GlobalParameterInfo integerInfo(int index, const char* name, int defaultValue, int minValue, int maxValue,
                                const char* label, const char* templateName, GlobalParamHandler onChange = {}) {
  return {index, name, Kind::Integer, defaultValue, minValue, maxValue, {}, label, templateName, onChange};
}

// The range from -1 to 65535 describes the parameter for readers of the table. defineFromInfo
// passes only the name and group to defineMidiKeyParameter, so changing the numbers here does not
// change the kit's parameter.
GlobalParameterInfo midiKeyInfo(int index, const char* name, const char* templateName,
                                GlobalParamHandler onChange = {}) {
  return {index, name, Kind::MidiKey, -1, -1, 65535, {}, "", templateName, onChange};
}

// The ranges listed for these are those of a grid without rows or columns
// and of no item; the live ranges come from their own operations.
GlobalParameterInfo modelInfo(int index, const char* name, Kind kind, int minValue, int maxValue,
                              const char* templateName, GlobalParamHandler onChange = {}) {
  // These limits do not reach the kit: defineFromInfo passes over both kinds that use this
  // function, and defineRangedInteger takes only the name, default and label from the row. The
  // default is 0 for each of them.
  return {index, name, kind, 0, minValue, maxValue, {}, "", templateName, onChange};
}

// One step of the parameter, wrapping around at both ends; -1 for `lowest`
// stands for the parameter's minimum.
template <int index, bool up, int lowest = -1>
void nudge(Gridlark& plug, const GlobalParamChange&) {
  // The template arguments fix the parameter, the direction and the lower end, so each instance is
  // a plain function that can stand where other rows have a lambda. For instance,
  // nudge<SelectedSlot, true, 1> steps up and wraps to 1, leaving out the 0 that selects nothing.
  plug.nudgeParam(index, up, lowest);
}

// Press: the selected slot records. Release: it stops, and when that ended
// its recording the selection moves on.
void recordOnPressMoveOnRelease(Gridlark& plug, bool on, void (Gridlark::*selectNext)()) {
  // The release branch calls selectNext without testing it, so callers must pass a real member
  // function here; only recordOrMoveOn accepts null.
  if (on) {
    plug.recordSelectedSlot();
  } else if (plug.untriggerSelectedSlot()) {
    (plug.*selectNext)();
  }
}

// Each press: a selected slot that does not record starts recording; one
// that records stops, and when that ended its recording the selection moves
// on (with no selectNext, it stays).
void recordOrMoveOn(Gridlark& plug, void (Gridlark::*selectNext)()) {
  Slot* slot = plug.getSelectedSlot();
  // In the second branch selectNext is tested last on purpose: the row that passes null must still
  // stop its recording, and a test placed before untriggerSelectedSlot would skip that call.
  // Without a selected slot neither branch does anything.
  if (slot && !slot->isRecordingStarted()) {
    plug.recordSelectedSlot();
  } else if (slot && plug.untriggerSelectedSlot() && selectNext) {
    (plug.*selectNext)();
  }
}

// What slots, scenes and groups follow when they do not set their own.
std::vector<GlobalParameterInfo> defaultRows() {
  using namespace GlobalParam;
  // Choices count from 0 here, so the default 2 of the play start time is "Next measure". The
  // plug-in's own default members count from 1, where the same setting is 3, so the choice goes
  // through the FromParam setters and must not be taken for a member's value.
  return {
      choiceInfo(
          DefaultPlayStartTime, "Default play start time", 2, {"Immediately", "Next beat", "Next measure"},
          "defaultTriggerMode",
          {Guard::Always, [](Gridlark& p, const Change& c) { p.setDefaultPlayStartTimeFromParam(c.intValue()); }}),
      choiceInfo(
          DefaultPlayStopTime, "Default play stop time", 0,
          {"Like play start time", "Immediately", "Next beat", "Next measure", "Clip end"}, "defaultUntriggerMode",
          {Guard::Always, [](Gridlark& p, const Change& c) { p.setDefaultPlayStopTimeFromParam(c.intValue()); }}),
      switchInfo(DefaultMidiToggleMode, "Default MIDI toggle mode", true, "defaultMidiToggleMode",
                 {Guard::Always,
                  [](Gridlark& p, const Change& c) {
                    p.setDefaultMidiToggleModeFromParam(c.on());
                    // Comes after the setter, so that whatever the refresh reads already has the
                    // new mode.
                    p.refreshGui();
                  }}),
      switchInfo(DefaultExclusiveMode, "Default exclusive mode", true, "defaultExclusiveMode"),
      choiceInfo(DefaultOffsetMode, "Default offset mode", 0, {"Reset", "Continue", "Relative gate", "Absolute gate"},
                 "defaultOffsetMode",
                 {Guard::Always, [](Gridlark& p, const Change& c) { p.setDefaultOffsetModeFromParam(c.intValue()); }}),
      integerInfo(
          SluggishnessTolerance, "Sluggishness tolerance", 100, 0, 1000, "ms", "sluggishnessTolerance",
          {Guard::Always, [](Gridlark& p, const Change& c) { p.setSluggishnessToleranceFromParam(c.intValue()); }}),
      integerInfo(DefaultLoopFadeTime, "Default loop fade time", 10, 0, 1000, "ms", "defaultLoopSectionFadeTime"),
  };
}

// Modes of the whole plug-in; most are read where they are used.
std::vector<GlobalParameterInfo> modeRows() {
  using namespace GlobalParam;
  // A choice's default is a position in its list: 3 for the record start time is "Next measure",
  // and 1 for the record stop time is "Like record start time". A choice inserted in the middle
  // shifts the meaning of the default and of each value after it.
  return {
      switchInfo(WriteMode, "Write mode", false, "writeMode",
                 {Guard::Ready, [](Gridlark& p, const Change& c) { p.setWriteModeFromParam(c.on()); }}),
      switchInfo(PlayClipsWithArrangement, "Play clips with arrangement", true, "playClipsWithArrangement",
                 {Guard::Always, [](Gridlark& p, const Change& c) { p.setPlayClipsWithArrangement(c.on()); }}),
      switchInfo(PlayArrangementWithClips, "Play arrangement with clips", false, "playArrangementWithClips",
                 {Guard::Always, [](Gridlark& p, const Change& c) { p.setPlayArrangementWithClips(c.on()); }}),
      switchInfo(AutoPlayRecordedClips, "Auto-play recorded clips", true, "autoPlayRecordedClips"),
      choiceInfo(TriggerAction, "Trigger action", 0,
                 {"Play -> Stop/retrigger", "Record/play -> Stop/retrigger", "Record (!) -> Play -> Stop"},
                 "recordIfSlotEmptyMode"),
      switchInfo(AutoSelectMode, "Auto-select mode", true, "autoSelectMode"),
      switchInfo(PoolMidiOnWriteMode, "Pool-MIDI-on-write mode", true, "poolMidiOnWriteMode"),
      choiceInfo(RecordStartTime, "Record start time", 3,
                 {"Like play start time", "Immediately", "Next beat", "Next measure"}, "recordStartTime"),
      choiceInfo(RecordStopTime, "Record stop time", 1,
                 {"Like play stop time", "Like record start time", "Immediately", "Next beat", "Next measure"},
                 "recordStopTime"),
      switchInfo(LoopSectionOfMidiItemSourceOnFill, "Loop section of MIDI item source on fill", false,
                 "loopSectionOfMidiItemSourceOnFill"),
      switchInfo(MoveItemsBetweenTracks, "Move items between tracks", false, "moveItemsBetweenTracksMode"),
  };
}

// The scene group: the column of scene buttons.
std::vector<GlobalParameterInfo> sceneGroupRows() {
  using namespace GlobalParam;
  return {
      switchInfo(SceneGroupUntrigger, "Scene group untrigger", false, "untriggerSceneGroup",
                 {Guard::PressOn, [](Gridlark& p, const Change&) { p.untriggerGroup(p.getSceneGroup()); }}),
      switchInfo(SceneGroupLearnMidi, "Scene group learn MIDI", false, "sceneGroupLearnMidi",
                 {Guard::Ready,
                  [](Gridlark& p, const Change& c) {
                    // Switching on names the scene group as the cell to learn for; switching off
                    // ends the learning with a call that takes no cell.
                    c.on() ? p.startMidiLearn(p.getSceneGroup()) : p.endMidiLearnFromParam();
                  }}),
      midiKeyInfo(SceneGroupAssignMidi, "Assign MIDI to scene group", "sceneGroupAssignMidi",
                  {Guard::Always,
                   [](Gridlark& p, const Change& c) { p.assignMidiKeyFromInt(p.getSceneGroup(), c.intValue()); }}),
  };
}

// Which cell is selected, which area a controller controls, and the steps
// between cells.
std::vector<GlobalParameterInfo> selectionRows() {
  using namespace GlobalParam;
  const Kind selection = Kind::Selection;
  return {
      // Slots are counted from 1, row by row; 0 selects nothing.
      modelInfo(SelectedSlot, "Selected slot", selection, 0, 1, "selectedSlot",
                {Guard::Always,
                 [](Gridlark& p, const Change& c) {
                   // Value 1 becomes linear index 0, and value 5 becomes index 4. Value 0 never
                   // reaches the lookup, which would otherwise be asked for -1, and a null slot
                   // leaves the selection as it is.
                   if (Slot* slot = c.intValue() >= 1 ? p.getSlotByLinearIndex(c.intValue() - 1) : nullptr) {
                     p.selectCell(slot);
                   }
                 }}),
      modelInfo(LeftmostControlledColumn, "Leftmost controlled column", selection, 0, 1, "leftmostControlledColumn",
                {Guard::Always, [](Gridlark& p, const Change& c) { p.setControlledColumnFromParam(c.intValue()); }}),
      modelInfo(UpmostControlledRow, "Upmost controlled row", selection, 0, 1, "upmostControlledRow",
                {Guard::Always, [](Gridlark& p, const Change& c) { p.setControlledRowFromParam(c.intValue()); }}),
      modelInfo(
          SelectedCellHorizontally, "Selected cell horizontally", selection, 0, 1, "selectedCellHorizontal",
          {Guard::Ready,
           [](Gridlark& p, const Change& c) { p.selectCellAt(c.intValue(), p.getGuiRowOfCell(p.getSelectedCell())); }}),
      modelInfo(SelectedCellVertically, "Selected cell vertically", selection, 0, 1, "selectedCellVertical",
                {Guard::Ready,
                 [](Gridlark& p, const Change& c) {
                   // The parameter holds only the row, so the column comes from the cell selected
                   // at this moment: with GUI column 3 selected, a value of 5 calls
                   // selectCellAt(3, 5). The horizontal parameter does the same the other way
                   // round.
                   p.selectCellAt(p.getGuiColumnOfCell(p.getSelectedCell()), c.intValue());
                 }}),
      // The selection wraps from the last slot to the first and back.
      switchInfo(GoToPreviousSlot, "Go to previous slot", false, "gotoPreviousSlot",
                 {Guard::PressOn, nudge<SelectedSlot, false, 1>}),
      switchInfo(GoToNextSlot, "Go to next slot", false, "gotoNextSlot",
                 {Guard::PressOn, nudge<SelectedSlot, true, 1>}),
      switchInfo(GoToLeftCell, "Go to left cell", false, "gotoLeftCell",
                 {Guard::PressOn, nudge<SelectedCellHorizontally, false>}),
      switchInfo(GoToRightCell, "Go to right cell", false, "gotoRightCell",
                 {Guard::PressOn, nudge<SelectedCellHorizontally, true>}),
      switchInfo(GoToCellAbove, "Go to cell above", false, "gotoCellAbove",
                 {Guard::PressOn, nudge<SelectedCellVertically, false>}),
      switchInfo(GoToCellBelow, "Go to cell below", false, "gotoCellBelow",
                 {Guard::PressOn, nudge<SelectedCellVertically, true>}),
  };
}

// The selected cell's settings and what it does.
std::vector<GlobalParameterInfo> selectedCellRows() {
  using namespace GlobalParam;
  // The choices for a slot's play start, play stop and offset mode begin with "Like default", so
  // their positions are the very numbers that EffectiveSettings uses: 0 for "Like default" and 1
  // for "Immediately" as a play start. In defaultRows, which has no such first entry,
  // "Immediately" is 0 instead.
  return {
      switchInfo(FillSelectedSlotWithSelectedItem, "Fill selected slot with selected item", false,
                 "selectedSlotFillWithSelectedItem",
                 {Guard::PressOn,
                  [](Gridlark& p, const Change&) {
                    // The task looks the slot up when it runs, not when it is posted, so it works
                    // on the selection of that moment and holds no slot pointer in between. The
                    // plug-in is captured by reference and has to outlive the task.
                    p.postToMainThread([&p] {
                      if (Slot* slot = p.getSelectedSlot()) p.fillSlotFromSelection(slot);
                    });
                  }}),
      switchInfo(ClearSelectedSlotAndKeepItem, "Clear selected slot and keep item", false,
                 "selectedSlotClearAndKeepItem",
                 {Guard::PressOn,
                  [](Gridlark& p, const Change&) {
                    // As with the fill, the slot is found inside the task; when nothing is
                    // selected by then, nothing is cleared.
                    p.postToMainThread([&p] {
                      if (Slot* slot = p.getSelectedSlot()) p.clearSlotAndKeepItem(slot);
                    });
                  }}),
      switchInfo(LearnMidiForSelectedCell, "Learn MIDI for selected cell", false, "selectedCellLearnMidi",
                 {Guard::Ready, [](Gridlark& p, const Change& c) { p.learnMidiForSelectedCell(c.on()); }}),
      midiKeyInfo(AssignMidiToSelectedCell, "Assign MIDI to selected cell", "selectedCellAssignMidi",
                  {Guard::Ready, [](Gridlark& p, const Change& c) { p.setSelectedCellMidiKey(c.intValue()); }}),
      choiceInfo(SelectedSlotPlayStartTime, "Play start time of selected slot", 0,
                 {"Like default", "Immediately", "Next beat", "Next measure"}, "selectedSlotTriggerMode",
                 {Guard::Ready, [](Gridlark& p, const Change& c) { p.setSelectedSlotPlayStartTime(c.intValue()); }}),
      choiceInfo(SelectedSlotPlayStopTime, "Play stop time of selected slot", 0,
                 {"Like default", "Like play start time", "Immediately", "Next beat", "Next measure", "Clip end"},
                 "selectedSlotUntriggerMode",
                 {Guard::Ready, [](Gridlark& p, const Change& c) { p.setSelectedSlotPlayStopTime(c.intValue()); }}),
      choiceInfo(SelectedCellMidiToggleMode, "MIDI toggle mode of selected cell", 0, {"Like default", "Off", "On"},
                 "selectedCellMidiToggleMode",
                 {Guard::Ready, [](Gridlark& p, const Change& c) { p.setSelectedCellMidiToggleMode(c.intValue()); }}),
      switchInfo(FillSelectedSlotWithCopyOfSelectedItem, "Fill selected slot with copy of selected item", false,
                 "selectedSlotFillWithCopyOfSelectedItem",
                 {Guard::PressOn,
                  [](Gridlark& p, const Change&) {
                    // Filling with a copy and clearing with deletion go through
                    // runInMainThreadOutsideLock, while the plain fill and the clearing that keeps
                    // the item use postToMainThread. A new row that acts on items has to choose
                    // between the two.
                    p.runInMainThreadOutsideLock([&p] {
                      if (Slot* slot = p.getSelectedSlot()) p.fillSlotWithCopyFromSelection(slot);
                    });
                  }}),
      choiceInfo(SelectedSlotOffsetMode, "Offset mode of selected slot", 0,
                 {"Like default", "Reset", "Continue", "Relative gate", "Absolute gate"}, "selectedSlotOffsetMode",
                 {Guard::Ready, [](Gridlark& p, const Change& c) { p.setSelectedSlotOffsetMode(c.intValue()); }}),
      // The scene group stands for the scene column and has no track.
      switchInfo(UseSelectedTrackForSelectedGroup, "Use selected track for selected group", false,
                 "selectedGroupUseSelectedTrack",
                 {Guard::PressOn,
                  [](Gridlark& p, const Change&) {
                    Group* group = p.getSelectedGroup();
                    // The group is fetched only for this test, null first; the call that follows
                    // takes no group and depends on the selection too.
                    if (group && !group->isSceneGroup()) p.useSelectedTrackForSelectedGroup();
                  }}),
      switchInfo(ClearTrackFromSelectedGroup, "Clear track from selected group", false, "selectedGroupClearTrack",
                 {Guard::PressOn,
                  [](Gridlark& p, const Change&) {
                    Group* group = p.getSelectedGroup();
                    // The same test as for the selected track, so neither an empty selection nor
                    // the scene group gets as far as clearing.
                    if (group && !group->isSceneGroup()) p.clearSelectedGroupTrack();
                  }}),
      choiceInfo(SelectedGroupExclusiveMode, "Exclusive mode of selected group", 0, {"Like default", "Off", "On"},
                 "selectedGroupExclusiveMode",
                 {Guard::Ready, [](Gridlark& p, const Change& c) { p.setSelectedGroupExclusiveMode(c.intValue()); }}),
      switchInfo(ClearSelectedSlotAndDeleteItem, "Clear selected slot and delete item", false,
                 "selectedSlotClearAndDeleteItem",
                 {Guard::PressOn,
                  [](Gridlark& p, const Change&) {
                    p.runInMainThreadOutsideLock([&p] {
                      if (Slot* slot = p.getSelectedSlot()) p.clearSlotAndDeleteItem(slot);
                    });
                  }}),
      switchInfo(TriggerSelectedCellAdvanced, "Trigger selected cell (advanced)", false, "selectedSlotTrigger",
                 {Guard::Press,
                  [](Gridlark& p, const Change& c) { c.on() ? p.triggerSelectedCell() : p.untriggerSelectedCell(); }}),
      switchInfo(TriggerSelectedCellSimple, "Trigger selected cell (simple)", false, "selectedSlotTriggerSimple",
                 {Guard::PressOn, [](Gridlark& p, const Change&) { p.toggleSelectedCell(); }}),
  };
}

// Recording into the selected slot, and tempo detection.
std::vector<GlobalParameterInfo> recordingRows() {
  using namespace GlobalParam;
  // The advanced rows use Guard::Press and look at c.on(): a press starts something and a release
  // ends it. The simple rows use Guard::PressOn, ignore the change and decide from the present
  // state, so one press starts and the next one ends.
  return {
      // A release ends only a recording.
      switchInfo(RecordSelectedSlotAdvanced, "Record selected slot (advanced)", false, "selectedSlotRecord",
                 {Guard::Press,
                  [](Gridlark& p, const Change& c) {
                    // Unlike the go-right and go-down rows, this one needs no result from the
                    // release, since the selection stays where it is.
                    c.on() ? p.recordSelectedSlot() : p.untriggerSelectedSlotIfRecording();
                  }}),
      switchInfo(TempoDetectionModeAdvanced, "Tempo detection mode (advanced)", false, "tempoDetectionMode",
                 {Guard::Press, [](Gridlark& p, const Change& c) { p.setTempoDetection(c.on()); }}),
      switchInfo(RecordSelectedSlotGoRightAdvanced, "Record selected slot, go right (advanced)", false,
                 "selectedSlotRecordAndRight",
                 {Guard::Press,
                  [](Gridlark& p, const Change& c) {
                    recordOnPressMoveOnRelease(p, c.on(), &Gridlark::selectNextSlotRight);
                  }}),
      switchInfo(
          RecordSelectedSlotGoDownAdvanced, "Record selected slot, go down (advanced)", false,
          "selectedSlotRecordAndDown",
          {Guard::Press,
           [](Gridlark& p, const Change& c) { recordOnPressMoveOnRelease(p, c.on(), &Gridlark::selectNextSlotDown); }}),
      // The value of this change decides, not the one the parameter holds
      // when the task runs: a quick on and off both count.
      switchInfo(MidiOverdubSelectedSlot, "MIDI overdub selected slot", false, "selectedSlotOverdub",
                 {Guard::Press,
                  [](Gridlark& p, const Change& c) {
                    // The change is a reference that belongs to this call, so its value is copied
                    // into the task; a task that read c later could find it gone.
                    p.postToMainThread([&p, on = c.on()] {
                      if (!on) {
                        // This stops REAPER's transport and takes no slot, so the release takes
                        // effect even if the selection has changed since the press.
                        CSurf_OnStop();
                      } else {
                        p.startMidiOverdubbingSelectedSlot();
                      }
                    });
                  }}),
      switchInfo(RecordSelectedSlotSimple, "Record selected slot (simple)", false, "selectedSlotRecordSimple",
                 {Guard::PressOn, [](Gridlark& p, const Change&) { recordOrMoveOn(p, nullptr); }}),
      switchInfo(TempoDetectionModeSimple, "Tempo detection mode (simple)", false, "tempoDetectionModeSimple",
                 {Guard::PressOn,
                  [](Gridlark& p, const Change&) {
                    // A slot returned here counts as detection in progress. Each press therefore
                    // flips the state without looking at the parameter's own value.
                    p.getTempoDetectionSlot() ? p.endTempoDetection() : p.startTempoDetection();
                  }}),
      switchInfo(
          RecordSelectedSlotGoRightSimple, "Record selected slot, go right (simple)", false,
          "selectedSlotRecordAndRightSimple",
          {Guard::PressOn, [](Gridlark& p, const Change&) { recordOrMoveOn(p, &Gridlark::selectNextSlotRight); }}),
      switchInfo(
          RecordSelectedSlotGoDownSimple, "Record selected slot, go down (simple)", false,
          "selectedSlotRecordAndDownSimple",
          {Guard::PressOn, [](Gridlark& p, const Change&) { recordOrMoveOn(p, &Gridlark::selectNextSlotDown); }}),
  };
}

// The section of the selected slot's item.
std::vector<GlobalParameterInfo> sectionRows() {
  using namespace GlobalParam;
  const Kind section = Kind::Section;
  // The four step rows give no lowest value, so they wrap at the minimum that
  // defineSectionParameterRanges set last: startMin for the position and 1 for the length.
  return {
      modelInfo(SelectedSlotSectionStartPos, "Selected slot section start position", section, 0, 1,
                "selectedSlotSectionStartPos",
                {Guard::Ready, [](Gridlark& p, const Change& c) { p.setSelectedSlotSectionStart(c.intValue()); }}),
      modelInfo(SelectedSlotSectionLength, "Selected slot section length", section, 1, 2, "selectedSlotSectionLength",
                {Guard::Ready, [](Gridlark& p, const Change& c) { p.setSelectedSlotSectionLength(c.intValue()); }}),
      switchInfo(DecreaseSectionStartPos, "Decrease section start position of selected slot", false,
                 "selectedSlotDecreaseSectionStartPos", {Guard::PressOn, nudge<SelectedSlotSectionStartPos, false>}),
      switchInfo(IncreaseSectionStartPos, "Increase section start position of selected slot", false,
                 "selectedSlotIncreaseSectionStartPos", {Guard::PressOn, nudge<SelectedSlotSectionStartPos, true>}),
      switchInfo(DecreaseSectionLength, "Decrease section length of selected slot", false,
                 "selectedSlotDecreaseSectionLength", {Guard::PressOn, nudge<SelectedSlotSectionLength, false>}),
      switchInfo(IncreaseSectionLength, "Increase section length of selected slot", false,
                 "selectedSlotIncreaseSectionLength", {Guard::PressOn, nudge<SelectedSlotSectionLength, true>}),
  };
}

// The plug-in's window.
std::vector<GlobalParameterInfo> windowRows() {
  using namespace GlobalParam;
  // The handler only queues the toggle and does not touch the window itself.
  return {
      switchInfo(ToggleFullScreenSimple, "Toggle full screen (simple)", false, "toggleFullScreenSimple",
                 {Guard::PressOn,
                  [](Gridlark& p, const Change&) { p.enqueueMainThreadTask([&p] { p.toggleFullScreen(); }); }}),
  };
}

}  // namespace

// Each index may occur in one row only. The sort does not keep the order of equal indexes, so with
// two rows for one index it would be open which of them findGlobalParameterInfo returns.
std::vector<GlobalParameterInfo> buildGlobalParameterTable() {
  std::vector<GlobalParameterInfo> table;
  // A new family function has to be added to this list, or its rows are in no lookup and its
  // parameters stay undefined. It must also take no arguments and return the same vector type,
  // because the list holds function pointers of a single type.
  for (auto family : {defaultRows, modeRows, sceneGroupRows, selectionRows, selectedCellRows, recordingRows,
                      sectionRows, windowRows}) {
    // The vector returned by family() lives until the loop ends and nobody else uses it, so its
    // rows can be moved out instead of copying their choice lists.
    for (GlobalParameterInfo& info : family()) table.push_back(std::move(info));
  }
  // In index order, as findGlobalParameterInfo looks rows up.
  std::sort(table.begin(), table.end(),
            [](const GlobalParameterInfo& a, const GlobalParameterInfo& b) { return a.index < b.index; });
  return table;
}

namespace {

// Turns one row into the kit call for its kind. The tolerance is passed through to every row but
// matters to a single one, the sluggishness tolerance.
void defineFromInfo(IParam& param, const GlobalParameterInfo& info, int sluggishnessTolerance) {
  switch (info.kind) {
    case Kind::Switch:
      defineSwitchParameter(param, info.name, kGlobalParamGroup, info.defaultValue != 0);
      break;
    case Kind::Choice:
      param.InitEnum(info.name, info.defaultValue, static_cast<int>(info.choices.size()), info.label,
                     kGlobalParamGroup);
      // Texts are added only while the parameter has none, so defining the same parameter a second
      // time does not add them again.
      if (param.GetNDisplayTexts() == 0) {
        // The position in the list is the value the text stands for: in the default offset mode, 0
        // shows "Reset" and 3 shows "Absolute gate".
        for (int value = 0; value < static_cast<int>(info.choices.size()); ++value)
          param.SetDisplayText(value, info.choices[value]);
      }
      break;
    case Kind::Integer: {
      // The caller's tolerance replaces the row's default: with 250 passed in, the parameter's
      // default is 250 instead of 100, while its limits of 0 and 1000 still come from the row.
      const int defaultValue =
          info.index == GlobalParam::SluggishnessTolerance ? sluggishnessTolerance : info.defaultValue;
      param.InitInt(info.name, defaultValue, info.minValue, info.maxValue, info.label, kGlobalParamGroup);
      break;
    }
    case Kind::MidiKey:
      defineMidiKeyParameter(param, info.name, kGlobalParamGroup);
      break;
    // Left alone because a row cannot know the live range. Until defineSelectionParameterRanges or
    // defineSectionParameterRanges runs, such a parameter stays as it was.
    case Kind::Selection:
    case Kind::Section:
      break;
  }
}

// Defines the parameter anew with the live range and the row's name, default and label. It may run
// again each time the grid or the section changes, and it passes over an index that has no row or
// no kit parameter.
void defineRangedInteger(IPlugBase& plug, int index, int minValue, int maxValue) {
  IParam* param = plug.GetParam(index);
  const GlobalParameterInfo* info = findGlobalParameterInfo(index);
  if (!param || !info) return;
  param->InitInt(info->name, info->defaultValue, minValue, maxValue, info->label, kGlobalParamGroup);
}

}  // namespace

// The table is built on the first call, and C++ lets only one thread do it. It is const and does
// not change afterwards, so the row pointers that findGlobalParameterInfo returns stay valid as
// long as the table lives.
const std::vector<GlobalParameterInfo>& globalParameterTable() {
  static const std::vector<GlobalParameterInfo> table = buildGlobalParameterTable();
  return table;
}

const GlobalParameterInfo* findGlobalParameterInfo(int index) {
  const auto& table = globalParameterTable();
  // The binary search depends on the table's index order. It stops at the first row whose index is
  // not smaller, which need not be a match: with rows 3, 5 and 8, a search for 6 lands on 8, and
  // the comparison below turns that into null.
  const auto found = std::lower_bound(table.begin(), table.end(), index,
                                      [](const GlobalParameterInfo& info, int i) { return info.index < i; });
  return found != table.end() && found->index == index ? &*found : nullptr;
}

// Rows of the selection and section kinds go through here without effect, so a call does not
// disturb ranges that were set before. An index for which the plug-in has no parameter is skipped.
void defineFixedGlobalParameters(IPlugBase& plug, int sluggishnessTolerance) {
  for (const GlobalParameterInfo& info : globalParameterTable()) {
    if (IParam* param = plug.GetParam(info.index)) defineFromInfo(*param, info, sluggishnessTolerance);
  }
}

void defineSelectionParameterRanges(IPlugBase& plug, int numScenes, int numGroups) {
  // Negative counts are treated as an empty grid, so the product below cannot turn two negative
  // counts into a positive number of slots.
  const int scenes = std::max(0, numScenes);
  const int groups = std::max(0, numGroups);
  // The kit widens a range narrower than one step, which gives the max(1, n) forms.
  defineRangedInteger(plug, GlobalParam::SelectedSlot, 0, scenes * groups);
  // The selected cell has one position more than there are groups or scenes, while the controlled
  // area counts only the grid's own columns and rows. With 4 groups this gives 0 to 4 here and 0
  // to 3 for the leftmost controlled column.
  defineRangedInteger(plug, GlobalParam::SelectedCellHorizontally, 0, groups);
  defineRangedInteger(plug, GlobalParam::SelectedCellVertically, 0, scenes);
  // Without groups the upper limit is -1, and the kit's widening makes the range 0 to 1, the same
  // as the row lists. The upmost row behaves alike without scenes.
  defineRangedInteger(plug, GlobalParam::LeftmostControlledColumn, 0, groups - 1);
  defineRangedInteger(plug, GlobalParam::UpmostControlledRow, 0, scenes - 1);
}

// Sets both section ranges from one whole length: with startMin 0 and wholeLength 8, the start
// runs from 0 to 8 and the length from 1 to 8. A wholeLength of 1 would leave the length a single
// value, and the kit widens that to 1 to 2.
void defineSectionParameterRanges(IPlugBase& plug, int startMin, int wholeLength) {
  defineRangedInteger(plug, GlobalParam::SelectedSlotSectionStartPos, startMin, wholeLength);
  defineRangedInteger(plug, GlobalParam::SelectedSlotSectionLength, 1, wholeLength);
}

}  // namespace gridlark
