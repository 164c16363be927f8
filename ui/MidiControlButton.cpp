/*
 * Shows a cell's trigger key and turns a click into the start or cancel of MIDI learn. The cell is
 * fetched from the model at each use, so the button follows whatever the model holds and goes
 * blank when that is null. Draw lets stateColor pick a shade from the colour family of the
 * button's kind, then puts the text over it.
 */
#include "ui/MidiControlButton.h"

#include "core/Gridlark.h"
#include "core/MidiLearnable.h"
#include "ui/GridCellMetrics.h"
#include "ui/Palette.h"
#include "ui/ViewModels.h"

namespace gridlark {

// Declared outside the unnamed namespace because the header names it as the parameter type of
// stateColor.
struct ColorFamily {
  IColor base;
  IColor brighter;
  IColor darker;
};

namespace {

// Built when asked: the palette's derived colours are made when the
// deliverable loads, in an order that constants here could not rely on.
ColorFamily cellColors() { return {DARK_GRAY, DARK_GRAY_BRIGHTER, DARK_GRAY_DARKER}; }
ColorFamily groupColors() { return {BLUE, BLUE_BRIGHTER, BLUE_DARKER}; }

IRect midiControlButtonRect(const Gridlark* owner, int x, int y) {
  return IRect(x, y, x + owner->getMidiControlButtonWidth(), y + owner->getRowHeight());
}

}  // namespace

MidiControlButton::MidiControlButton(Gridlark* owner, std::shared_ptr<MidiLearnableModel> model, int x, int y)
    : PanelHoverButton(owner, midiControlButtonRect(owner, x, y), DARK_GRAY),
      TransportButtonDecorator(this, owner->GetGUI(), this),
      model(std::move(model)) {
  mText.mSize = gridButtonTextSize(owner->getMainButtonWidth(), owner->getRowHeight());
}

MidiLearnable* MidiControlButton::getCell() const { return model->getMidiLearnable(); }

// The null test comes first so that a button without a cell can't match a null learn cell.
bool MidiControlButton::isLearnCell() const {
  const MidiLearnable* cell = getCell();
  return cell && owner->getMidiLearnCell() == static_cast<const Cell*>(cell);
}

void MidiControlButton::onClick() {
  MidiLearnable* cell = getCell();
  if (!cell) return;
  if (isLearnCell()) {
    owner->cancelMidiLearn();
  } else {
    owner->learnMidiForCell(cell);
  }
}

void MidiControlButton::OnMouseWheel(int, int, const IMouseMod&, int notches) {
  const MidiLearnable* cell = getCell();
  if (isCellOfKind(cell, Cell::kSlot) || isCellOfKind(cell, Cell::kScene)) owner->scrollVertically(-notches);
}

std::string MidiControlButton::getText() {
  return owner->readCellState([this] { return keyText(); });
}

// Takes no lock itself; getText runs it inside readCellState, so text and tooltip come from one
// reading. The tooltip is a member so that the pointer given to SetTooltip stays valid after the
// return.
std::string MidiControlButton::keyText() {
  MidiLearnable* cell = getCell();
  if (!cell) {
    tooltip.clear();
    SetTooltip(nullptr);
    return "";
  }
  if (isLearnCell()) {
    tooltip = "Learning";
    SetTooltip(tooltip.c_str());
    return "L";
  }
  const MidiKey key = cell->getMidiKey();
  tooltip = key.getDescription();
  SetTooltip(tooltip.c_str());
  return key.getShortText();
}

// The order of the tests is the priority: learning hides every other state, and a fixed trigger
// that is held or hovered shows darker, not brighter.
IColor MidiControlButton::stateColor(const ColorFamily& family) {
  PluginLockGuard guard(owner->GetLock());
  if (isLearnCell()) return isHovered() ? RED_DARKER : RED;
  const MidiLearnable* cell = getCell();
  if (isHovered() || (cell && cell->isMidiTriggerHeld())) return family.darker;
  if (cell && owner->hasFixedMidiTrigger(cell)) return family.brighter;
  return family.base;
}

bool MidiControlButton::Draw(IGraphics* graphics) {
  fillRoundedBox(stateColor(cellColors()), KeptCorners::RightSide);
  drawText(graphics);
  return true;
}

bool GroupMidiControlButton::Draw(IGraphics* graphics) {
  fillRoundedBox(stateColor(groupColors()), KeptCorners::TopRight);
  drawText(graphics);
  return true;
}

GroupMidiControlButton::GroupMidiControlButton(Gridlark* owner, std::shared_ptr<GroupModel> model, int x, int y)
    : MidiControlButton(owner, std::move(model), x, y) {
  backgroundColor = BLUE;
}

}  // namespace gridlark
