/*
 * Carries a flat button from press to paint: a left press runs onClick, SetDirty settles anew
 * whether the button is hidden, and Draw fills the rectangle before the text. Hover works through
 * the weight of mBlend, which onMouseOver may lower and Draw passes to the fill.
 */
#include "ui/PanelHoverButton.h"

#include "core/Gridlark.h"
#include "kit/IGraphics.h"

namespace gridlark {

namespace {

constexpr float kDimmedWeight = 0.5f;

}  // namespace

PanelHoverButton::PanelHoverButton(Gridlark* owner, const IRect& rect, const IColor& backgroundColor)
    : IControl(owner, rect), HoverDecorator(this), TextDecorator(this), owner(owner), backgroundColor(backgroundColor) {
  mText.mColor = COLOR_WHITE;
}

void PanelHoverButton::OnMouseDown(int, int, const IMouseMod& mod) {
  if (mod.L) {
    // Runs before clicked is set, so wasClicked still tells of earlier presses inside onClick.
    onClick();
    clicked = true;
  }
  SetDirty(false);
}

bool PanelHoverButton::Draw(IGraphics* graphics) {
  const IColor color = getBackgroundColor();
  const int radius = getCornerRadius();
  if (radius > 0) {
    graphics->FillRoundRect(color, mRECT, &mBlend, radius, false);
  } else {
    graphics->FillIRect(color, mRECT, &mBlend);
  }
  drawText(graphics);
  return true;
}

void PanelHoverButton::SetDirty(bool pushParamToPlug) {
  mHide = shouldBeHidden();
  IControl::SetDirty(pushParamToPlug);
}

void PanelHoverButton::onMouseOver() {
  if (dimsOnHover()) mBlend.mWeight = kDimmedWeight;
}

void PanelHoverButton::onMouseOut() {
  mBlend.mWeight = 1.0f;
  clicked = false;
}

}  // namespace gridlark
