// The track's MIDI input: each message is matched against the active
// controller template, MIDI learn and the cells' keys, in that order, and
// the first match acts. Runs on the host's processing thread under the
// plug-in lock; cell triggers and global parameters act at once, REAPER
// actions and modifier actions go to the main thread.
#include "core/GlobalParameters.h"
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/ItemCheckStep.h"
#include "core/ParseInt.h"
#include "core/Scene.h"
#include "core/Slot.h"
#include "framework/EnvironmentCheck.h"
#include "kit/PluginLock.h"
#include "midi/GlobalMidiTrigger.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

bool isNoteOrControlChange(IMidiMsg::StatusKind kind) {
  return kind == IMidiMsg::kNoteOn || kind == IMidiMsg::kNoteOff || kind == IMidiMsg::kControlChange;
}

// A note-on or control change with a value above 0; anything else is a
// release or neither.
bool isKeyPress(const IMidiMsg& msg) {
  const IMidiMsg::StatusKind kind = msg.StatusMsg();
  return (kind == IMidiMsg::kNoteOn || kind == IMidiMsg::kControlChange) && msg.data2 > 0;
}

// A pad's release reaches the pad's cell: a note-off is looked up as the
// note-on key of the same note and channel.
MidiKey cellLookupKey(const IMidiMsg& msg) {
  if (msg.StatusMsg() == IMidiMsg::kNoteOff) return MidiKey(0x90 | msg.Channel(), msg.data1);
  return MidiKey::fromMidiMsg(msg);
}

}  // namespace

void Gridlark::ProcessMidiMsg(const IMidiMsg& msg) {
  if (!vessaloft::isEnvironmentOk()) return;
  const MidiKey key = MidiKey::fromMidiMsg(msg);
  const bool press = isKeyPress(msg);
  const ControllerTemplate& layout = activeControllerTemplate;

  if (const std::shared_ptr<GlobalMidiTrigger> trigger = layout.findGlobalTrigger(key)) {
    if (trigger->getType() == GlobalMidiTrigger::kType) applyGlobalTrigger(*trigger, msg.data2);
    return;
  }
  if (const std::optional<std::string> command = layout.findReaperCommand(key)) {
    const int commandId = press ? parseIntOrMinusOne(*command) : -1;
    if (commandId >= 0) {
      enqueueMainThreadTask([this, commandId] { Main_OnCommandEx(commandId, 0, getProject()); });
    }
    return;
  }
  if (const std::optional<ControllerTemplate::Modifier> modifier = layout.findModifier(key)) {
    if (press) {
      slotModifierAction = modifier->slotAction;
      sceneModifierAction = modifier->sceneAction;
      groupModifierAction = modifier->groupAction;
    } else {
      clearModifierActions();
    }
    return;
  }
  if (midiLearnCell) {
    const IMidiMsg::StatusKind kind = msg.StatusMsg();
    if (kind == IMidiMsg::kNoteOn || kind == IMidiMsg::kControlChange) {
      // The key maps change on the main thread, where the window reads them.
      learnedKeyCell = midiLearnCell;
      midiLearnCell = nullptr;
      const int packed = key.toInt();
      runInMainThread([this, packed] {
        Cell* learned = learnedKeyCell;
        learnedKeyCell = nullptr;
        if (learned) setCellMidiKeyParameter(learned, packed);
      });
    }
    return;
  }
  if (!isNoteOrControlChange(msg.StatusMsg())) return;
  if (MidiLearnable* cell = getCellByMidiKey(cellLookupKey(msg))) {
    // A key may stop a whole column: each slot's item is validated once.
    PluginLockGuard guard(GetLock());
    const ItemCheckStep step(getProject(), itemCheckStep);
    dispatchCellKey(cell, press);
  }
}

