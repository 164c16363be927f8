// Which host shows the plug-in's window now, as Gridlark::getWindowMode and
// Gridlark::getGuiWindowMode answer it.
#pragma once

namespace gridlark::window_mode {

constexpr int kNoWindow = 0;
constexpr int kFloatingWindow = 1;
constexpr int kDockedWindow = 2;
constexpr int kFullScreenWindow = 3;

}  // namespace gridlark::window_mode
