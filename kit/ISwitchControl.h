// A bitmap control whose value steps to the next frame on each click and
// wraps back to the first after the last.
#pragma once

#include "kit/IBitmapControl.h"

class ISwitchControl : public IBitmapControl {
 public:
  ISwitchControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                 int blendMethod = IChannelBlend::kBlendNone)
      : IBitmapControl(plug, x, y, paramIdx, bitmap, blendMethod) {}

  void OnMouseDown(int x, int y, const IMouseMod& mod) override;
  void OnMouseDblClick(int x, int y, const IMouseMod& mod) override { OnMouseDown(x, y, mod); }
};
