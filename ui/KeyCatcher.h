// The control that receives the keys pressed over the plug-in window where
// no other control takes them. It has no area and draws nothing.
#pragma once

#include "kit/IControl.h"

namespace gridlark {

class Gridlark;

class KeyCatcher : public IControl {
 public:
  explicit KeyCatcher(Gridlark* owner);

  bool Draw(IGraphics*) override { return false; }
  // The window's keyboard shortcuts; every other key goes on to REAPER.
  // False only for the F key with a modifier.
  bool OnKeyDown(int x, int y, int key, int keyData) override;

 private:
  Gridlark* owner;
};

}  // namespace gridlark
