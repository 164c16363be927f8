/*
 * Draws a control's text in one line box, centred by text size. The horizontal limits are a copy
 * taken at construction and changed through the text rectangle, while the vertical ones are read
 * from the owner at each draw.
 */
#include "ui/TextDecorator.h"

#include "kit/IControl.h"
#include "kit/IGraphics.h"

namespace gridlark {

namespace {

constexpr int kDefaultTextSize = 12;
// Room below the glyphs' baseline, so that descenders are not cut off.
constexpr int kDescenderRoom = 5;

}  // namespace

TextDecorator::TextDecorator(IControl* owner) : textRect(owner->GetRECT()), textOwner(owner) {
  owner->GetText().mSize = kDefaultTextSize;
}

void TextDecorator::insetTextRect(int left, int right) {
  textRect.L += left;
  textRect.R -= right;
}

void TextDecorator::drawText(IGraphics* graphics) { drawText(graphics, getText()); }

void TextDecorator::drawText(IGraphics* graphics, const std::string& text) {
  if (text.empty() || !graphics) return;
  const IRect& owner = textOwner->GetRECT();
  // For an owner 38 high with text size 12 the margin is 13, so the box runs from 13 below the top
  // to 8 above the bottom.
  const int margin = (owner.H() - textOwner->GetText().mSize) / 2;
  IRect rect(textRect.L, owner.T + margin, textRect.R, owner.B - margin + kDescenderRoom);
  graphics->DrawIText(textOwner->GetText(), text.c_str(), rect);
}

}  // namespace gridlark
