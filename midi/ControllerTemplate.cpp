#include "midi/ControllerTemplate.h"

namespace gridlark {

ControllerTemplate createDefaultControllerTemplate() {
  ControllerTemplate generic;
  generic.id = "generic";
  generic.name = "Generic";
  return generic;
}

const ControllerTemplate& getDefaultControllerTemplate() {
  static const ControllerTemplate generic = createDefaultControllerTemplate();
  return generic;
}

// Reading template files comes with the template loader; until then only the
// built-in template exists.
std::vector<ControllerTemplate> loadControllerTemplates() { return {}; }

}  // namespace gridlark
