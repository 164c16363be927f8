#pragma once

#include "platform/reaper/ReaperApi.h"

namespace gridlark {

// The GUI's message box, owned by REAPER's main window; returns the box's
// result (type 4 asks yes or no: 6 yes, 7 no). Any GUI object offering
// ShowMessageBox(owner, text, caption, type) will do.
template <class Graphics>
int showMessageBoxOverMainWindow(Graphics& gui, const char* text, const char* caption, int type) {
  return gui.ShowMessageBox(GetMainHwnd(), text, caption, type);
}

}  // namespace gridlark
