// A control that shows one frame of a bitmap, chosen by its value.
#pragma once

#include "kit/IBitmap.h"
#include "kit/IControl.h"

class IBitmapControl : public IControl {
 public:
  // The rectangle is one frame of the bitmap at (x, y).
  IBitmapControl(IPlugBase* plug, int x, int y, const IBitmap& bitmap,
                 int blendMethod = IChannelBlend::kBlendNone);
  IBitmapControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                 int blendMethod = IChannelBlend::kBlendNone);

  bool Draw(IGraphics* graphics) override;
  // 1 for a bitmap of fewer than two frames, else the frame nearest to the value.
  int FrameForValue() const;

  const IBitmap& GetBitmap() const { return mBitmap; }
  void SetBitmap(const IBitmap& bitmap) { mBitmap = bitmap; }

 protected:
  IBitmap mBitmap;
};
