// Small pieces the launch code shares: redraws from any thread, item checks,
// the write-mode copy, and deleting the items that retriggering replaced.
#include <algorithm>
#include <cstring>
#include <utility>

#include "core/Gridlark.h"
#include "core/ReaperSources.h"
#include "core/Scene.h"
#include "core/Slot.h"
#include "kit/IGraphics.h"
#include "kit/PluginLock.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

constexpr int kContinue = 2;

bool typeIs(const char* type, const char* expected) { return type && std::strcmp(type, expected) == 0; }

}  // namespace

// One queued task serves every slot asked for until it runs: a press on an
// exclusive column asks for a redraw of each slot of the column.
void Gridlark::redrawSlotLater(Slot* slot) {
  slot->requestRedraw();
  queueRequestedRedraws();
}

// One exchange for any number of requests made before it (a column untrigger
// asks for dozens of slots at once). The walk starts by exchanging the flag
// back: if it reads this exchange's value, the requests are seen by it; if it
// came first, this exchange finds the flag clear and queues the walk again.
void Gridlark::queueRequestedRedraws() {
  if (slotRedrawQueued.exchange(true, std::memory_order_acq_rel)) return;
  enqueueMainThreadTask([this] { redrawRequestedSlots(); });
}

// The flag goes first: a slot asked for during the walk is either seen by it
// or queues the task again. Slots removed meanwhile are not in the grid.
void Gridlark::redrawRequestedSlots() {
  slotRedrawQueued.exchange(false, std::memory_order_acq_rel);
  forEachSlot([](Slot* slot) {
    if (slot->takeRedrawRequest()) slot->redrawControl();
  });
}

void Gridlark::redrawSlotNow(Slot* slot) {
  // The GUI belongs to the main thread; other threads ask for the redraw.
  if (GetCurrentThreadId() == getMainThreadId()) {
    slot->redrawControl();
  } else {
    redrawSlotLater(slot);
  }
}

void Gridlark::redrawSceneNow(Scene* scene) {
  // A queued redraw may run after the scene was deleted.
  runInMainThread([this, scene] {
    if (std::find(scenes.begin(), scenes.end(), scene) != scenes.end()) scene->redrawControl();
  });
}

bool Gridlark::isGuiWindowOpen() {
  // The window belongs to the main thread; the audio thread only queues.
  if (GetCurrentThreadId() != getMainThreadId()) return true;
  IGraphics* graphics = GetGUI();
  return graphics && graphics->WindowIsOpen();
}

bool Gridlark::isContinueMode(Slot* slot) { return getEffectiveOffsetMode(slot) == kContinue; }

bool Gridlark::isValidItem(MediaItem* item) { return item && ValidatePtr2(getProject(), item, "MediaItem*"); }

bool Gridlark::isMidiSource(PCM_source* source) {
  if (!source) return false;
  const char* type = unwrapSectionSource(source)->GetType();
  return typeIs(type, "MIDI") || typeIs(type, "MIDIPOOL");
}

bool Gridlark::isMidiItemSource(MediaItem* item) {
  MediaItem_Take* take = GetActiveTake(item);
  return take && isMidiSource(GetMediaItemTake_Source(take));
}

void Gridlark::makeWriteModeCopyLater(MediaItem* item) {
  postToMainThread([this, item] {
    if (isValidItem(item)) duplicateItemForWriteMode(item);
  });
}

MediaItem* Gridlark::duplicateItemForWriteMode(MediaItem* item) {
  return duplicateItem(item, isPoolMidiOnWriteModeEnabled(), -1.0, -1.0, -1);
}

void Gridlark::deletePendingItems() {
  if (itemsToDelete.empty()) return;
  MediaItem* editedItem = getMidiEditorItem();
  std::map<MediaItem*, Slot*> items = std::move(itemsToDelete);
  itemsToDelete.clear();
  for (const auto& [item, slot] : items) {
    // The user may have deleted it already, or put it back into a slot.
    if (!isValidItem(item)) continue;
    if (findSlotByItem(item)) continue;
    // The MIDI editor must not go on showing an item that goes: it moves to
    // the slot's current clip.
    if (item == editedItem && isSlotInGrid(slot)) editSlotItem(slot);
    if (auto* track = static_cast<MediaTrack*>(GetSetMediaItemInfo(item, "P_TRACK", nullptr))) {
      DeleteTrackMediaItem(track, item);
    }
  }
  UpdateArrange();
}

MediaItem* Gridlark::getMidiEditorItem() {
  HWND editor = MIDIEditor_GetActive();
  MediaItem_Take* take = editor ? MIDIEditor_GetTake(editor) : nullptr;
  return take ? static_cast<MediaItem*>(GetSetMediaItemTakeInfo(take, "P_ITEM", nullptr)) : nullptr;
}

}  // namespace gridlark
