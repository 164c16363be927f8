// The control that receives the keys pressed over the plug-in window where
// no other control takes them. It has no area and draws nothing.
#pragma once

#include "kit/IControl.h"

namespace gridlark {

class KeyCatcher : public IControl {
 public:
  explicit KeyCatcher(IPlugBase* plug) : IControl(plug, IRect()) {}

  bool Draw(IGraphics*) override { return false; }
  bool OnKeyDown(int, int, int, int) override { return false; }
};

}  // namespace gridlark
