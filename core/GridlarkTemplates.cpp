// Applying a controller template: the controller is initialised, the
// controlled area returns to the grid's top left corner, and the cell keys
// are either replaced by the template's or kept, moved between learned and
// fixed storage as the template requires. The export builds a template from
// the current keys for the user to save as a file.
#include <picojson.h>

#include "core/GlobalParameters.h"
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Scene.h"
#include "core/Slot.h"
#include "kit/PluginLock.h"
#include "midi/MidiDestination.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

// Goes through SetParameterFromGUI with the normalized form of 0. An index without a parameter is
// skipped.
void setToZeroFromGui(Gridlark& plug, int index) {
  if (IParam* param = plug.GetParam(index)) plug.SetParameterFromGUI(index, param->GetNormalized(0.0));
}

picojson::value number(int value) { return picojson::value(static_cast<double>(value)); }

// The entry shape shared by scenes and groups. The index is the position in the grid, or -1 for
// the scene group.
picojson::value indexedEntry(int index, MidiKey key) {
  picojson::object entry;
  entry["index"] = number(index);
  entry["midiKey"] = number(key.toInt());
  return picojson::value(entry);
}

// Lists the six light names, each with the value 0. The active template's own light values are not
// read.
picojson::value exampleLights() {
  picojson::object lights;
  for (const char* name : {"playing", "recording", "stopped", "almostPlaying", "almostStopping", "empty"}) {
    lights[name] = number(0);
  }
  return picojson::value(lights);
}

}  // namespace

// The undo entry's title carries the template's name. While a state loads, runWithUndo runs the
// body without an entry.
void Gridlark::activateControllerTemplate(const ControllerTemplate& layout, bool overwriteMidiTriggers) {
  // The body may run after the caller's template has gone: it keeps a copy.
  runWithUndo("Activate controller " + layout.name, [this, copy = layout, overwriteMidiTriggers] {
    applyControllerTemplate(copy, overwriteMidiTriggers);
  });
}

// Without a flag the cells keep their present keys, which at most move between learned and fixed
// storage.
void Gridlark::activateControllerTemplateById(const std::string& id) { activateControllerTemplateById(id, false); }

// The first template with a matching id is applied. An unknown id changes nothing, and the active
// template stays.
void Gridlark::activateControllerTemplateById(const std::string& id, bool overwriteMidiTriggers) {
  for (const ControllerTemplate& layout : controllerTemplates) {
    if (layout.id == id) {
      activateControllerTemplate(layout, overwriteMidiTriggers);
      return;
    }
  }
}

void Gridlark::applyControllerTemplate(const ControllerTemplate& layout, bool overwriteMidiTriggers) {
  clearModifierActions();
  // With the area at the origin, controller and grid positions coincide for
  // the rest of the operation. A state being loaded restores the area's
  // parameters itself afterwards: then the area moves directly, without
  // telling the host in the middle of the load.
  if (isLoadingState()) {
    setControlledWindow(0, 0);
  } else {
    setToZeroFromGui(*this, GlobalParam::UpmostControlledRow);
    setToZeroFromGui(*this, GlobalParam::LeftmostControlledColumn);
  }
  // The messages go out in the template's order, before any key changes.
  for (const IMidiMsg& message : layout.initMidiMessages) SendMidiMsg(message);

  // Every old key is cleared before the first new one is set, so a cell the template does not list
  // ends up without a key.
  if (overwriteMidiTriggers) {
    // The old keys' lights go out under the old template's light settings.
    forEachSlot([this](Slot* slot) { setCellMidiKeyParameter(slot, -1); });
    forEachScene([this](Scene* scene) { setCellMidiKeyParameter(scene, -1); });
    forEachGroup([this](Group* group) { setCellMidiKeyParameter(group, -1); });
    setCellMidiKeyParameter(sceneGroup, -1);
    {
      // The switch falls between clearing and setting, so the new keys are set with the new
      // template active. The guard covers the assignment alone and is released before the
      // parameter calls below.
      PluginLockGuard guard(GetLock());
      activeControllerTemplate = layout;
    }
    for (const SlotTriggerEntry& entry : layout.slotTriggers) {
      // A template may describe more cells than the grid has: entries for which no slot is found
      // are skipped, as are those for scenes and groups.
      if (Slot* slot = getSlot(entry.row, entry.column)) setCellMidiKeyParameter(slot, entry.midiKey);
    }
    for (const IndexedTriggerEntry& entry : layout.sceneTriggers) {
      if (Scene* scene = getScene(entry.index)) setCellMidiKeyParameter(scene, entry.midiKey);
    }
    for (const IndexedTriggerEntry& entry : layout.groupTriggers) {
      // Index -1 addresses the scene group, just as buildExampleControllerTemplate writes it.
      Group* group = entry.index == -1 ? sceneGroup : getGroup(entry.index);
      if (group) setCellMidiKeyParameter(group, entry.midiKey);
    }
    return;
  }

  // One guard spans the conversion and the switch, so a thread that takes the lock sees the keys'
  // storage and triggersAreFixed change together.
  PluginLockGuard guard(GetLock());
  // Read before the assignment below overwrites it. At most one conversion runs: from learned to
  // fixed keys the first, from fixed to learned the second, and between two templates of the same
  // kind neither.
  const bool wasFixed = activeControllerTemplate.triggersAreFixed;
  if (!wasFixed && layout.triggersAreFixed) convertLearnedKeysToFixed();
  if (wasFixed && !layout.triggersAreFixed) convertFixedKeysToLearned();
  activeControllerTemplate = layout;
}

