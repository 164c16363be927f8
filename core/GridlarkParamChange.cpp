// Where every parameter change lands: the guards that turn values into button
// presses, the effect of each global parameter and of each cell parameter,
// and the one-step nudge of an integer parameter.
#include "core/CellParameterBlock.h"
#include "core/GlobalParameterTable.h"
#include "core/GlobalParameters.h"
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Scene.h"
#include "core/Slot.h"
#include "core/SteadyClock.h"
#include "framework/EnvironmentCheck.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

// A repeat on the same side acts only after more than this.
constexpr int64_t kRepeatIntervalNs = 100'999'999;

// Automation modes that write rather than read the envelope.
constexpr int kAutomationWrite = 3;
constexpr int kAutomationLatchPreview = 5;
constexpr int kNoGlobalOverride = -1;

bool isOn(double value) { return value >= 0.5; }

bool onDifferentSides(double a, double b) { return isOn(a) != isOn(b); }

}  // namespace

// ------------------------------------------------------------------ guards

ParamTriggerState* Gridlark::getParamTriggerState(int index) { return paramTriggerStateAt(paramTriggerStates, index); }

void Gridlark::rememberParamValue(int index) {
  ParamTriggerState* state = getParamTriggerState(index);
  const IParam* param = GetParam(index);
  if (!state || !param) return;
  state->lastValue = param->GetNormalized();
  state->lastChangeTime = steadyClockNs();
}

bool Gridlark::isParamAutomationBeingRead(int index) {
  const vessaloft::FxLocation location = getFxLocation();
  if (location.isEmpty()) return false;
  if (!GetFXEnvelope(location.getTrack(), location.getReaperFxIndex(), index, false)) return false;
  int mode = GetGlobalAutomationOverride();
  if (mode == kNoGlobalOverride) mode = GetTrackAutomationMode(location.getTrack());
  return mode != kAutomationWrite && mode != kAutomationLatchPreview;
}

bool Gridlark::shouldHandleParamChange(int index) {
  ParamTriggerState* state = getParamTriggerState(index);
  const IParam* param = GetParam(index);
  if (!state || !param) return false;
  const double value = param->GetNormalized();
  const int64_t now = steadyClockNs();
  bool handle;
  if (state->lastValue == -1.0 || onDifferentSides(state->lastValue, value)) {
    handle = true;
  } else {
    // Playback of an envelope repeats its value, so there only crossings are
    // presses. The envelope is looked up only for a repeat that is late
    // enough to count otherwise: finding it means searching the project.
    handle = now - state->lastChangeTime > kRepeatIntervalNs && !isParamAutomationBeingRead(index);
  }
  state->lastValue = value;
  state->lastChangeTime = now;
  return handle;
}

bool Gridlark::isPress(int index) { return isReady() && shouldHandleParamChange(index); }

void Gridlark::nudgeParam(int index, bool up, double lowest) {
  IParam* param = GetParam(index);
  if (!param) return;
  if (lowest == -1.0) lowest = param->GetMin();
  const double candidate = param->Value() + (up ? 1.0 : -1.0);
  double next = candidate;
  if (candidate < lowest) {
    next = param->GetMax();
  } else if (candidate > param->GetMax()) {
    next = lowest;
  }
  SetParameterFromGUI(index, param->GetNormalized(next));
}

// ---------------------------------------------------------------- dispatch

void Gridlark::OnParamChange(int index) {
  vessaloft::ReaperVstPlug::OnParamChange(index);
  PluginLockGuard guard(GetLock());
  if (!vessaloft::isEnvironmentOk()) return;
  const IParam* param = GetParam(index);
  if (!param) return;
  const double value = param->Value();
  if (index >= GLOBAL_PARAM_COUNT) {
    dispatchCellParam(index, value);
    return;
  }
  dispatchGlobalParam(index, value);
  if (!stateIsLoading) refreshGui();
}

// The table row of the parameter says what its change does, and when.
void Gridlark::dispatchGlobalParam(int index, double value) {
  const GlobalParameterInfo* info = findGlobalParameterInfo(index);
  if (!info || !info->onChange.handle) return;
  const GlobalParamChange change{value};
  if (passesGuard(info->onChange.guard, index, change.on())) info->onChange.handle(*this, change);
}

bool Gridlark::passesGuard(GlobalParamHandler::Guard guard, int index, bool on) {
  switch (guard) {
    case GlobalParamHandler::Guard::Always:
      return true;
    case GlobalParamHandler::Guard::Ready:
      return isReady();
    case GlobalParamHandler::Guard::Press:
      return isPress(index);
    case GlobalParamHandler::Guard::PressOn:
      // The debounce notes every change, an off one too.
      return isPress(index) && on;
  }
  return false;
}

void Gridlark::setWriteModeFromParam(bool on) {
  if (on && midiOverdubActive) {
    // Refused: the parameter goes back off so that it shows what the model does.
    setParamAndInform(GlobalParam::WriteMode, 0);
  } else {
    writeModeIsEnabled = on;
  }
  refreshGui();
}

void Gridlark::endMidiLearnFromParam() {
  midiLearnCell = nullptr;
  refreshGui();
}

// A fixed layout must fit the grid wherever the window starts; a refused
// value is replaced by the window's current position.
void Gridlark::setControlledColumnFromParam(int column) {
  if (column >= 0 && column + getHighestControlledColumnCount() - 1 < getGroupCount()) {
    setControlledWindow(upmostControlledRow, column);
  } else {
    setParamAndInform(GlobalParam::LeftmostControlledColumn, leftmostControlledColumn);
  }
}

void Gridlark::setControlledRowFromParam(int row) {
  if (row >= 0 && row + getHighestControlledRowCount() - 1 < getSceneCount()) {
    setControlledWindow(row, leftmostControlledColumn);
  } else {
    setParamAndInform(GlobalParam::UpmostControlledRow, upmostControlledRow);
  }
}

