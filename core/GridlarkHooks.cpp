// The kit's window hook: REAPER opened the plug-in's editor in its floating
// FX window.
#include "core/Gridlark.h"

namespace gridlark {

void Gridlark::OnGUIOpen() {
  leaveHiddenFullScreen();
  if (isFullScreen || !dockingIsEnabled || dockerRefusedWindow) {
    dockWindow = nullptr;
    return;
  }
  // The floating window gives way to the docker once REAPER has finished
  // opening it.
  postToMainThread([this] {
    hideOwnFxWindows();
    openDockedWindow();
  });
}

}  // namespace gridlark