// The caller holds the plug-in lock, because the conversion changes the stored keys and
// midiDestinations. The same goes for convertFixedKeysToLearned.
void Gridlark::convertLearnedKeysToFixed() {
  forEachSlot([this](Slot* slot) { convertLearnedKeyToFixed(slot); });
  forEachScene([this](Scene* scene) { convertLearnedKeyToFixed(scene); });
  forEachGroup([this](Group* group) { convertLearnedKeyToFixed(group); });
}

void Gridlark::convertFixedKeysToLearned() {
  forEachSlot([this](Slot* slot) { convertFixedKeyToLearned(slot); });
  forEachScene([this](Scene* scene) { convertFixedKeyToLearned(scene); });
  forEachGroup([this](Group* group) { convertFixedKeyToLearned(group); });
}

void Gridlark::convertLearnedKeyToFixed(Cell* cell) {
  MidiLearnable* learnable = asMidiLearnable(cell);
  // The scene group is left out in both directions: Group::getMidiKey reads its learned key even
  // while triggers are fixed.
  if (!learnable || cell == sceneGroup) return;
  const MidiKey key = learnable->getLearnedMidiKey();
  if (key == NO_MIDI_KEY) return;
  storeFixedMidiKey(cell, key);
  // The key stays the same, but its destination is replaced to suit the fixed storage.
  midiDestinations[key] = createMidiDestination(learnable, true);
}

void Gridlark::convertFixedKeyToLearned(Cell* cell) {
  MidiLearnable* learnable = asMidiLearnable(cell);
  if (!learnable || cell == sceneGroup) return;
  // The key has to be looked up before it is removed, since the fixed storage is where it is
  // found.
  const MidiKey key = findFixedMidiKeyOf(cell);
  if (key == NO_MIDI_KEY) return;
  removeFixedMidiKeyOf(cell);
  learnable->setLearnedMidiKey(key);
  // The destination is now built from this cell itself.
  midiDestinations[key] = std::make_shared<FixedMidiDestination>(learnable);
}

// Fixed keys are looked up by position on the controller, so the controlled area's corner is
// subtracted from the grid position. With upmostControlledRow 4 and leftmostControlledColumn 2,
// the slot at row 6, column 3 looks up row 2, column 1. Scenes need just the row and groups just
// the column.
MidiKey Gridlark::findFixedMidiKeyOf(Cell* cell) const {
  switch (cell->getType()) {
    case Cell::kSlot: {
      const auto* slot = static_cast<const Slot*>(cell);
      return lookUpFixedSlotMidiKey(slot->getRow() - upmostControlledRow, slot->getColumn() - leftmostControlledColumn);
    }
    case Cell::kScene:
      return lookUpFixedSceneMidiKey(static_cast<const Scene*>(cell)->getIndex() - upmostControlledRow);
    case Cell::kGroup:
      return lookUpFixedGroupMidiKey(static_cast<const Group*>(cell)->getIndex() - leftmostControlledColumn);
    default:
      return NO_MIDI_KEY;
  }
}

// Collects the keys through getMidiKey, so learned and fixed keys are exported alike. Positions
// are those in the grid, not relative to the controlled area, and cells without a key are left
// out.
std::string Gridlark::buildExampleControllerTemplate() const {
  picojson::array scenes;
  forEachScene([&scenes](Scene* scene) {
    if (scene->getMidiKey() != NO_MIDI_KEY) scenes.push_back(indexedEntry(scene->getIndex(), scene->getMidiKey()));
  });
  picojson::array groups;
  if (sceneGroup && sceneGroup->getMidiKey() != NO_MIDI_KEY) groups.push_back(indexedEntry(-1, sceneGroup->getMidiKey()));
  forEachGroup([&groups](Group* group) {
    if (group->getMidiKey() != NO_MIDI_KEY) groups.push_back(indexedEntry(group->getIndex(), group->getMidiKey()));
  });
  picojson::array slots;
  forEachSlot([&slots](Slot* slot) {
    if (slot->getMidiKey() == NO_MIDI_KEY) return;
    picojson::object entry;
    entry["row"] = number(slot->getRow());
    entry["column"] = number(slot->getColumn());
    entry["midiKey"] = number(slot->getMidiKey().toInt());
    slots.push_back(picojson::value(entry));
  });

  picojson::object triggers;
  triggers["scenes"] = picojson::value(scenes);
  triggers["groups"] = picojson::value(groups);
  triggers["slots"] = picojson::value(slots);

  picojson::object root;
  root["name"] = picojson::value("Example controller");
  // This and the settings below are constants, whatever the active template says; the keys alone
  // come from the instance.
  root["triggersAreFixed"] = picojson::value(true);
  root["visualFeedbackIsEnabled"] = picojson::value(true);
  root["beatIndicationIsEnabled"] = picojson::value(false);
  root["emptySlotUntriggersGroup"] = picojson::value(false);
  root["lights"] = exampleLights();
  root["midiTriggers"] = picojson::value(triggers);
  // The argument true asks picojson for indented text, which a user can edit.
  return picojson::value(root).serialize(true);
}

void Gridlark::writeExampleControllerTemplate() {
  ShowConsoleMsg((buildExampleControllerTemplate() + "\n").c_str());
}

}  // namespace gridlark
