// Parts of the window that arrive later: the detail panel's rows and the
// full-screen window. Each keeps its final signature and adds nothing yet.
#include "core/Gridlark.h"

namespace gridlark {

void Gridlark::layoutDetailPanel(int) {}

void Gridlark::openFullScreenWindow() {}

// Only the flag until the docker's side of the window arrives.
void Gridlark::setDockingEnabled(bool enabled) { dockingIsEnabled = enabled; }

}  // namespace gridlark
