// The kit test plug-in with an editor of stock controls: a title, a switch
// stepping through the modes with the mode's name beside it, and a gain bar.
#pragma once

#include "tests/kit/testplug/KitTestPlug.h"

class KitTestPlugWithEditor : public KitTestPlug {
 public:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 120;
  // Where the controls sit, for tests and the demo.
  static constexpr int kSwitchX = 20, kSwitchY = 50;
  static constexpr int kGainBarL = 200, kGainBarT = 66, kGainBarR = 340, kGainBarB = 82;

  explicit KitTestPlugWithEditor(audioMasterCallback hostCallback);
};
