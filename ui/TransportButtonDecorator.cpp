/*
 * Paints the box and glyphs of a transport button, sized and centred from the owner's current
 * rectangle. The owner, graphics and hover pointers are kept from construction and not owned; the
 * painting methods need the first two to be valid. Those methods use the colour exactly as given,
 * so a caller wanting the hover shade passes it through glyphColor first.
 */
#include "ui/TransportButtonDecorator.h"

#include <algorithm>
#include <cmath>

#include "kit/IControl.h"
#include "kit/IGraphics.h"
#include "ui/HoverDecorator.h"
#include "ui/Palette.h"

namespace gridlark {

namespace {

constexpr int kBoxRadius = 2;
constexpr double kPlaySideShare = 0.43;
constexpr double kPlayWidthShare = 0.7;
constexpr double kHoverShade = 0.75;
const IChannelBlend kPlainBlend{IChannelBlend::kBlendNone, 1.0f};

// Glyph sides are even, so that the glyph sits on whole pixels either side
// of its middle.
int evenRounded(double value) {
  // Odd results go up by one: 8.4 becomes 8, but 8.6 becomes 9 and then 10.
  const int rounded = static_cast<int>(std::lround(value));
  return rounded % 2 == 0 ? rounded : rounded + 1;
}

}  // namespace

IColor TransportButtonDecorator::glyphColor(const IColor& color) const {
  // Without a hover decorator the colour is returned unchanged.
  return transportHover && transportHover->isHovered() ? scaleColor(color, kHoverShade) : color;
}

void TransportButtonDecorator::fillRoundedBox(const IColor& color, KeptCorners kept) {
  const IRect& r = transportOwner->GetRECT();
  // All four corners are drawn round first; the plain rectangles below then paint over those that
  // should be square, so this call has to come first.
  transportGraphics->FillRoundRect(color, r, &kPlainBlend, kBoxRadius, true);
  // The halves share the middle column when the width is odd: at 41, the left one ends at 21 and
  // the right one starts at 20, which leaves no gap.
  const IRect leftHalf(r.L, r.T, r.R - (r.R - r.L) / 2, r.B);
  const IRect rightHalf(r.L + (r.R - r.L) / 2, r.T, r.R, r.B);
  const IRect bottomHalf(r.L, r.T + (r.B - r.T) / 2, r.R, r.B);
  switch (kept) {
    // The bottom and left halves together cover three corners and leave only the top right one
    // round.
    case KeptCorners::TopRight:
      transportGraphics->FillIRect(color, bottomHalf);
      transportGraphics->FillIRect(color, leftHalf);
      break;
    case KeptCorners::TopLeft:
      transportGraphics->FillIRect(color, bottomHalf);
      transportGraphics->FillIRect(color, rightHalf);
      break;
    // One half is enough here, as it covers both corners of the opposite side.
    case KeptCorners::RightSide:
      transportGraphics->FillIRect(color, leftHalf);
      break;
    case KeptCorners::LeftSide:
      transportGraphics->FillIRect(color, rightHalf);
      break;
  }
}

void TransportButtonDecorator::drawPlayGlyph(const IColor& color) {
  const IRect& r = transportOwner->GetRECT();
  // A box of 40 by 30 gives 30 * 0.43 = 12.9, so 13 and then 14 for the side, and 14 * 0.7 = 9.8,
  // so 10 for the width. The triangle then starts 15 from the left and 8 from the top.
  const int side = evenRounded(std::min(r.W(), r.H()) * kPlaySideShare);
  const int width = evenRounded(side * kPlayWidthShare);
  const int x0 = r.L + (r.W() - width) / 2;
  const int y0 = r.T + (r.H() - side) / 2;
  const int y1 = y0 + side;
  const int x1 = x0 + width;
  const int ym = y0 + side / 2;
  IGraphics* g = transportGraphics;
  g->DrawVerticalLine(color, x0, y0, y1);
  g->DrawLine(color, static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1), static_cast<float>(ym),
              nullptr, true);
  g->DrawLine(color, static_cast<float>(x0), static_cast<float>(y1), static_cast<float>(x1), static_cast<float>(ym),
              nullptr, true);
  // The fill stays one pixel inside the outline, so it does not paint over the lines just drawn.
  g->FillTriangle(color, x0 + 1, y0 + 1, x0 + 1, y1 - 1, x1 - 1, ym, &kPlainBlend);
}

void TransportButtonDecorator::drawStopGlyph(const IColor& color) {
  const IRect& r = transportOwner->GetRECT();
  const double side = std::min(r.W(), r.H()) * 0.5;
  const double dx = (r.W() - side) * 0.5;
  const double dy = (r.H() - side) * 0.5;
  // The offset is added before the cast, so opposite edges are cut the same way. At 31 by 30 the
  // side is 15: the edges fall at 8 and 23 across, 7 and 22 down, still 15 each way.
  const IRect square(static_cast<int>(r.L + dx), static_cast<int>(r.T + dy), static_cast<int>(dx + side + r.L),
                     static_cast<int>(dy + side + r.T));
  transportGraphics->FillRoundRect(color, square, &kPlainBlend, 0, true);
}

void TransportButtonDecorator::drawRecordGlyph(const IColor& color) {
  const IRect& r = transportOwner->GetRECT();
  // A quarter of the shorter side, cut to whole pixels: 30 gives 7.5 and so 7, a circle about as
  // wide as the stop square.
  const int radius = static_cast<int>(std::min(r.W(), r.H()) * 0.25);
  transportGraphics->FillCircle(color, r.L + r.W() / 2, r.T + r.H() / 2, static_cast<float>(radius), &kPlainBlend,
                                true);
}

}  // namespace gridlark
