#include "core/Gridlark.h"
#include "core/UndoBlock.h"

namespace gridlark {

void Gridlark::runWithUndo(const std::string& name, const std::function<void()>& body) {
  // While a state loads or before REAPER drives the instance, changes are
  // not the user's commands and get no undo entry.
  if (!isReady()) {
    body();
    return;
  }
  UndoBlock block(kUndoTitlePrefix + name, getProject(), GetLock());
  body();
}

}  // namespace gridlark
