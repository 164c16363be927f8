// REAPER's ways into the plug-in besides parameters and its window: the
// actions it registers, their toggle state and the accelerator hook. The
// handlers are plain functions: they find the instance to act on through the
// instance registry.
#include "core/Gridlark.h"
#include "kit/IGraphicsWin.h"
#include "platform/reaper/ReaperApi.h"
#include "platform/win32/win32.h"

namespace gridlark {

namespace {

constexpr const char* kShowHideCommand = "ShowHideGridlark";

// REAPER's "Transport: Stop", and its two forms that save or delete the
// recorded media.
constexpr int kStopCommands[] = {1016, 40667, 40668};

bool isStopCommand(int command) {
  for (int stop : kStopCommands) {
    if (command == stop) return true;
  }
  return false;
}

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

// Keys reach a docked window only through this hook; a floating or
// full-screen window gets its own key messages.
int Gridlark::translateAccel(MSG* msg, accelerator_register_t* ctx) {
  if (!msg || msg->message != WM_KEYDOWN || !ctx) return 0;
  auto* instance = static_cast<Gridlark*>(ctx->user);
  if (!instance || instance->isFullScreen || !instance->dockingIsEnabled || !instance->dockWindow) return 0;
  auto* graphics = static_cast<IGraphicsWin*>(instance->GetGUI());
  if (!graphics) return 0;
  if (GetFocus() == instance->dockWindow) {
    const bool taken =
        graphics->OnKeyDown(-1, -1, static_cast<int>(msg->wParam), static_cast<int>(msg->lParam));
    return taken ? 1 : 0;
  }
  if (graphics->GetParamEditWindow() && msg->wParam == VK_RETURN) graphics->SetParamEditMsg(IGraphicsWin::kCommit);
  return 0;
}

void Gridlark::forwardKeyToReaper(int key, int keyData) {
  HWND main = GetMainHwnd();
  MSG message{};
  message.hwnd = main;
  message.message = WM_KEYDOWN;
  message.wParam = static_cast<WPARAM>(key);
  message.lParam = static_cast<LPARAM>(keyData);
  kbd_translateAccelerator(main, &message, SectionFromUniqueID(0));
}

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

// A stop of a transport that stands still changes nothing REAPER reports, so a
// launch's or a recording's task still waiting to start it would undo the
// user's stop: the command itself is the only sign of it.
bool Gridlark::onTransportStopCommand(int command, int) {
  if (!isStopCommand(command)) return false;
  for (vessaloft::ReaperVstPlug* plug : getInstanceRegistry().getInstances()) {
    static_cast<Gridlark*>(plug)->withdrawWaitingTransportStart();
  }
  return false;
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
