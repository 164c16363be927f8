/*
 * Picks the window's colours from its mode and REAPER's theme. readThemeColor fetches the theme
 * structure, themeColorOf extracts one colour from it, and windowColorsFor turns that colour into
 * the background and panel colours.
 */
#include "ui/WindowColors.h"

#include <cstdint>
#include <cstring>

#include "platform/reaper/ReaperApi.h"
#include "ui/Palette.h"

namespace gridlark {

namespace {

constexpr int kThemeColorOffset = 1104;
constexpr double kDockedToolbarShade = 0.85;

}  // namespace

WindowColors windowColorsFor(bool docked, bool fullScreen, const IColor& themeColor) {
  WindowColors colors;
  if (!docked && !fullScreen) {
    colors.background = COLOR_WHITE;
    colors.toolbarPanel = colors.gridPanel = colors.detailPanel = PANEL_COLOR;
    return colors;
  }
  colors.background = themeColor;
  // Docked panels are a darker shade of the background; the cast drops the fraction, so a channel
  // of 101 becomes 85.
  colors.toolbarPanel = fullScreen ? themeColor : IColor(255, static_cast<int>(themeColor.R * kDockedToolbarShade),
                                                       static_cast<int>(themeColor.G * kDockedToolbarShade),
                                                       static_cast<int>(themeColor.B * kDockedToolbarShade));
  colors.gridPanel = colors.detailPanel = colors.toolbarPanel;
  return colors;
}

IColor themeColorOf(const void* themeStruct, int structSize) {
  // All four bytes must lie inside the structure, so it needs at least 1108 bytes.
  if (!themeStruct || structSize < kThemeColorOffset + static_cast<int>(sizeof(int32_t))) return toIColor(0);
  int32_t native = 0;
  std::memcpy(&native, static_cast<const char*>(themeStruct) + kThemeColorOffset, sizeof native);
  return toIColor(native);
}

IColor readThemeColor() {
  int size = 0;
  const void* theme = GetColorThemeStruct(&size);
  return themeColorOf(theme, size);
}

}  // namespace gridlark
