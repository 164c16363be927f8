// Swapping two slots, two scenes or two groups, each as one undo point. The
// cells stay where they are; what they hold changes places.
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Scene.h"
#include "core/Slot.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

MediaTrack* groupTrackOf(Slot* slot) {
  // Null stands both for a slot without a group and for a group without a track.
  Group* group = slot->getGroup();
  return group ? group->getTrack() : nullptr;
}

}  // namespace

void Gridlark::swapSlots(Slot* a, Slot* b) {
  if (!a || !b) return;
  runWithUndo("Swap slots", [this, a, b] {
    if (isMoveItemsBetweenTracksEnabled()) {
      MediaTrack* trackOfA = groupTrackOf(a);
      MediaTrack* trackOfB = groupTrackOf(b);
      // On a shared track nothing has to move. If either slot is recording, neither item changes
      // tracks, but the contents are still swapped below.
      if (trackOfA != trackOfB && !a->isRecording() && !b->isRecording()) {
        // Both items are read before either moves.
        MediaItem* itemOfA = a->getItem();
        MediaItem* itemOfB = b->getItem();
        // An item moves only if the other group has a track; otherwise it stays on its own.
        if (trackOfB && itemOfA) MoveMediaItemToTrack(itemOfA, trackOfB);
        if (trackOfA && itemOfB) MoveMediaItemToTrack(itemOfB, trackOfA);
      }
    }
    swapSlotContents(a, b);
  });
}

void Gridlark::swapScenes(Scene* a, Scene* b) {
  if (!a || !b) return;
  runWithUndo("Swap scenes", [this, a, b] {
    b->swapWith(*a);
    // The cells keep their indexes, so both rows can still be looked up after the swap above. Each
    // pair of slots shares a column and so a group, which is why no item has to change tracks.
    for (int column = 0; column < getGroupCount(); ++column) {
      swapSlotContents(getSlot(a->getIndex(), column), getSlot(b->getIndex(), column));
    }
    refreshGui();
  });
}

void Gridlark::swapGroups(Group* a, Group* b) {
  // The scene group has no column of slots that could be swapped.
  if (!a || !b || a->isSceneGroup() || b->isSceneGroup()) return;
  runWithUndo("Swap groups", [this, a, b] {
    b->swapWith(*a);
    // Only the slots' contents are exchanged here; unlike swapSlots(), this moves no media item
    // between tracks itself.
    for (int row = 0; row < getSceneCount(); ++row) {
      swapSlotContents(getSlot(row, a->getIndex()), getSlot(row, b->getIndex()));
    }
    refreshGui();
  });
}

void Gridlark::swapCells(Cell* a, Cell* b) {
  // Equal types are what make the casts below valid, since only the type of the first cell is
  // looked at.
  if (!a || !b || a->getType() != b->getType()) return;
  switch (a->getType()) {
    case Cell::kSlot:
      swapSlots(static_cast<Slot*>(a), static_cast<Slot*>(b));
      break;
    case Cell::kScene:
      swapScenes(static_cast<Scene*>(a), static_cast<Scene*>(b));
      break;
    case Cell::kGroup:
      swapGroups(static_cast<Group*>(a), static_cast<Group*>(b));
      break;
    default:
      break;
  }
}

}  // namespace gridlark
