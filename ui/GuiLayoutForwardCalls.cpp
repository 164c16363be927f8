// Parts of the window that arrive later: the detail panel's rows and the
// full-screen window. Each keeps its final signature and adds nothing yet.
#include "core/Gridlark.h"

namespace gridlark {

void Gridlark::layoutDetailPanel(int) {}

void Gridlark::openFullScreenWindow() {}

}  // namespace gridlark
