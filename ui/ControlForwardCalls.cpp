// Calls of the control classes into parts of the GUI that are not here yet:
// the arrangement's edit mode. It keeps its final signature and does the
// least that leaves the window usable; it goes when its own part arrives.
#include "core/Gridlark.h"

namespace gridlark {

// --- The arrangement's edit mode.
void Gridlark::restoreArrangeView() {}

}  // namespace gridlark
