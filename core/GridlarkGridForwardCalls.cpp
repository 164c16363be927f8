// Operations of later subsystems that the grid calls.
// Each has its final signature and no effect yet; its subsystem replaces the
// definition here.
#include "core/Gridlark.h"

namespace gridlark {

}  // namespace gridlark
