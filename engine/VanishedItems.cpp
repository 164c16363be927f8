// Items that vanished while the audio thread used them: REAPER made them anew
// (a chunk set, an undo) or deleted them. The audio thread only validates;
// the main thread finds them again by their takes' GUIDs.
#include "core/Gridlark.h"
#include "core/Slot.h"

namespace gridlark {

// The same exchange as for redraws: a slot marked before the walk's own
// exchange is seen by it, one marked after queues the walk again.
void Gridlark::askMainThreadToFindVanishedItems() {
  if (vanishedItemSearchQueued.exchange(true, std::memory_order_acq_rel)) return;
  enqueueMainThreadTask([this] { findVanishedItems(); });
}

void Gridlark::findVanishedItems() {
  vanishedItemSearchQueued.exchange(false, std::memory_order_acq_rel);
  forEachSlot([this](Slot* slot) {
    if (!slot->isWaitingForItem()) return;
    // Found again, or the slot is emptied.
    if (slot->getItem()) updateSlotParams(slot);
    slot->redrawControl();
  });
}

void Gridlark::resumeWithItemFoundAgain(Slot* slot) {
  if (slot->isRecording()) return;
  if (slot->isOn() || isPendingSlot(slot) || isLoopingSlot(slot)) putItemBackWhereItStood(slot);
}

}  // namespace gridlark
