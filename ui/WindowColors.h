// The colours of the window background and of its three kinds of panel,
// which follow REAPER's colour theme while the window is docked or full
// screen.
#pragma once

#include "kit/IColor.h"

namespace gridlark {

struct WindowColors {
  IColor background;
  IColor toolbarPanel;
  IColor gridPanel;
  IColor detailPanel;
};

// The panels' own colour in a floating window.
inline const IColor PANEL_COLOR(255, 34, 34, 34);

// Full screen wins over docked: the panels then vanish into the background.
WindowColors windowColorsFor(bool docked, bool fullScreen, const IColor& themeColor);

// The theme's colour that the window takes when docked or full screen: the
// native colour at byte offset 1104 of REAPER's theme structure. Black when
// the structure is missing or too short.
IColor themeColorOf(const void* themeStruct, int structSize);
// Asks REAPER for its theme structure.
IColor readThemeColor();

}  // namespace gridlark
