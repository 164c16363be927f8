// The toolbar's two on/off buttons: red while on, grey while off, darker
// while hovered (but not right after a click).
#pragma once

#include <string>

#include "ui/PanelHoverButton.h"

namespace gridlark {

class ToggleButton : public PanelHoverButton {
 public:
  static constexpr int kWidth = 61;
  static constexpr int kHeight = 38;

  ToggleButton(Gridlark* owner, int x, int y);

  IColor getBackgroundColor() override;
  int getCornerRadius() override { return 4; }
  virtual bool isOn() = 0;
};

// Write mode: playing clips leave copies of what they played in the arrangement.
class WriteModeButton : public ToggleButton {
 public:
  WriteModeButton(Gridlark* owner, int x, int y) : ToggleButton(owner, x, y) {}

  std::string getText() override { return "Write"; }
  bool isOn() override;
  void onClick() override;
};

// On while the selected cell waits for MIDI learn.
class LearnMidiButton : public ToggleButton {
 public:
  LearnMidiButton(Gridlark* owner, int x, int y) : ToggleButton(owner, x, y) {}

  std::string getText() override { return "Learn"; }
  bool isOn() override;
  void onClick() override;
};

}  // namespace gridlark
