// A plain message box owned by REAPER's main window, for the framework's own
// messages (which may have to appear before REAPER's API is bound).
#pragma once

#include <string>

class IPlugBase;

namespace vessaloft {

// Message box types and answers as the window system numbers them.
constexpr int kMessageBoxOk = 0;

// Shows the box through the plug-in's GUI (or the window system when the
// plug-in has none) and answers the button pressed.
int showMessageBox(IPlugBase& plug, const std::string& text, const std::string& caption, int type = kMessageBoxOk);

}  // namespace vessaloft
