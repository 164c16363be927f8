/*
 * The main buttons of slots, scenes and groups. Shared behaviour sits in a template over the
 * model, through which each button finds its cell. A press can open the context menu and make the
 * cell the drag source, which the owner holds; the release then reaches the button under the
 * mouse, whose OnMouseUp copies or swaps the two cells through dropOnCell. Text entries opened
 * here come back through OnTextEntered, which passes the new name to the owner. A double click
 * differs by kind: it edits the slot's item, renames the scene or selects the group's track.
 */
#include "ui/MainButtons.h"

#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Scene.h"
#include "core/Slot.h"
#include "core/MouseModifiers.h"
#include "kit/IGraphics.h"
#include "ui/GridCellMetrics.h"
#include "ui/GroupTrackRequest.h"
#include "ui/Palette.h"
#include "ui/ViewModels.h"

namespace gridlark {

namespace {

const IColor kSceneButtonColor(255, 66, 66, 66);

// Position and size are taken once, when the button is constructed, from the owner's metrics at
// that moment.
IRect mainButtonRect(const Gridlark* owner, int x, int y) {
  return IRect(x, y, x + owner->getMainButtonWidth(), y + owner->getRowHeight());
}

void setGridTextSize(IControl& button, const Gridlark* owner) {
  button.GetText().mSize = gridButtonTextSize(owner->getMainButtonWidth(), owner->getRowHeight());
}

// A null cell is never selected, even when the owner has no selection. The cast makes both sides
// Cell pointers before they are compared.
bool isSelected(const Gridlark* owner, const MidiLearnable* cell) {
  return cell && owner->getSelectedCell() == static_cast<const Cell*>(cell);
}

// The cell becomes the drag source; the mouse is let go so that the release
// reaches whichever button lies under the mouse then.
void startDrag(Gridlark* owner, IControl& button, Cell* cell) {
  if (!cell) return;
  owner->setDragSourceCell(cell);
  if (IGraphics* graphics = button.GetGUI()) graphics->ReleaseMouseCapture();
}

// The source dropped on a cell of its own kind: copied when the mouse-up
// holds REAPER's item copy modifiers (pooled or not), swapped otherwise; the
// target becomes the selected cell. The drag source goes in every case.
template <class CellType, class Copy, class Swap>
void dropOnCell(Gridlark* owner, CellType* target, const IMouseMod& mod, Copy copy, Swap swap) {
  Cell* source = owner->getDragSourceCell();
  // Cleared before the checks below, so a refused drop leaves no source behind for a later release
  // to pick up.
  owner->setDragSourceCell(nullptr);
  // Pressing and releasing on the same button ends here, since source and target are then equal.
  // The type comparison is also what makes the downcast on the next line valid.
  if (!source || !target || source == target || source->getType() != target->getType()) return;
  auto* from = static_cast<CellType*>(source);
  // Plain copy is tested before pooled copy, so it wins if both are set to the same modifiers.
  if (modifierKeysEqual(mod, getItemCopyModifiers<IMouseMod>())) {
    copy(from, target, false);
  } else if (modifierKeysEqual(mod, getItemPooledCopyModifiers<IMouseMod>())) {
    copy(from, target, true);
  } else {
    swap(from, target);
  }
  owner->selectCell(target);
}

void openTextEntry(IControl& button, const std::string& text) {
  if (IGraphics* graphics = button.GetGUI()) {
    graphics->CreateTextEntry(&button, button.GetText(), button.GetRECT(), text.c_str(), nullptr);
  }
}

}  // namespace

// ------------------------------------------------------------- all kinds

template <class Model>
CellMainButton<Model>::CellMainButton(Gridlark* owner, std::shared_ptr<Model> model, int x, int y, const IColor& color)
    : ActivatablePanelHoverButton(owner, mainButtonRect(owner, x, y), color),
      ContextMenuDecorator(this, owner->GetGUI()),
      model(std::move(model)) {
  setGridTextSize(*this, owner);
}

// Asks the model on each call, so the button follows whatever cell the model refers to now. The
// model itself must not be null, but the cell may be.
template <class Model>
MidiLearnable* CellMainButton<Model>::getCell() const {
  return model->getMidiLearnable();
}

template <class Model>
bool CellMainButton<Model>::isActive() {
  return isSelected(owner, getCell());
}

template <class Model>
void CellMainButton<Model>::OnMouseDown(int x, int y, const IMouseMod& mod) {
  PanelHoverButton::OnMouseDown(x, y, mod);
  ContextMenuDecorator::onMouseDown(x, y, mod);
  // Comes last because startDrag gives up the mouse capture, and the press must have been handled
  // by both bases before that.
  if (startsDrag(mod)) startDrag(owner, *this, getCell());
}

template <class Model>
void CellMainButton<Model>::OnMouseOut() {
  // The button stays highlighted under its open menu.
  if (!isMenuOpen()) PanelHoverButton::OnMouseOut();
}

template <class Model>
std::string CellMainButton<Model>::getCellText() {
  MidiLearnable* cell = getCell();
  return cell ? cell->getName() : std::string();
}

template <class Model>
std::string CellMainButton<Model>::getText() {
  // Kept in a member, so the pointer given to SetTooltip stays valid after this call. Reading the
  // text therefore also refreshes the tooltip.
  tooltip = getCellText();
  SetTooltip(tooltip.c_str());
  return tooltip;
}

template <class Model>
void CellMainButton<Model>::onClick() {
  if (MidiLearnable* cell = getCell()) owner->setSelectedCell(cell);
}

template <class Model>
void CellMainButton<Model>::openRenameEntry() {
  if (MidiLearnable* cell = getCell()) openTextEntry(*this, cell->getName());
}

template <class Model>
const void* CellMainButton<Model>::menuSubject() const {
  return getCell();
}

// The template's bodies are in this source file, so other files can link only against the models
// instantiated here. A new kind of cell needs its own line.
template class CellMainButton<SlotModel>;
template class CellMainButton<SceneModel>;
template class CellMainButton<GroupModel>;

// ------------------------------------------------------------------ slot

SlotMainButton::SlotMainButton(Gridlark* owner, std::shared_ptr<SlotModel> model, int x, int y)
    : CellMainButton(owner, std::move(model), x, y, DARK_GRAY) {}

void SlotMainButton::OnMouseUp(int, int, const IMouseMod& mod) {
  dropOnCell(owner, model->slot, mod, [this](Slot* from, Slot* to, bool pooled) { owner->copySlot(from, to, pooled); },
             [this](Slot* a, Slot* b) { owner->swapSlots(a, b); });
}

// An empty slot first gets an empty MIDI clip to edit; a recording slot has
// nothing to edit before its take is finished.
void SlotMainButton::OnMouseDblClick(int, int, const IMouseMod&) {
  Slot* slot = model->slot;
  // The code below dereferences the slot on the strength of this check.
  if (!owner->acceptsNewContent(slot)) return;
  if (!slot->isFilled()) {
    MediaTrack* track = ensureGroupTrackForSlot(owner, slot, *this);
    // Without a track the slot stays empty and no editor opens.
    if (!track) return;
    owner->fillSlotWithEmptyMidiClip(slot, track);
  }
  // Reached by filled slots directly, and by empty ones only after the clip has been put in.
  owner->editSlotItem(slot);
}

void SlotMainButton::OnFileDropped(const char* path) {
  Slot* slot = model->slot;
  // Refused before the track chooser asks.
  if (!owner->acceptsNewContent(slot) || !path || !*path) return;
  // Without a track the file is dropped silently and the slot stays as it was.
  if (MediaTrack* track = ensureGroupTrackForSlot(owner, slot, *this)) owner->fillSlotWithFile(slot, track, path, true);
}

// The sign is turned round: 2 notches become scrollVertically(-2), the direction that Control with
// the Up key takes.
void SlotMainButton::OnMouseWheel(int, int, const IMouseMod&, int notches) { owner->scrollVertically(-notches); }

void SlotMainButton::OnTextEntered(const char* text) {
  // Only a null text is ignored; an empty one is passed on as the new name.
  if (model->slot && text) owner->renameClip(model->slot, text);
}

IColor SlotMainButton::getBackgroundColor() { return owner->getSlotItemColor(model->slot, mText); }

// ----------------------------------------------------------------- scene

SceneMainButton::SceneMainButton(Gridlark* owner, std::shared_ptr<SceneModel> model, int x, int y)
    : CellMainButton(owner, std::move(model), x, y, kSceneButtonColor) {}

void SceneMainButton::OnMouseUp(int, int, const IMouseMod& mod) {
  dropOnCell(owner, model->scene, mod,
             [this](Scene* from, Scene* to, bool pooled) { owner->copyScene(from, to, pooled); },
             [this](Scene* a, Scene* b) { owner->swapScenes(a, b); });
}

void SceneMainButton::OnMouseDblClick(int, int, const IMouseMod&) { openRenameEntry(); }

void SceneMainButton::OnMouseWheel(int, int, const IMouseMod&, int notches) { owner->scrollVertically(-notches); }

void SceneMainButton::OnTextEntered(const char* text) {
  if (model->scene && text) owner->renameScene(model->scene, text);
}

// ----------------------------------------------------------------- group

GroupMainButton::GroupMainButton(Gridlark* owner, std::shared_ptr<GroupModel> model, int x, int y)
    : CellMainButton(owner, std::move(model), x, y, BLUE) {}

// The scene group can't be dragged, just as it can't be a drop target below.
bool GroupMainButton::startsDrag(const IMouseMod& mod) const {
  return mod.L && model->group && !model->group->isSceneGroup();
}

void GroupMainButton::OnMouseUp(int, int, const IMouseMod& mod) {
  // Nothing lands on the scene group.
  Group* target = model->group && !model->group->isSceneGroup() ? model->group : nullptr;
  // A null target is still passed on, because dropOnCell has to clear the drag source even when
  // nothing may land here.
  dropOnCell(owner, target, mod, [this](Group* from, Group* to, bool pooled) { owner->copyGroup(from, to, pooled); },
             [this](Group* a, Group* b) { owner->swapGroups(a, b); });
}

void GroupMainButton::OnMouseDblClick(int, int, const IMouseMod&) {
  if (model->group) model->group->selectTrack();
}

void GroupMainButton::OnTextEntered(const char* text) {
  if (model->group && text) owner->renameGroup(model->group, text);
}

std::string GroupMainButton::getCellText() {
  Group* group = model->group;
  // The scene group shows a fixed caption, while openRenameEntry starts from the cell's own name
  // and not from this text.
  return !group ? std::string() : group->isSceneGroup() ? std::string("Scenes") : group->getName();
}

}  // namespace gridlark