// ------------------------------------------------------------ cell blocks

void Gridlark::dispatchCellParam(int index, double value) {
  const CellParameterLayout layout = getCellParameterLayout();
  const int k = layout.offsetOfParam(index);
  switch (layout.cellTypeOfParam(index)) {
    case CellParamType::Slot:
      if (Slot* slot = getSlotByParamIndex(index)) dispatchSlotParam(slot, k, index, value);
      break;
    case CellParamType::Scene:
      if (Scene* scene = getSceneByParamIndex(index)) dispatchSceneParam(scene, k, index, value);
      break;
    case CellParamType::Group:
      if (Group* group = getGroupByParamIndex(index)) dispatchGroupParam(group, k, index, value);
      break;
    default:
      break;
  }
}

void Gridlark::dispatchSlotParam(Slot* slot, int k, int index, double value) {
  const bool on = isOn(value);
  const int intValue = static_cast<int>(value);
  switch (k) {
    case SlotParam::Trigger:
      if (!isPress(index)) break;
      if (on) {
        triggerSlot(slot, false);
      } else {
        untriggerSlot(slot);
      }
      break;
    case SlotParam::Record:
      if (!isPress(index)) break;
      if (on) {
        recordSlot(slot, nullptr);
      } else {
        untriggerSlot(slot);
      }
      break;
    case SlotParam::FillWithSelectedItem:
      if (isPress(index) && on) runSlotCommandInMainThread(index, &Gridlark::fillSlotFromSelection);
      break;
    case SlotParam::ClearAndKeepItem:
      if (isPress(index) && on) runSlotCommandInMainThread(index, &Gridlark::clearSlotKeepingItem);
      break;
    case SlotParam::LearnMidi:
      if (!isReady()) break;
      if (on) {
        startMidiLearn(slot);
      } else {
        endMidiLearnFromParam();
      }
      break;
    case SlotParam::AssignMidi:
      assignMidiKeyFromInt(slot, intValue);
      break;
    case SlotParam::PlayStartTime:
      slot->setPlayStartTime(intValue);
      break;
    case SlotParam::PlayStopTime:
      slot->setPlayStopTime(intValue);
      break;
    case SlotParam::MidiToggleMode:
      slot->setMidiToggleMode(intValue);
      break;
    case SlotParam::FillWithCopyOfSelectedItem:
      if (isPress(index) && on) runSlotCommandInMainThread(index, &Gridlark::fillSlotWithCopyFromSelection);
      break;
    case SlotParam::OffsetMode:
      slot->setOffsetMode(intValue);
      break;
    case SlotParam::ClearAndDeleteItem:
      if (isPress(index) && on) runSlotCommandInMainThread(index, &Gridlark::clearSlotDeletingItem);
      break;
    default:
      break;
  }
}

void Gridlark::dispatchSceneParam(Scene* scene, int k, int index, double value) {
  const bool on = isOn(value);
  switch (k) {
    case SceneParam::Trigger:
      if (!isPress(index)) break;
      if (on) {
        triggerScene(scene);
      } else {
        untriggerScene(scene);
      }
      break;
    case SceneParam::LearnMidi:
      if (!isReady()) break;
      if (on) {
        startMidiLearn(scene);
      } else {
        endMidiLearnFromParam();
      }
      break;
    case SceneParam::AssignMidi:
      assignMidiKeyFromInt(scene, static_cast<int>(value));
      break;
    case SceneParam::MidiToggleMode:
      scene->setMidiToggleMode(static_cast<int>(value));
      break;
    default:
      break;
  }
}

void Gridlark::dispatchGroupParam(Group* group, int k, int index, double value) {
  const bool on = isOn(value);
  switch (k) {
    case GroupParam::Untrigger:
      if (isPress(index) && on) untriggerGroup(group);
      break;
    case GroupParam::UseSelectedTrack:
      if (isPress(index) && on) useSelectedTrackForGroup(group);
      break;
    case GroupParam::ClearTrack:
      if (isPress(index) && on) clearGroupTrack(group);
      break;
    case GroupParam::LearnMidi:
      if (!isReady()) break;
      if (on) {
        startMidiLearn(group);
      } else {
        endMidiLearnFromParam();
      }
      break;
    case GroupParam::AssignMidi:
      assignMidiKeyFromInt(group, static_cast<int>(value));
      break;
    case GroupParam::ExclusiveMode:
      group->setExclusiveMode(static_cast<int>(value));
      break;
    default:
      break;
  }
}

// ------------------------------------------------- content commands by slot

// The task keeps the parameter index, not the slot: blocks belong to grid
// positions, and the slot standing there when the task runs is the one meant.
// A command may ask the user (an item in use, an anacrusis): its box must not
// hold the plug-in lock, which the audio thread waits for, while it is open.
void Gridlark::runSlotCommandInMainThread(int index, void (Gridlark::*command)(Slot*)) {
  runInMainThreadOutsideLock([this, index, command] {
    if (Slot* slot = getSlotByParamIndex(index)) (this->*command)(slot);
  });
}

void Gridlark::fillSlotFromSelection(Slot* slot) {
  fillSlotWithSelectedItem(slot, GetSelectedMediaItem(getProject(), 0));
}

void Gridlark::fillSlotWithCopyFromSelection(Slot* slot) {
  fillSlotWithCopyOfSelectedItem(slot, GetSelectedMediaItem(getProject(), 0));
}

void Gridlark::clearSlotKeepingItem(Slot* slot) { clearSlotAndKeepItem(slot); }

void Gridlark::clearSlotDeletingItem(Slot* slot) { clearSlotAndDeleteItem(slot); }

}  // namespace gridlark
