/*
 * Switches the hovered flag, runs the matching hook and then marks the owner dirty; a repeated
 * enter does nothing.
 */
#include "ui/HoverDecorator.h"

#include "kit/IControl.h"

namespace gridlark {

void HoverDecorator::mouseEntered() {
  if (hovered) return;
  hovered = true;
  onMouseOver();
  hoverOwner->SetDirty(false);
}

void HoverDecorator::mouseLeft() {
  hovered = false;
  onMouseOut();
  hoverOwner->SetDirty(false);
}

}  // namespace gridlark
