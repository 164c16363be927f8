// Editing a slot's clip: converting between loop and one-shot, opening the
// item for editing in REAPER, and its properties dialog.
#include "core/Gridlark.h"
#include "core/ItemAttributes.h"
#include "core/ReaperSources.h"
#include "core/Slot.h"

namespace gridlark {

namespace {

constexpr int8_t kBeatsForPositionLengthAndRate = 1;
constexpr int8_t kBeatsForPositionOnly = 2;

constexpr int kItemProperties = 40009;
constexpr int kOpenSectionInMidiEditor = 40109;
constexpr int kOpenInMidiEditor = 40153;
constexpr int kMidiEditorSection = 32060;
constexpr int kMidiEditorToggleView = 40470;
constexpr int kMidiEditorClose = 40477;
constexpr int kZoomToSelectedItems = 40295;
constexpr int kEditorScrollToItem = 41622;

}  // namespace

// A clip in any state but the two stopped ones is triggered again, so that its launch is made anew
// with looping on and the new timebase.
void Gridlark::convertClipToLoop(Slot* slot) {
  MediaItem* item = slot ? slot->getItem() : nullptr;
  if (!item) return;
  runWithUndo("Convert clip to loop", [&] {
    SetMediaItemInfo_Value(item, "B_LOOPSRC", 1.0);
    setItemTimebase(item, kBeatsForPositionLengthAndRate);
    const SlotState state = slot->computeState();
    if (state != SlotState::STOPPED && state != SlotState::ENDED_BEFORE_STOP) triggerSlot(slot, false);
    UpdateArrange();
  });
}

// Only the position stays tied to beats here, whereas a loop ties its length and rate to them as
// well.
void Gridlark::convertClipToOneShot(Slot* slot) {
  MediaItem* item = slot ? slot->getItem() : nullptr;
  if (!item) return;
  runWithUndo("Convert clip to one shot", [&] {
    SetMediaItemInfo_Value(item, "B_LOOPSRC", 0.0);
    setItemTimebase(item, kBeatsForPositionOnly);
    if (slot->isPlayingOrScheduled()) triggerSlot(slot, false);
    UpdateArrange();
  });
}

void Gridlark::showSlotItemProperties(Slot* slot) {
  MediaItem* item = slot ? slot->getItem() : nullptr;
  if (!item) return;
  // The command works on the selected items, so the slot's item must be the only one selected.
  SelectAllMediaItems(getProject(), false);
  SetMediaItemSelected(item, true);
  Main_OnCommandEx(kItemProperties, 0, getProject());
}

// The view before the first item was opened, and the first height of every
// track an item was opened on, so that the arrange view can be restored.
void Gridlark::rememberArrangeViewForEditing(MediaItem* item) {
  // A snapshot without a zoom counts as not begun: leftover heights are dropped before the first
  // view is stored. Later calls keep that zoom and only add their track.
  if (!trackHeightSnapshot.hasZoom()) {
    trackHeightSnapshot.reset();
    trackHeightSnapshot.rememberZoom(GetHZoomLevel());
  }
  trackHeightSnapshot.rememberTrackHeight(GetMediaItem_Track(item));
}

void Gridlark::editSlotItem(Slot* slot) {
  MediaItem* item = slot ? slot->getItem() : nullptr;
  if (!item) return;
  ReaProject* project = getProject();
  // Must come before the zoom command below, or the zoomed view would be remembered as the one to
  // restore.
  rememberArrangeViewForEditing(item);
  MediaItem_Take* take = GetActiveTake(item);
  const bool isMidi = isMidiTake(take);
  // A clip at rest is unmuted and made long enough to show one full pass of its source: an item of
  // 1.5 s over a 4 s source grows to 4 s, while one of 6 s keeps its length. A playing or
  // scheduled item is not touched, as this would disturb its playback.
  if (!slot->isPlayingOrScheduled()) {
    SetMediaItemInfo_Value(item, "B_MUTE", 0.0);
    const double onePass = getTakeSourceDuration(take, isMidi);
    if (getItemLength(item) < onePass) ::gridlark::setItemLength(item, onePass);
  }
  SelectAllMediaItems(project, false);
  SetMediaItemSelected(item, true);
  if (isMidi) {
    slot->scrollToItem();
    Main_OnCommandEx(takeHasSectionSource(take) ? kOpenSectionInMidiEditor : kOpenInMidiEditor, 0, project);
    // The command toggles, so it is sent only when the view is off; otherwise it would switch it
    // off.
    if (GetToggleCommandStateEx(kMidiEditorSection, kMidiEditorToggleView) == 0) {
      MIDIEditor_LastFocused_OnCommand(kMidiEditorToggleView, false);
    }
  } else {
    MIDIEditor_LastFocused_OnCommand(kMidiEditorClose, false);
    Main_OnCommandEx(kZoomToSelectedItems, 0, project);
    Main_OnCommandEx(kEditorScrollToItem, 0, project);
  }
  // The edit cursor moves to the item only while the transport stands still, without scrolling the
  // view or seeking.
  if (!isHostTransportRunning()) SetEditCurPos2(project, getItemPosition(item), false, false);
  if (!isWriteModeEnabled()) slot->setEditing(true);
  runInMainThread([this] { refreshGui(); });
}

}  // namespace gridlark
