#include "framework/MessageBoxes.h"

#include "kit/IGraphics.h"
#include "kit/IPlugBase.h"
#include "kit/WideText.h"
#include "platform/win32/win32.h"

namespace vessaloft {

int showMessageBox(IPlugBase& plug, const std::string& text, const std::string& caption, int type) {
  // The GUI finds the main window itself; REAPER's API may not be bound here.
  if (IGraphics* gui = plug.GetGUI()) {
    return gui->ShowMessageBox(text.c_str(), caption.c_str(), type);
  }
  // A plug-in without a GUI still explains itself, in a box of its own.
  return MessageBoxW(nullptr, WideFromUtf8(text).c_str(), WideFromUtf8(caption).c_str(), static_cast<UINT>(type));
}

}  // namespace vessaloft
