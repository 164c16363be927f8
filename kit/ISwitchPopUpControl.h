// A switch that asks for its value through the parameter's prompt (a menu of
// its display texts) instead of stepping.
#pragma once

#include "kit/ISwitchControl.h"

class ISwitchPopUpControl : public ISwitchControl {
 public:
  ISwitchPopUpControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                      int blendMethod = IChannelBlend::kBlendNone)
      : ISwitchControl(plug, x, y, paramIdx, bitmap, blendMethod) {
    mDisablePrompt = false;
  }

  void OnMouseDown(int x, int y, const IMouseMod& mod) override;
  void OnMouseDblClick(int x, int y, const IMouseMod& mod) override { OnMouseDown(x, y, mod); }
};
