// One MIDI controller as a controller template describes it: which keys
// trigger which cells and global parameters, what initialises the controller
// and which values light its buttons.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/IMidiMsg.h"
#include "midi/MidiKey.h"

namespace gridlark {

class GlobalMidiTrigger;

// Positions are controller positions: relative to the controlled area.
struct SlotTriggerEntry {
  int row = 0;
  int column = 0;
  int midiKey = -1;
};

struct IndexedTriggerEntry {
  int index = 0;  // -1 for a group entry means the scene group
  int midiKey = -1;
};

struct ControllerTemplate {
  struct Lights {
    int playing = 0;
    int recording = 0;
    int stopped = 0;
    int almostPlaying = 0;
    int almostStopping = 0;
    int empty = 0;
  };

  struct Modifier {
    std::string slotAction;
    std::string sceneAction;
    std::string groupAction;
  };

  std::string id;
  std::string name;
  bool visualFeedbackIsEnabled = false;
  bool sendZeroVelocityNoteOns = false;
  bool triggersAreFixed = false;
  bool emptySlotUntriggersGroup = false;
  Lights lights;
  bool beatIndicationIsEnabled = false;
  int scrollLeftKey = -1;
  int scrollRightKey = -1;
  int scrollUpKey = -1;
  int scrollDownKey = -1;
  std::vector<SlotTriggerEntry> slotTriggers;
  std::vector<IndexedTriggerEntry> sceneTriggers;
  std::vector<IndexedTriggerEntry> groupTriggers;
  std::vector<IMidiMsg> initMidiMessages;
  std::unordered_map<MidiKey, std::shared_ptr<GlobalMidiTrigger>> globalTriggers;
  std::unordered_map<MidiKey, std::string> reaperCommands;
  std::unordered_map<MidiKey, Modifier> modifiers;

  // Null, none or -1 when the template has nothing for the key or position.
  std::shared_ptr<GlobalMidiTrigger> findGlobalTrigger(MidiKey key) const;
  std::optional<std::string> findReaperCommand(MidiKey key) const;
  std::optional<Modifier> findModifier(MidiKey key) const;
  // The packed key of the first entry at that controller position.
  int getSlotMidiKey(int row, int column) const;
  int getSceneMidiKey(int index) const;
  int getGroupMidiKey(int index) const;
};

// The built-in "Generic" template (id "generic"): every field at its default.
ControllerTemplate createDefaultControllerTemplate();
// The process-wide built-in template.
const ControllerTemplate& getDefaultControllerTemplate();

// The templates of every readable ".json" file of the "controllers" folders,
// in listing order; files that fail to read are skipped (ControllerTemplateReader.cpp).
std::vector<ControllerTemplate> loadControllerTemplates();

}  // namespace gridlark
