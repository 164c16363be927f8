/*
 * Draws the base button first and, while isActive() holds, lays a fill and a two-pixel frame over
 * it.
 */
#include "ui/ActivatablePanelHoverButton.h"

#include "kit/IGraphics.h"

namespace gridlark {

ActivatablePanelHoverButton::ActivatablePanelHoverButton(Gridlark* owner, const IRect& rect,
                                                         const IColor& backgroundColor)
    : PanelHoverButton(owner, rect, backgroundColor), activeRect(rect.L, rect.T, rect.R - 1, rect.B - 1) {}

bool ActivatablePanelHoverButton::Draw(IGraphics* graphics) {
  PanelHoverButton::Draw(graphics);
  if (isActive()) drawActiveFrame(graphics);
  return true;
}

void ActivatablePanelHoverButton::drawActiveFrame(IGraphics* graphics) {
  // The translucent fill goes first so that it does not tint the frame, whose second rectangle
  // lies one pixel further in.
  graphics->FillIRect(activeFillColor, activeRect);
  graphics->DrawRect(activeFrameColor, activeRect);
  graphics->DrawRect(activeFrameColor,
                     IRect(activeRect.L + 1, activeRect.T + 1, activeRect.R - 1, activeRect.B - 1));
}

}  // namespace gridlark
