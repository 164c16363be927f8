// The full-screen window's part of the GUI, until that window arrives.
#include "core/Gridlark.h"

namespace gridlark {

void Gridlark::closeFullScreenWindow() {}

}  // namespace gridlark
