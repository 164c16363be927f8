/*
 * Runs the click, hover and redraw behaviour of the image buttons. Mouse entry, mouse exit and a
 * left press set the blend weight, whose two values swap roles while isHighlighted is true, and
 * SetDirty works out again whether the button is hidden. Drawing fetches the image anew, paints it
 * and then the text; the activatable variant draws its frame last, over both.
 */
#include "ui/BitmapHoverButton.h"

#include "core/Gridlark.h"
#include "kit/IGraphics.h"
#include "ui/Palette.h"

namespace gridlark {

namespace {

constexpr float kHalfStrength = 0.5f;
constexpr float kFullStrength = 1.0f;

}  // namespace

BitmapHoverButton::BitmapHoverButton(Gridlark* owner, int x, int y, const IBitmap& bitmap)
    : IBitmapControl(owner, x, y, bitmap), HoverDecorator(this), TextDecorator(this), owner(owner), bitmap(bitmap) {
  mText.mColor = COLOR_WHITE;
}

void BitmapHoverButton::OnMouseDown(int, int, const IMouseMod& mod) {
  if (mod.L) {
    onClick();
    // The click may change the highlight, so it is asked after onClick. The weight is the one for
    // a button the mouse has left.
    mBlend.mWeight = isHighlighted() ? kHalfStrength : kFullStrength;
  }
  SetDirty(false);
}

bool BitmapHoverButton::Draw(IGraphics* graphics) {
  mBitmap = getBitmap();
  IBitmapControl::Draw(graphics);
  drawText(graphics);
  return true;
}

void BitmapHoverButton::SetDirty(bool pushParamToPlug) {
  mHide = shouldBeHidden();
  IControl::SetDirty(pushParamToPlug);
}

void BitmapHoverButton::onMouseOver() { mBlend.mWeight = isHighlighted() ? kFullStrength : kHalfStrength; }

void BitmapHoverButton::onMouseOut() { mBlend.mWeight = isHighlighted() ? kHalfStrength : kFullStrength; }

ActivatableBitmapHoverButton::ActivatableBitmapHoverButton(Gridlark* owner, int x, int y, const IBitmap& bitmap)
    : BitmapHoverButton(owner, x, y, bitmap), activeFrameColor(BLUE), frameRect(mRECT) {}

bool ActivatableBitmapHoverButton::Draw(IGraphics* graphics) {
  BitmapHoverButton::Draw(graphics);
  if (isActive()) graphics->DrawRect(activeFrameColor, frameRect);
  return true;
}

}  // namespace gridlark
