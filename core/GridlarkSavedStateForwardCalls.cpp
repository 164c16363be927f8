// Calls of the state loading into controller templates, which are not here
// yet. Each keeps its final signature and goes when its own part arrives.
#include "core/Gridlark.h"

namespace gridlark {

void Gridlark::activateControllerTemplateById(const std::string&) {}

}  // namespace gridlark
