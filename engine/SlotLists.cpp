// The two launch lists the per-beat walk watches: slots with something ahead
// (pending) and slots playing a looped item with nothing scheduled (looping).
// Both are small arrays with reserved room, so that the audio thread adds to
// them without allocating.
#include <algorithm>

#include "core/Gridlark.h"
#include "core/Slot.h"

namespace gridlark {

namespace {

bool contains(const std::vector<Slot*>& list, const Slot* slot) {
  return std::find(list.begin(), list.end(), slot) != list.end();
}

void append(std::vector<Slot*>& list, Slot* slot, size_t slotCount) {
  if (!slot || contains(list, slot)) return;
  // A list holds each slot at most once; room for the whole grid is made
  // here only when the grid outgrew the reserve.
  if (list.size() == list.capacity()) list.reserve(std::max(slotCount, list.capacity() * 2));
  list.push_back(slot);
}

void remove(std::vector<Slot*>& list, const Slot* slot) {
  auto found = std::find(list.begin(), list.end(), slot);
  if (found != list.end()) list.erase(found);
}

}  // namespace

void Gridlark::addPendingSlot(Slot* slot) { append(pendingSlots, slot, getSlotCount()); }

void Gridlark::addLoopingSlot(Slot* slot) { append(loopingSlots, slot, getSlotCount()); }

void Gridlark::removePendingSlot(Slot* slot) { remove(pendingSlots, slot); }

void Gridlark::removeLoopingSlot(Slot* slot) { remove(loopingSlots, slot); }

void Gridlark::movePendingToLooping(Slot* slot) {
  removePendingSlot(slot);
  addLoopingSlot(slot);
}

void Gridlark::moveLoopingToPending(Slot* slot) {
  removeLoopingSlot(slot);
  addPendingSlot(slot);
}

bool Gridlark::isPendingSlot(const Slot* slot) const { return contains(pendingSlots, slot); }

bool Gridlark::isLoopingSlot(const Slot* slot) const { return contains(loopingSlots, slot); }

}  // namespace gridlark
