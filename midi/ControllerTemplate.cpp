/*
 * Looks up what a template assigns to a MIDI key, or which packed key belongs to a position.
 * Lookups by key use hash maps and need both status and data to match; lookups by position scan
 * the entry lists in order, so the first of several matching entries wins. The lookups leave the
 * template unchanged.
 */
#include "midi/ControllerTemplate.h"

#include "midi/GlobalMidiTrigger.h"

namespace gridlark {

namespace {

int firstIndexedKey(const std::vector<IndexedTriggerEntry>& entries, int index) {
  for (const IndexedTriggerEntry& entry : entries) {
    if (entry.index == index) return entry.midiKey;
  }
  return -1;
}

}  // namespace

ControllerTemplate createDefaultControllerTemplate() {
  ControllerTemplate generic;
  generic.id = "generic";
  generic.name = "Generic";
  return generic;
}

const ControllerTemplate& getDefaultControllerTemplate() {
  // Built on the first call and shared afterwards; C++ makes this initialisation thread-safe.
  static const ControllerTemplate generic = createDefaultControllerTemplate();
  return generic;
}

std::shared_ptr<GlobalMidiTrigger> ControllerTemplate::findGlobalTrigger(MidiKey key) const {
  // A find, not operator[], which would insert an empty entry for an unknown key and cannot be
  // used on a const map.
  const auto found = globalTriggers.find(key);
  return found == globalTriggers.end() ? nullptr : found->second;
}

std::optional<std::string> ControllerTemplate::findReaperCommand(MidiKey key) const {
  const auto found = reaperCommands.find(key);
  if (found == reaperCommands.end()) return std::nullopt;
  return found->second;
}

std::optional<ControllerTemplate::Modifier> ControllerTemplate::findModifier(MidiKey key) const {
  const auto found = modifiers.find(key);
  if (found == modifiers.end()) return std::nullopt;
  return found->second;
}

int ControllerTemplate::getSlotMidiKey(int row, int column) const {
  for (const SlotTriggerEntry& entry : slotTriggers) {
    if (entry.row == row && entry.column == column) return entry.midiKey;
  }
  return -1;
}

int ControllerTemplate::getSceneMidiKey(int index) const { return firstIndexedKey(sceneTriggers, index); }

int ControllerTemplate::getGroupMidiKey(int index) const { return firstIndexedKey(groupTriggers, index); }

}  // namespace gridlark
