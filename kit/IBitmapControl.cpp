/*
 * Sizes a control to one frame of its bitmap and, at each draw, turns the control's value into the
 * frame to show.
 */
#include "kit/IBitmapControl.h"

#include "kit/IGraphics.h"

#include <algorithm>

namespace {

IRect FrameRect(int x, int y, const IBitmap& bitmap) { return IRect(x, y, x + bitmap.W, y + bitmap.H / bitmap.Frames()); }

}  // namespace

IBitmapControl::IBitmapControl(IPlugBase* plug, int x, int y, const IBitmap& bitmap, int blendMethod)
    : IBitmapControl(plug, x, y, -1, bitmap, blendMethod) {}

IBitmapControl::IBitmapControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap, int blendMethod)
    : IControl(plug, FrameRect(x, y, bitmap), paramIdx, IChannelBlend(blendMethod)), mBitmap(bitmap) {}

int IBitmapControl::FrameForValue() const {
  const int frames = mBitmap.Frames();
  if (frames < 2) return 1;
  // Adding 0.5 rounds to the nearest step: with 5 frames, a value of 0.5 gives 2.5, cut to 2, so
  // frame 3.
  const int frame = static_cast<int>((frames - 1) * mValue + 0.5) + 1;
  // SetValue stores values unclamped, so the frame is limited here.
  return std::clamp(frame, 1, frames);
}

bool IBitmapControl::Draw(IGraphics* graphics) { return graphics->DrawBitmap(mBitmap, mRECT, FrameForValue(), &mBlend); }
