// Putting items into slots: the selected item or a copy of it, successive
// selected items, a media file, an empty MIDI clip; the preparation that
// makes an item one pass long (section or glue) and the restore at state load.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "core/Anacrusis.h"
#include "core/GlobalParameters.h"
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/ItemAttributes.h"
#include "core/ReaperSources.h"
#include "core/SamplePrecision.h"
#include "core/Slot.h"
#include "core/TrackHelpers.h"
#include "engine/ItemChunks.h"

namespace gridlark {

namespace {

constexpr int kGlueItems = 40362;
// InsertMedia: try to match the tempo 1x.
constexpr int kInsertMatchingTempo = 8;

constexpr const char* kItemInUseCaption = "Item already in use";
constexpr const char* kItemInUseText =
    "This item is already under Gridlark's control. Therefore, Gridlark will fill the slot with a duplicate of the "
    "original item if you press OK.";
constexpr const char* kAnacrusisCaption = "Anacrusis?";
constexpr const char* kAnacrusisText =
    "This take has a short negative start offset. Is it meant as an anacrusis? If in doubt, press no.";
constexpr const char* kItemsInUseCaption = "Items already in use";
constexpr const char* kItemsInUseText =
    "Do you want Gridlark to duplicate those items which are already under the control of another Gridlark "
    "instance? If not, Gridlark will not load them.";

}  // namespace

// Refused before the question: a recording slot takes no copy either.
void Gridlark::fillSlotWithSelectedItem(Slot* slot, MediaItem* item) {
  if (!acceptsNewContent(slot) || !isValidItem(item) || !GetActiveTake(item)) return;
  // The search covers other Gridlark instances as well. When the holder is this very slot, no
  // question is asked and the item is prepared and set again.
  Slot* holder = findSlotOfItemInAnyInstance(item);
  if (holder && holder != slot) {
    if (askUser(kItemInUseText, kItemInUseCaption, MB_OKCANCEL) == IDOK) fillSlotWithCopyOfSelectedItem(slot, item);
    return;
  }
  if (!confirmFreeItemPositioning(GetMediaItem_Track(item))) return;
  // Of the fills here, this one alone allows the anacrusis question, since its last argument is
  // true.
  changeSlotContent(slot, "Fill slot with selected item", [&] { fillSlotWithItem(slot, item, false, true); });
}

void Gridlark::fillSlotWithFirstSelectedItem(Slot* slot) {
  fillSlotWithSelectedItem(slot, GetSelectedMediaItem(getProject(), 0));
}

void Gridlark::fillSlotWithCopyOfSelectedItem(Slot* slot, MediaItem* item) {
  if (!isValidItem(item) || !GetActiveTake(item)) return;
  if (!confirmFreeItemPositioning(GetMediaItem_Track(item))) return;
  // If no copy can be made, nothing is filled and the slot keeps its content.
  changeSlotContent(slot, "Fill slot with copy of selected item", [&] {
    if (MediaItem* copy = duplicateItem(item, poolsMidiOnSplit(), -1.0, -1.0, -1)) {
      fillSlotWithItem(slot, copy, false, false);
    }
  });
}

void Gridlark::fillSlotWithCopyOfFirstSelectedItem(Slot* slot) {
  if (MediaItem* item = GetSelectedMediaItem(getProject(), 0)) fillSlotWithCopyOfSelectedItem(slot, item);
}

// The items are read before the first fill, whose glue may change the
// selection. One menu choice is one step to undo, however many slots it fills.
void Gridlark::fillSlotsWithSelectedItems(Slot* start, bool alongRow) {
  if (!start) return;
  std::vector<MediaItem*> items;
  const int count = CountSelectedMediaItems(getProject());
  for (int i = 0; i < count; ++i) items.push_back(GetSelectedMediaItem(getProject(), i));
  // fillSlotsWithItems reads the first item without a check, so an empty selection has to end
  // here.
  if (items.empty()) return;
  runWithUndo("Fill slots with selected items", [&] { fillSlotsWithItems(start, items, alongRow); });
}

// The first item goes to the start slot even if that is filled; the others take only empty slots
// further on. Each goes through fillSlotWithSelectedItem, so an item already in use raises its own
// question. If the user cancels it, that slot stays empty and the walk moves on past it.
void Gridlark::fillSlotsWithItems(Slot* start, const std::vector<MediaItem*>& items, bool alongRow) {
  fillSlotWithSelectedItem(start, items[0]);
  const int rows = getSceneCount();
  const int columns = getGroupCount();
  if (rows <= 0 || columns <= 0) return;
  // Grid positions in walking order: down the columns, or along the rows.
  const auto positionOf = [&](int n) { return alongRow ? GridPosition{n / columns, n % columns} : GridPosition{n % rows, n / rows}; };
  // This is the inverse of positionOf. With 4 rows and 3 columns, a start at row 1, column 2 is 1
  // * 3 + 2 = 5 along the rows and 2 * 4 + 1 = 9 down the columns.
  int walked = alongRow ? start->getRow() * columns + start->getColumn() : start->getColumn() * rows + start->getRow();
  for (size_t i = 1; i < items.size(); ++i) {
    Slot* next = nullptr;
    // The counter carries over from item to item and does not wrap round: once the last grid
    // position is passed, the remaining items are left out.
    while (!next && ++walked < rows * columns) {
      const GridPosition position = positionOf(walked);
      Slot* candidate = getSlot(position.row, position.column);
      if (candidate && !candidate->isFilled() && acceptsNewContent(candidate)) next = candidate;
    }
    if (!next) return;
    fillSlotWithSelectedItem(next, items[i]);
  }
}

void Gridlark::fillSlotWithFile(Slot* slot, MediaTrack* track, const std::string& path, bool matchTempo) {
  if (!track || !confirmFreeItemPositioning(track)) return;
  changeSlotContent(slot, "Fill slot with file", [&] {
    clearSlotAndDeleteItem(slot);
    // The new item is found through the selection. Without clearing it first, an item selected
    // earlier could be taken for the inserted one.
    SelectAllMediaItems(getProject(), false);
    SetOnlyTrackSelected(track);
    InsertMedia(path.c_str(), matchTempo ? kInsertMatchingTempo : 0);
    MediaItem* item = GetSelectedMediaItem(getProject(), 0);
    if (item && !matchTempo) SetMediaItemInfo_Value(item, "B_LOOPSRC", 0.0);
    fillSlotWithItem(slot, item, false, false);
  });
}

void Gridlark::fillSlotWithEmptyMidiClip(Slot* slot, MediaTrack* track) {
  if (!track || !confirmFreeItemPositioning(track)) return;
  changeSlotContent(slot, "Fill slot with empty MIDI clip", [&] {
    fillSlotWithItem(slot, createEmptyMidiItem(track), true, false);
    slot->setName(getTrackDisplayName(track));
  });
}

// A slot without a group, or whose group has no track, is left as it is.
void Gridlark::fillSlotWithEmptyMidiClipOnGroupTrack(Slot* slot) {
  Group* group = slot ? slot->getGroup() : nullptr;
  if (MediaTrack* track = group ? group->getTrack() : nullptr) fillSlotWithEmptyMidiClip(slot, track);
}

// The common end of the fills. An item that is null, no longer valid or without an active take
// counts as no item, and the slot is then emptied rather than left alone.
void Gridlark::fillSlotWithItem(Slot* slot, MediaItem* item, bool skipPreparation, bool askAboutAnacrusis) {
  if (item && (!isValidItem(item) || !GetActiveTake(item))) item = nullptr;
  // Preparation may return another item, or null when the glue yields nothing, so all later steps
  // must use the returned pointer.
  if (item && !skipPreparation && isGlueBeforeFillEnabled()) item = prepareItemForFill(item, askAboutAnacrusis);
  if (item) {
    releaseItemFromSlots(item);
    prepareGroupTrack(GetMediaItem_Track(item));
    postToMainThread([this] { spreadSlotItemsOverLanes(); });
  }
  // Comes before setItem, while the slot still holds the item that is leaving.
  parkItemLeavingSlot(slot, item);
  slot->setItem(item);
  slot->setEditing(false);
  sendSlotFeedback(slot, true);
  // resumeTriggeredSlots restarts slots with this flag set; clearing it keeps the new item from
  // starting in place of the old one.
  slot->setWasOn(false);
  // The slot already holds the new item, so this parks that one, and it takes the slot off both
  // launch lists.
  stopSlot(slot);
  // A slot that played before the fill is stopped now: the host must see it.
  updateSlotParams(slot);
  runInMainThread([this] { refreshGui(); });
}

// Makes the item one pass of its take long: a shorter item becomes a section
// of its source (a MIDI source only when asked to), anything else is glued;
// an item of exactly one pass stays, unless its lead-in is no anacrusis.
MediaItem* Gridlark::prepareItemForFill(MediaItem* item, bool askAboutAnacrusis) {
  MediaItem_Take* take = GetActiveTake(item);
  const double length = getItemLength(item);
  const double onePass = getTakeSourceDuration(take, false);
  if (timesEqualInSamples(length, onePass)) {
    if (getTakeStartOffset(take) == 0.0 || !askAboutAnacrusis) return item;
    // The question comes up only for an item with a beat timebase and a valid anacrusis; with any
    // other start offset the item is glued unasked.
    if (hasBeatTimebase(item) && itemHasValidAnacrusis(item) &&
        askUser(kAnacrusisText, kAnacrusisCaption, MB_YESNO) != IDNO) {
      return item;
    }
    return glueOnly(item);
  }
  if (length < onePass) {
    PCM_source* source = GetMediaItemTake_Source(take);
    if (GetParam(GlobalParam::LoopSectionOfMidiItemSourceOnFill)->Bool() || !isMidiSource(source)) {
      // The start offset counts from the beginning of the current section, so both are added to
      // get the place in the underlying source. An offset of 3 in a section that begins at 10
      // gives a new section starting at 13.
      const double start = getTakeStartOffset(take) + getSectionStartOffset(source);
      setItemSourceSection(item, start, length, getDefaultLoopFadeTime(), true);
      // The new section already begins at the old offset, which would otherwise apply twice.
      SetMediaItemTakeInfo_Value(take, "D_STARTOFFS", 0.0);
      return item;
    }
  }
  // Reached by items longer than one pass, and by shorter MIDI items when the section setting is
  // off.
  return glueOnly(item);
}

// The glue command works on the selection, so this item must be the only one selected, or others
// would be glued too.
MediaItem* Gridlark::glueOnly(MediaItem* item) {
  SelectAllMediaItems(getProject(), false);
  SetMediaItemSelected(item, true);
  return glueSelectedItem();
}

// Glues the selection and returns the result, or null if none is found. The command reports no
// item, so the track's items are listed beforehand: if the old pointer is no longer valid, the
// first item missing from that list is the glued one.
MediaItem* Gridlark::glueSelectedItem() {
  ReaProject* project = getProject();
  MediaItem* item = GetSelectedMediaItem(project, 0);
  if (!item) return nullptr;
  MediaItem_Take* take = GetActiveTake(item);
  const char* name = take ? static_cast<const char*>(GetSetMediaItemTakeInfo(take, "P_NAME", nullptr)) : nullptr;
  // Copied before the glue, because the name pointer belongs to a take that the glue may destroy.
  std::string takeName = name ? name : "";
  MediaTrack* track = GetMediaItem_Track(item);
  std::vector<MediaItem*> before;
  for (int i = 0; i < CountTrackMediaItems(track); ++i) before.push_back(GetTrackMediaItem(track, i));
  Main_OnCommandEx(kGlueItems, 0, project);
  MediaItem* glued = item;
  if (!ValidatePtr2(project, item, "MediaItem*")) {
    glued = nullptr;
    for (int i = 0; i < CountTrackMediaItems(track) && !glued; ++i) {
      MediaItem* candidate = GetTrackMediaItem(track, i);
      if (std::find(before.begin(), before.end(), candidate) == before.end()) glued = candidate;
    }
  }
  if (MediaItem_Take* gluedTake = glued ? GetActiveTake(glued) : nullptr) {
    GetSetMediaItemTakeInfo(gluedTake, "P_NAME", takeName.data());
  }
  return glued;
}

void Gridlark::glueSlotClip(Slot* slot) {
  MediaItem* item = slot ? slot->getItem() : nullptr;
  if (!item) return;
  // Glues exactly one pass: an item looping a 2 second pass over 8 seconds is first cut back to 2.
  if (MediaItem_Take* take = GetActiveTake(item)) ::gridlark::setItemLength(item, getTakeSourceDuration(take, false));
  SelectAllMediaItems(getProject(), false);
  SetMediaItemSelected(item, true);
  refillSlotWithGluedSelection(slot);
}

// Expects the item to be glued to be selected already. If the glue yields nothing, the slot stays
// empty.
void Gridlark::refillSlotWithGluedSelection(Slot* slot) {
  if (!slot) return;
  // The slot lets go of its item first, since the glue may delete it and leave the slot with a
  // dead pointer.
  slot->setItem(nullptr);
  slot->setEditing(false);
  sendSlotFeedback(slot, true);
  slot->setItem(glueSelectedItem());
  slot->setEditing(false);
  sendSlotFeedback(slot, true);
}

// Sets the item without the parking, stopping and parameter update of fillSlotWithItem. A null
// item empties the slot.
void Gridlark::putItemIntoSlot(Slot* slot, MediaItem* item) {
  if (!slot) return;
  slot->setItem(item);
  slot->setEditing(false);
  sendSlotFeedback(slot, true);
}

MediaItem* Gridlark::itemOfSavedTake(const GUID& takeGuid) {
  MediaItem_Take* take = GetMediaItemTakeByGUID(getProject(), &takeGuid);
  return take ? GetMediaItemTake_Item(take) : nullptr;
}

// Tells beforehand whether restoreSlotItem would put its question for this item, without asking
// it. Once a choice is stored, the answer is no.
bool Gridlark::restoringSlotItemAsks(MediaItem* item, SlotRestorations& shared) {
  if (!item || shared.duplicateChoice != -1) return false;
  // Collected once and shared by the restorations, then kept up to date by
  // putRestoredItemIntoSlot.
  if (!shared.heldItems) shared.heldItems = collectItemsInAnyInstance();
  return shared.heldItems->contains(item);
}

void Gridlark::restoreSlotItem(Slot* slot, MediaItem* item, SlotRestorations& shared) {
  if (!slot || !item) return;
  if (!shared.heldItems) shared.heldItems = collectItemsInAnyInstance();
  std::unordered_set<MediaItem*>& held = *shared.heldItems;
  if (!held.contains(item)) {
    putRestoredItemIntoSlot(slot, item, held);
    return;
  }
  // The choice is -1 until the user has answered, then 1 to duplicate or 0 to decline. One answer
  // serves all restorations that share this object.
  if (shared.duplicateChoice == -1) {
    const int answer = askUser(kItemsInUseText, kItemsInUseCaption, MB_YESNO);
    shared.duplicateChoice = answer == IDYES || answer == IDOK ? 1 : 0;
  }
  if (shared.duplicateChoice == 1) {
    // If the duplication fails, the null item empties the slot.
    putRestoredItemIntoSlot(slot, duplicateItem(item, poolsMidiOnSplit(), -1.0, -1.0, -1), held);
  } else {
    // Declined: the slot loads nothing; a queued restoration keeps its take.
    slot->setItem(nullptr);
  }
}

// The held items follow the slot: an item it gives up is free for the next
// restoration, as no other slot holds it.
void Gridlark::putRestoredItemIntoSlot(Slot* slot, MediaItem* item, std::unordered_set<MediaItem*>& held) {
  // Read before the new item is set, as the slot then no longer knows the old one.
  MediaItem* previous = slot->getItem();
  putItemIntoSlot(slot, item);
  // An item put back into its own slot stays held.
  if (previous && previous != item) held.erase(previous);
  if (item) held.insert(item);
}

}  // namespace gridlark
