/*
 * Colours a button by its on state and hover, and switches write mode or MIDI learn on a click.
 * Neither button stores its state: isOn() asks the plug-in each time, so changes made elsewhere
 * show as well.
 */
#include "ui/ToggleButton.h"

#include "core/Gridlark.h"

namespace gridlark {

namespace {

const IColor kOffColor(255, 66, 66, 66);
const IColor kOffHoveredColor(255, 33, 33, 33);
const IColor kOnColor(255, 204, 0, 0);
const IColor kOnHoveredColor(255, 102, 0, 0);
constexpr int kTextSize = 13;

}  // namespace

ToggleButton::ToggleButton(Gridlark* owner, int x, int y)
    : PanelHoverButton(owner, IRect(x, y, x + kWidth, y + kHeight), kOffColor) {
  mText.mSize = kTextSize;
}

IColor ToggleButton::getBackgroundColor() {
  // Right after a click the button shows its new state, not the hover.
  const bool plain = !hovered || clicked;
  // Hovering an on button gives the dark red; once clicked off, it shows the plain grey although
  // the mouse is still over it.
  if (isOn()) return plain ? kOnColor : kOnHoveredColor;
  return plain ? kOffColor : kOffHoveredColor;
}

bool WriteModeButton::isOn() { return owner->isWriteModeEnabled(); }

void WriteModeButton::onClick() {
  if (owner->isWriteModeEnabled()) {
    owner->disableWriteMode();
  } else {
    owner->enableWriteMode();
  }
}

bool LearnMidiButton::isOn() {
  Cell* selected = owner->getSelectedCell();
  // The null test keeps the button off when there is neither a selected cell nor a learning one,
  // as two null pointers would compare equal.
  return selected && selected == owner->getMidiLearnCell();
}

void LearnMidiButton::onClick() {
  Cell* selected = owner->getSelectedCell();
  if (!selected) return;
  // Learning that is under way for any cell is cancelled, not moved to the selected one.
  if (!owner->getMidiLearnCell()) {
    owner->learnMidiForCell(selected);
  } else {
    owner->cancelMidiLearn();
  }
}

}  // namespace gridlark
