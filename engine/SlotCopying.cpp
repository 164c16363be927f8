// Copying slot content between cells: slots, whole scenes (rows) and whole
// groups (columns). Copies are parked duplicates on the source item's track.
#include "core/Cell.h"
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Scene.h"
#include "core/Slot.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

constexpr double kCopyLength = 0.1;

}  // namespace

void Gridlark::copyCell(Cell* from, Cell* to, bool pooled) {
  if (!from || !to || from->getType() != to->getType()) return;
  switch (from->getType()) {
    case Cell::kSlot:
      copySlot(static_cast<Slot*>(from), static_cast<Slot*>(to), pooled);
      break;
    case Cell::kScene:
      copyScene(static_cast<Scene*>(from), static_cast<Scene*>(to), pooled);
      break;
    case Cell::kGroup:
      copyGroup(static_cast<Group*>(from), static_cast<Group*>(to), pooled);
      break;
    default:
      break;
  }
}

void Gridlark::copySlot(Slot* from, Slot* to, bool pooled) {
  if (!from) return;
  changeSlotContent(to, "Copy slot", [&] {
    MediaItem* created = copySlotContent(from, to, pooled);
    if (!created || !isMoveItemsBetweenTracksEnabled()) return;
    Group* targetGroup = to->getGroup();
    Group* sourceGroup = from->getGroup();
    MediaTrack* target = targetGroup ? targetGroup->getTrack() : nullptr;
    MediaTrack* source = sourceGroup ? sourceGroup->getTrack() : nullptr;
    if (target && target != source) MoveMediaItemToTrack(created, target);
  });
}

void Gridlark::copyScene(Scene* from, Scene* to, bool pooled) {
  if (!from || !to) return;
  runWithUndo("Copy scene", [&] {
    from->copySettingsTo(*to);
    for (int column = 0; column < getGroupCount(); ++column) {
      copySlotContent(getSlot(from->getIndex(), column), getSlot(to->getIndex(), column), pooled);
    }
  });
}

// The scene group stands for no column of slots.
void Gridlark::copyGroup(Group* from, Group* to, bool pooled) {
  if (!from || !to || from->isSceneGroup() || to->isSceneGroup()) return;
  runWithUndo("Copy group", [&] {
    from->copySettingsTo(*to);
    for (int row = 0; row < getSceneCount(); ++row) {
      copySlotContent(getSlot(row, from->getIndex()), getSlot(row, to->getIndex()), pooled);
    }
  });
}

// A slot copied onto itself keeps what it has: replacing its item by a copy
// would leave the original, perhaps playing, outside the grid. A recording
// slot keeps its take and its settings when its scene or group is copied
// onto. A recording slot holds no clip yet, only a take in progress, which a
// copy would cut short and play through a source that lives only as long as
// the recording: its cell is copied as nothing, and the target keeps what it
// has.
MediaItem* Gridlark::copySlotContent(Slot* from, Slot* to, bool pooled) {
  if (!from || !acceptsNewContent(to) || from == to || from->isRecording()) return nullptr;
  MediaItem* created = nullptr;
  if (MediaItem* item = from->getItem()) {
    created = duplicateItem(item, pooled, 0.0, kCopyLength, 1);
    if (created) fillSlotWithItem(to, created, true, false);
  } else {
    emptySlotKeepingItem(to);
  }
  from->copySettingsTo(*to);
  sendSlotFeedback(from, true);
  sendSlotFeedback(to, true);
  return created;
}

}  // namespace gridlark
