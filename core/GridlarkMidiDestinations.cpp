// Which cell an incoming MIDI key triggers, and what a global trigger of the
// controller template does with a message's value.
#include <memory>

#include "core/DynamicMidiDestinations.h"
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Scene.h"
#include "core/Slot.h"
#include "midi/GlobalMidiTrigger.h"

namespace gridlark {

// Goes through the concrete type, since a plain Cell need not be learnable. Null and other cell
// kinds give null.
MidiLearnable* Gridlark::asMidiLearnable(Cell* cell) {
  if (!cell) return nullptr;
  switch (cell->getType()) {
    case Cell::kSlot:
      return static_cast<Slot*>(cell);
    case Cell::kScene:
      return static_cast<Scene*>(cell);
    case Cell::kGroup:
      return static_cast<Group*>(cell);
    default:
      return nullptr;
  }
}

// A dynamic destination stores a controller position and gets the grid to resolve it against: with
// upmostControlledRow at 4, a slot in row 6 is stored as row 2. A fixed destination stores the
// cell itself, and a null cell ends up there too.
std::shared_ptr<MidiDestination> Gridlark::createMidiDestination(MidiLearnable* cell, bool dynamic) const {
  if (dynamic && cell) {
    // Controller positions: grid positions relative to the controlled area.
    switch (cell->getType()) {
      case Cell::kSlot: {
        const auto* slot = static_cast<const Slot*>(cell);
        return std::make_shared<DynamicSlotMidiDestination>(*this, slot->getRow() - upmostControlledRow,
                                                            slot->getColumn() - leftmostControlledColumn);
      }
      case Cell::kScene:
        return std::make_shared<DynamicSceneMidiDestination>(
            *this, static_cast<const Scene*>(cell)->getIndex() - upmostControlledRow);
      case Cell::kGroup: {
        const auto* group = static_cast<const Group*>(cell);
        // The scene column's group leaves the switch and gets a fixed destination even when a
        // dynamic one was asked for.
        if (group == sceneGroup) break;
        return std::make_shared<DynamicGroupMidiDestination>(*this, group->getIndex() - leftmostControlledColumn);
      }
      default:
        break;
    }
  }
  return std::make_shared<FixedMidiDestination>(cell);
}

MidiLearnable* Gridlark::getCellByMidiKey(MidiKey key) const {
  const auto found = midiDestinations.find(key);
  if (found == midiDestinations.end() || !found->second) return nullptr;
  // Held while resolving: an assignment may replace the map entry meanwhile.
  const std::shared_ptr<MidiDestination> destination = found->second;
  return destination->resolve();
}

// Compares what each destination resolves to now, so a dynamic one is erased only if its position
// currently leads to this cell. Several keys may go; erase returns the next iterator, which keeps
// the loop valid.
void Gridlark::eraseMidiDestinationsOf(Cell* cell) {
  MidiLearnable* learnable = asMidiLearnable(cell);
  if (!learnable) return;
  for (auto it = midiDestinations.begin(); it != midiDestinations.end();) {
    if (it->second && it->second->resolve() == learnable) {
      it = midiDestinations.erase(it);
    } else {
      ++it;
    }
  }
}

// An unknown target, a missing mode or a result of kNothing leaves the parameter untouched. The
// mode receives the target along with the raw MIDI value, so the target is resolved first.
void Gridlark::applyGlobalTrigger(const GlobalMidiTrigger& trigger, int midiValue) {
  const int index = lookUpGlobalTarget(trigger.param);
  IParam* target = index >= 0 ? GetParam(index) : nullptr;
  if (!target || !trigger.mode) return;
  const double value = trigger.mode->mapValue(midiValue, target);
  if (value != MidiTriggerMode::kNothing) SetParameterFromGUI(index, value);
}

}  // namespace gridlark