void Gridlark::dispatchCellKey(MidiLearnable* cell, bool press) {
  cell->setMidiTriggerHeld(press);
  // A held modifier turns the cell's key into the modifier's action on it,
  // queued on press and on release alike; an action the cell's kind does not
  // know blocks the key.
  const std::string action = getModifierAction(cell->getType());
  if (!action.empty()) {
    triggerCellActionByName(action, cell);
    return;
  }
  if (cell->getType() == Cell::kGroup) {
    if (press) untriggerGroupAndUpdateParam(static_cast<Group*>(cell));
    return;
  }
  if (cell->getType() != Cell::kSlot && cell->getType() != Cell::kScene) return;

  const int triggerAction = getTriggerAction();
  if (triggerAction == TriggerActionChoice::PlayStop && activeControllerTemplate.emptySlotUntriggersGroup &&
      untriggerGroupForEmptyCell(cell)) {
    return;
  }
  auto* togglable = static_cast<MidiTogglable*>(cell);
  const bool toggle = getEffectiveMidiToggleMode(togglable);
  if (!toggle && !press) {
    untriggerCellFromMidi(cell);
    return;
  }

  // Pressing an exclusive cell again restarts it instead of stopping it;
  // its column's (or the scene column's) stop key stops it.
  bool exclusive = false;
  bool hasStopKey = false;
  if (triggerAction != TriggerActionChoice::RecordPlayStop) {
    if (cell->getType() == Cell::kSlot) {
      auto* slot = static_cast<Slot*>(cell);
      Group* group = slot->getGroup();
      exclusive = group && isGroupExclusive(group) && !slot->isRecordingStarted();
      hasStopKey = group && group->getMidiKey() != NO_MIDI_KEY;
    } else {
      exclusive = isDefaultExclusiveModeEnabled();
      hasStopKey = sceneGroup && sceneGroup->getMidiKey() != NO_MIDI_KEY;
    }
  }
  if (exclusive && (triggerAction == TriggerActionChoice::PlayStop || hasStopKey)) {
    if (press) triggerCellFromMidi(cell);
    return;
  }
  if (!toggle) {
    triggerCellFromMidi(cell);
  } else if (press) {
    toggleCellFromMidi(cell);
  }
}

// Under "Play -> Stop/retrigger", the key of an empty slot stops its column
// and the key of a scene without clips stops all scenes.
bool Gridlark::untriggerGroupForEmptyCell(MidiLearnable* cell) {
  if (cell->getType() == Cell::kSlot) {
    auto* slot = static_cast<Slot*>(cell);
    if (slot->isFilled() || slot->isRecording()) return false;
    untriggerGroupAndUpdateParam(slot->getGroup());
    return true;
  }
  const int row = static_cast<Scene*>(cell)->getIndex();
  for (int column = 0; column < getGroupCount(); ++column) {
    Slot* slot = getSlot(row, column);
    if (slot && slot->isFilled()) return false;
  }
  untriggerSceneGroup();
  return true;
}

void Gridlark::triggerCellFromMidi(MidiLearnable* cell) {
  if (cell->getType() == Cell::kSlot) {
    triggerSlotAndUpdateParam(static_cast<Slot*>(cell));
  } else {
    triggerSceneAndUpdateParam(static_cast<Scene*>(cell));
  }
}

void Gridlark::untriggerCellFromMidi(MidiLearnable* cell) {
  if (cell->getType() == Cell::kSlot) {
    untriggerSlotAndUpdateParam(static_cast<Slot*>(cell));
  } else {
    untriggerSceneAndUpdateParam(static_cast<Scene*>(cell));
  }
}

void Gridlark::toggleCellFromMidi(MidiLearnable* cell) {
  if (cell->getType() == Cell::kScene) {
    auto* scene = static_cast<Scene*>(cell);
    if (scene->isTriggered()) {
      untriggerCellFromMidi(cell);
    } else {
      triggerCellFromMidi(cell);
    }
    return;
  }
  auto* slot = static_cast<Slot*>(cell);
  const SlotState state = slot->computeState();
  if (state == SlotState::ALMOST_PLAYING || state == SlotState::PLAYING_ANACRUSIS || state == SlotState::PLAYING) {
    untriggerCellFromMidi(cell);
  } else if (slot->isItemLooped()) {
    triggerCellFromMidi(cell);
  } else if (state == SlotState::ALMOST_STOPPING) {
    untriggerCellFromMidi(cell);
  } else {
    triggerCellFromMidi(cell);
  }
}

}  // namespace gridlark
