// The main plug-in's global parameters: definition, the parameters whose
// range or value follows the model, setting without dispatch, and the names
// through which controller templates reach parameters.
#include "core/Cell.h"
#include "core/GlobalParameterTable.h"
#include "core/GlobalParameters.h"
#include "core/Gridlark.h"
#include "core/ItemAttributes.h"
#include "core/ItemTempo.h"
#include "core/ParameterDefinitions.h"
#include "core/ParameterValues.h"
#include "core/Scene.h"
#include "core/SectionDisplay.h"
#include "core/Slot.h"

namespace gridlark {

namespace {

// Defines the plug-in's global parameters and keeps them in step with the grid. Control runs both
// ways: the setters take a displayed value, write it to the media item and then define the section
// parameters again from that item, while the update methods read the selected cell and the scroll
// position and push them into parameters. Ranges that depend on the model are defined before their
// values are set. Named actions from controller templates end as a parameter change queued for the
// main thread.
constexpr int kNoItemSectionStartMin = 0;
// With no item the section parameters still need a range, so these two numbers stand in for the
// limits an item would give.
constexpr int kNoItemSectionLength = 1;

// Null for no cell as well as for a cell of another type, so callers need a single check. The type
// has to be tested first because static_cast checks nothing at run time.
Slot* asSlot(Cell* cell) {
  return cell && cell->getType() == CellParamType::Slot ? static_cast<Slot*>(cell) : nullptr;
}

// The record and trigger switches of the selected cell show its state.
void setSelectedCellStateParams(Gridlark& plug, bool recordingStarted, bool playing) {
  for (int index : {GlobalParam::RecordSelectedSlotGoDownAdvanced, GlobalParam::RecordSelectedSlotGoRightAdvanced,
                    GlobalParam::RecordSelectedSlotAdvanced})
    plug.setParamAndInform(index, recordingStarted ? 1 : 0);
  plug.setParamAndInform(GlobalParam::TriggerSelectedCellAdvanced, playing ? 1 : 0);
}

}  // namespace

// The two nested definitions take the same lock again, so it has to be one that its own thread can
// re-enter. They do so because each can also be called alone.
void Gridlark::defineGlobalParameters() {
  PluginLockGuard guard(GetLock());
  defineSelectionParameters();
  defineFixedGlobalParameters(*this, sluggishnessTolerance);
  // No item is looked up at this point: the section parameters start with the placeholder range
  // and get a real one once a slot's item is passed in.
  defineSectionParameters(nullptr);
}

// Both ranges are computed from the current number of scenes and groups, so they go stale when the
// grid changes size and have to be defined again.
void Gridlark::defineSelectionParameters() {
  PluginLockGuard guard(GetLock());
  defineSelectionParameterRanges(*this, static_cast<int>(scenes.size()), static_cast<int>(groups.size()));
  // A new definition puts the values back to 0; the model has not moved.
  updateSelectionParameterValues();
}

void Gridlark::defineSectionParameters(MediaItem* item) {
  PluginLockGuard guard(GetLock());
  if (!item) {
    defineSectionParameterRanges(*this, kNoItemSectionStartMin, kNoItemSectionLength);
    // There is no item to take values from, so the host is told whatever value the new definition
    // left, in the normalized form it expects.
    for (int index : {GlobalParam::SelectedSlotSectionStartPos, GlobalParam::SelectedSlotSectionLength})
      InformHostOfParamChange(index, GetParam(index)->GetNormalized());
    return;
  }
  // The range has to stand before the two values below are set, since they are measured in the
  // limits of this item and not of the one shown before.
  defineSectionParameterRanges(*this, getSectionStartMinDisplayValue(item), getSectionLengthMaxDisplayValue(item));
  setParamAndInform(GlobalParam::SelectedSlotSectionStartPos, getSectionStartDisplayValue(item));
  setParamAndInform(GlobalParam::SelectedSlotSectionLength, getSectionLengthDisplayValue(item));
}

void Gridlark::defineMidiKeyParameter(int index, const char* name, const char* group) {
  // The leading :: is needed: inside the class the plain name finds this method, which hides the
  // free function. An index without a parameter is ignored. The five methods below work alike.
  if (IParam* param = GetParam(index)) ::gridlark::defineMidiKeyParameter(*param, name, group);
}

void Gridlark::definePlayStartTimeParameter(int index, const char* name, const char* group) {
  if (IParam* param = GetParam(index)) ::gridlark::definePlayStartTimeParameter(*param, name, group);
}

void Gridlark::definePlayStopTimeParameter(int index, const char* name, const char* group) {
  if (IParam* param = GetParam(index)) ::gridlark::definePlayStopTimeParameter(*param, name, group);
}

void Gridlark::defineMidiToggleModeParameter(int index, const char* name, const char* group) {
  if (IParam* param = GetParam(index)) ::gridlark::defineMidiToggleModeParameter(*param, name, group);
}

void Gridlark::defineExclusiveModeParameter(int index, const char* name, const char* group) {
  if (IParam* param = GetParam(index)) ::gridlark::defineExclusiveModeParameter(*param, name, group);
}

void Gridlark::defineOffsetModeParameter(int index, const char* name, const char* group) {
  if (IParam* param = GetParam(index)) ::gridlark::defineOffsetModeParameter(*param, name, group);
}

// --- Section setters.

bool Gridlark::setItemSectionStart(MediaItem* item, int value) {
  if (!item) return false;
  const bool beats = hasBeatTimebase(item);
  const int minimum = getSectionStartMinDisplayValue(item);
  if (value < minimum || value > getSectionLengthMaxDisplayValue(item)) return false;
  // Beats are displayed counting from 1, so 1 means 0 beats into the source and 5 means 4.
  // Otherwise the value is in milliseconds: 1500 gives 1.5 seconds.
  const double start = beats ? sourceBeatsToSeconds(item, value - 1) : value / 1000.0;
  setItemSourceSection(item, start, -1, -1, true);
  return true;
}

bool Gridlark::setItemSectionLength(MediaItem* item, int value) {
  if (!item) return false;
  if (value <= 0 || value > getSectionLengthMaxDisplayValue(item)) return false;
  // A length is an amount and not a position, so unlike the start nothing is subtracted: 4 means
  // four full beats, or 4 milliseconds without a beat timebase. Zero was refused above.
  const double length = hasBeatTimebase(item) ? sourceBeatsToSeconds(item, value) : value / 1000.0;
  setItemSourceSection(item, -1, length, -1, true);
  return true;
}

void Gridlark::setSlotSectionStart(Slot* slot, int value) {
  MediaItem* item = slot ? slot->getItem() : nullptr;
  if (!item) return;
  setItemSectionStart(item, value);
  // Runs even when the value was refused: the parameter then returns to what the item really has.
  // After a success it picks up the limits that go with the new section.
  defineSectionParameters(item);
}

void Gridlark::setSlotSectionLength(Slot* slot, int value) {
  MediaItem* item = slot ? slot->getItem() : nullptr;
  if (!item) return;
  setItemSectionLength(item, value);
  defineSectionParameters(item);
}

// With a scene, a group or nothing selected, asSlot gives null and the call does nothing.
void Gridlark::setSelectedSlotSectionStart(int value) { setSlotSectionStart(asSlot(selectedCell), value); }

void Gridlark::setSelectedSlotSectionLength(int value) { setSlotSectionLength(asSlot(selectedCell), value); }

// --- Setting without dispatch.

void Gridlark::setParamAndInform(int index, int value) { ::gridlark::setParamAndInform(*this, index, value); }

void Gridlark::setParamAndInformHost(int index, double normalizedValue) {
  ::gridlark::setParamAndInformHost(*this, index, normalizedValue);
}

void Gridlark::resetParamToDefault(int index) { ::gridlark::resetParamToDefault(*this, index); }

void Gridlark::resetTransientParameters() { ::gridlark::resetTransientParameters(*this, getCellParameterLayout()); }

// --- Parameters that follow the model.

void Gridlark::updateSelectionParameterValues() {
  Cell* cell = selectedCell;
  const Slot* slot = asSlot(cell);
  // Shifted by one so that 0 can mean that no slot is selected: the slot with index 0 is shown as
  // 1.
  setParamAndInform(GlobalParam::SelectedSlot, slot ? slot->getIndex() + 1 : 0);
  int guiColumn = cell ? getGuiColumnOfCell(cell) : -1;
  int guiRow = cell ? getGuiRowOfCell(cell) : -1;
  // The position counts only as a pair. If either half is negative, as both are without a selected
  // cell, both become 0, so column 3 with row -1 gives 0, 0.
  if (guiColumn < 0 || guiRow < 0) guiColumn = guiRow = 0;
  setParamAndInform(GlobalParam::SelectedCellHorizontally, guiColumn);
  setParamAndInform(GlobalParam::SelectedCellVertically, guiRow);
  setParamAndInform(GlobalParam::LeftmostControlledColumn, leftmostControlledColumn);
  setParamAndInform(GlobalParam::UpmostControlledRow, upmostControlledRow);
}

// The slot is taken to be the selected one; this is not checked here. Unlike
// updateSelectedCellStateParams it also renews the section parameters, and a slot without an item
// gets the placeholder range.
void Gridlark::updateSelectedSlotParams(Slot* slot) {
  if (!slot) return;
  setSelectedCellStateParams(*this, slot->isRecordingStarted(),
                             slot->isPlayingOrScheduled() || slot == slotAwaitingTransportStart);
  defineSectionParameters(slot->getItem());
}

void Gridlark::updateSelectedCellStateParams() {
  Cell* cell = selectedCell;
  if (Slot* slot = asSlot(cell)) {
    // A slot waiting for the transport counts as playing, so its trigger switch is already on
    // before anything sounds.
    setSelectedCellStateParams(*this, slot->isRecordingStarted(),
                               slot->isPlayingOrScheduled() || slot == slotAwaitingTransportStart);
    return;
  }
  // The type test must come before the cast. A triggered scene turns the trigger switch on; any
  // other cell that is not a slot, or no cell, turns it off, and the record switches go off in
  // each case.
  const bool triggeredScene = cell && cell->getType() == CellParamType::Scene && static_cast<Scene*>(cell)->isTriggered();
  setSelectedCellStateParams(*this, false, triggeredScene);
}

// --- Values of global parameters.

int Gridlark::getTriggerAction() const { return GetParam(GlobalParam::TriggerAction)->Int(); }

bool Gridlark::isPoolMidiOnWriteModeEnabled() const { return GetParam(GlobalParam::PoolMidiOnWriteMode)->Bool(); }

bool Gridlark::isMoveItemsBetweenTracksEnabled() const {
  return GetParam(GlobalParam::MoveItemsBetweenTracks)->Bool();
}

bool Gridlark::isAutoPlayRecordedClipsEnabled() const {
  return GetParam(GlobalParam::AutoPlayRecordedClips)->Bool();
}

bool Gridlark::isDefaultExclusiveModeEnabled() const { return GetParam(GlobalParam::DefaultExclusiveMode)->Bool(); }

double Gridlark::getDefaultLoopFadeTime() const {
  // The parameter holds milliseconds and callers get seconds: 10 becomes 0.01.
  return GetParam(GlobalParam::DefaultLoopFadeTime)->Value() / 1000.0;
}

// --- Names used by controller templates.

int Gridlark::lookUpKeyword(const KeywordTable& table, const std::string& name) {
  return ::gridlark::lookUpKeyword(table, name);
}

int Gridlark::lookUpGlobalTarget(const std::string& name) { return lookUpKeyword(GLOBAL_TRIGGER_TARGETS, name); }

int Gridlark::lookUpSlotAction(const std::string& name) { return lookUpKeyword(SLOT_ACTIONS, name); }

int Gridlark::lookUpSceneAction(const std::string& name) { return lookUpKeyword(SCENE_ACTIONS, name); }

int Gridlark::lookUpGroupAction(const std::string& name) { return lookUpKeyword(GROUP_ACTIONS, name); }

int Gridlark::lookUpCellAction(const std::string& name, int cellKind) {
  return ::gridlark::lookUpCellAction(name, cellKind);
}

// Goes from name to action number, then to the parameter index for this cell. A negative result at
// either step ends the call quietly, so a name that does not fit the cell's type has no effect.
void Gridlark::triggerCellActionByName(const std::string& name, Cell* cell) {
  if (!cell) return;
  const int k = lookUpCellAction(name, cell->getType());
  if (k < 0) return;
  const int index = paramIndexOfCell(k, cell);
  if (index < 0) return;
  // The index, not the cell: blocks belong to positions, and the cell may be
  // gone by the time the task runs.
  enqueueMainThreadTask([this, index] {
    // The parameter is looked up again because the grid may have shrunk since the task was queued.
    // 1.0 is the top of the normalized range, which switches the action on.
    if (GetParam(index)) SetParameterFromGUI(index, 1.0);
  });
}

}  // namespace gridlark
