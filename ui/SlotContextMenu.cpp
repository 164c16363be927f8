// The right-click menu of a slot's main button.
#include "core/Gridlark.h"
#include "core/Slot.h"
#include "kit/IGraphics.h"
#include "ui/GroupTrackRequest.h"
#include "ui/MainButtons.h"
#include "ui/SectionSubmenus.h"
#include "ui/ViewModels.h"

namespace gridlark {

namespace {

constexpr auto entry = makeActionItem;

}  // namespace

// Enabled flags and labels are settled here from the slot as it is when the menu is built, while
// the actions look the slot up again when they run. A model without a slot gives an empty menu.
std::vector<ContextMenuItem> SlotMainButton::buildContextMenu() {
  Slot* slot = model->slot;
  if (!slot) return {};
  // The actions hold this shared copy, so the model stays alive for as long as an entry refers to
  // it, even if the button's own `model` changes.
  const std::shared_ptr<SlotModel> shown = model;
  Gridlark* plug = owner;
  // Each action acts on the slot shown when it runs.
  auto onSlot = [shown](std::function<void(Slot*)> act) {
    return [shown, act = std::move(act)] {
      // The model may have lost its slot since the menu was built; the action then does nothing
      // instead of handing on a null pointer.
      if (shown->slot) act(shown->slot);
    };
  };
  const bool filled = slot->isFilled();
  // A recording slot takes no other item until its take is finished; a cut
  // slot pasted onto it changes places with it, which the take survives.
  const bool fillable = owner->acceptsNewContent(slot);
  const bool pasteSwaps = owner->isClipboardCut();
  const int selectedItems = CountSelectedMediaItems(owner->getProject());
  MediaItem* item = slot->getItem();
  MediaItem_Take* take = item ? GetActiveTake(item) : nullptr;

  std::vector<ContextMenuItem> items;
  items.push_back(entry("Fill with copy of selected item", fillable && selectedItems > 0,
                        onSlot([plug](Slot* s) { plug->fillSlotWithCopyOfFirstSelectedItem(s); })));
  // The selection count picks the entry: with none selected the single fill is shown but disabled,
  // with one it is enabled, and with three the column-wise fill takes its place.
  if (selectedItems <= 1) {
    items.push_back(entry("Fill with selected item", fillable && selectedItems == 1,
                          onSlot([plug](Slot* s) { plug->fillSlotWithFirstSelectedItem(s); })));
  } else {
    items.push_back(entry("Fill column-wise with selected items", fillable,
                          onSlot([plug](Slot* s) { plug->fillSlotsWithSelectedItems(s, false); })));
  }
  items.push_back(
      entry("Clear and delete item", filled, onSlot([plug](Slot* s) { plug->clearSlotAndDeleteItem(s); })));
  items.push_back(entry("Clear and keep item", filled, onSlot([plug](Slot* s) { plug->clearSlotAndKeepItem(s); })));
  items.push_back(entry("Scroll to item", filled, onSlot([](Slot* s) { s->scrollToItem(); })));
  items.push_back(
      entry("Show item properties...", filled, onSlot([plug](Slot* s) { plug->showSlotItemProperties(s); })));
  items.push_back(entry("Show track FX...", filled, onSlot([](Slot* s) { s->showTrackFx(); })));
  // Recording is offered for an empty slot only. If the prompt returns no track, nothing is
  // recorded.
  items.push_back(entry("Record on track...", !filled, onSlot([plug, this](Slot* s) {
                          if (MediaTrack* track = promptForTrack(plug, *this)) plug->recordSlotAndUpdateParam(s, track);
                        })));
  // The null test on `take` comes before isMidiTake, which is therefore not called for an empty
  // slot or an item without a take.
  items.push_back(entry("MIDI overdub", filled && take && owner->isMidiTake(take),
                        onSlot([plug](Slot* s) { plug->startMidiOverdubbing(s); })));
  // Renaming goes through this button rather than onSlot, so the action captures `this` and the
  // button must still exist when it runs.
  items.push_back(entry("Rename...", filled, [this] { openRenameEntry(); }));
  items.push_back(makeClearMidiTriggerItem(owner, [shown]() -> MidiLearnable* { return shown->slot; }));
  items.push_back(entry("Fill with file...", fillable, onSlot([this](Slot* s) { fillWithChosenFile(s); })));
  // Read once for both label and action, so a click does what its label said even if the loop
  // state changes while the menu is open.
  const bool looped = slot->isItemLooped();
  items.push_back(entry(looped ? "Convert to one shot" : "Convert to loop", filled, onSlot([plug, looped](Slot* s) {
                          if (looped) {
                            plug->convertClipToOneShot(s);
                          } else {
                            plug->convertClipToLoop(s);
                          }
                        })));
  items.push_back(entry("Copy", true, onSlot([plug](Slot* s) { plug->copyCellToClipboard(s); })));
  items.push_back(entry("Cut", true, onSlot([plug](Slot* s) { plug->cutCellToClipboard(s); })));
  // The clipboard must hold a slot; another kind of cell leaves the entry disabled even where the
  // slot could be filled.
  items.push_back(entry("Paste", isCellOfKind(owner->getClipboardCell(), Cell::kSlot) && (fillable || pasteSwaps),
                        onSlot([plug](Slot* s) { plug->pasteCell(s); })));
  if (item) {
    std::vector<ContextMenuItem> sections = buildSectionEntries(owner, model);
    items.insert(items.end(), sections.begin(), sections.end());
  }
  return items;
}

// The dialog starts in the project's folder; the window is redrawn after it.
void SlotMainButton::fillWithChosenFile(Slot* slot) {
  IGraphics* graphics = GetGUI();
  if (!graphics) return;
  std::string file;
  std::string folder = owner->getProjectPath();
  graphics->PromptForFile(file, IGraphics::kFileOpen, folder, nullptr);
  graphics->SetAllControlsDirty();
  // An empty name means that no file was chosen. The test follows the redraw request, so the
  // window is repainted in that case too.
  if (file.empty()) return;
  // Without a track there is nowhere to put the item, and the slot is left as it was.
  if (MediaTrack* track = ensureGroupTrackForSlot(owner, slot, *this)) owner->fillSlotWithFile(slot, track, file, true);
}

}  // namespace gridlark
