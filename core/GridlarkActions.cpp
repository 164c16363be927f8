// REAPER's ways into the plug-in besides parameters and its window: the
// actions it registers, their toggle state and the accelerator hook. The
// handlers are plain functions: they find the instance to act on through the
// instance registry.
#include "core/Gridlark.h"

namespace gridlark {

namespace {

constexpr const char* kShowHideCommand = "ShowHideGridlark";

bool isCommand(int command, const char* name) {
  const int id = Gridlark::getCommandId(name);
  return id != 0 && command == id;
}

// The instance whose FX comes first in REAPER's open projects, the current
// project first.
Gridlark* findShownInstance() {
  return static_cast<Gridlark*>(Gridlark::getInstanceRegistry().findInstanceInProjects());
}

Gridlark* firstInstance() { return static_cast<Gridlark*>(Gridlark::getInstanceRegistry().getFirstInstance()); }

// Not handled without an instance or a selected item, so REAPER passes the
// key on.
bool nudgeSection(int command, const char* name, bool start, int delta) {
  if (!isCommand(command, name)) return false;
  Gridlark* instance = firstInstance();
  if (!instance) return false;
  return start ? instance->nudgeSelectedItemSectionStart(delta) : instance->nudgeSelectedItemSectionLength(delta);
}

}  // namespace

int Gridlark::translateAccel(MSG*, accelerator_register_t*) { return 0; }

bool Gridlark::onShowHideGridlarkAction(int command, int) {
  if (!isCommand(command, kShowHideCommand)) return false;
  // Handled even without an instance: the key belongs to this action.
  if (Gridlark* instance = findShownInstance()) {
    if (instance->getGuiWindowMode() != 0) {
      instance->hideGui();
    } else {
      instance->showGui();
    }
  }
  return true;
}

bool Gridlark::onIncSelItemSectionStartPosAction(int command, int) {
  return nudgeSection(command, "gridlarkIncSelItemSectionStartPos", true, 1);
}

bool Gridlark::onDecSelItemSectionStartPosAction(int command, int) {
  return nudgeSection(command, "gridlarkDecSelItemSectionStartPos", true, -1);
}

bool Gridlark::onIncSelItemSectionLengthAction(int command, int) {
  return nudgeSection(command, "gridlarkIncSelItemSectionLength", false, 1);
}

bool Gridlark::onDecSelItemSectionLengthAction(int command, int) {
  return nudgeSection(command, "gridlarkDecSelItemSectionLength", false, -1);
}

int Gridlark::getActionToggleState(int commandId) {
  if (!isCommand(commandId, kShowHideCommand)) return -1;
  Gridlark* instance = findShownInstance();
  return instance && instance->getGuiWindowMode() != 0 ? 1 : 0;
}

}  // namespace gridlark
