// Calls from launching into light feedback. They keep their final
// signatures and do nothing until that part of the plug-in replaces them.
#include "core/Gridlark.h"

namespace gridlark {

void Gridlark::sendSceneFeedback(Scene*) {}

}  // namespace gridlark
