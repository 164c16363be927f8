/*
 * Delivers one key message in a fixed order: the key state is recorded, the registered hooks are
 * asked, then either the focus window or the action model gets the key. The hooks receive a
 * pointer to a local MSG, so changes they make to it reach later hooks but not the final delivery,
 * which uses the original arguments.
 */
#include "sim/reaper/KeyboardRouting.h"

#include <vector>

#include "platform/reaper/ReaperInterfaces.h"
#include "sim/driver/Driver.h"
#include "sim/reaper/ActionModel.h"
#include "sim/reaper/Reaper.h"

namespace sim {

namespace {

constexpr int kEaten = 1;
constexpr int kToWindow = -1;

bool isKeyDown(UINT message) { return message == WM_KEYDOWN || message == WM_SYSKEYDOWN; }

// 0 when every hook passed it on.
int offerToAccelerators(Reaper& reaper, MSG& message) {
  // A hook may unregister hooks while it runs: the ones registered now are asked.
  const std::vector<void*> hooks = reaper.registrations().find("accelerator");
  for (void* info : hooks) {
    auto* hook = static_cast<accelerator_register_t*>(info);
    if (!hook || !hook->translateAccel) continue;
    const int answer = hook->translateAccel(&message, hook);
    if (answer != 0) return answer;
  }
  return 0;
}

}  // namespace

void routeKeyMessage(Reaper& reaper, UINT message, WPARAM key, LPARAM data) {
  HWND focus = GetFocus();
  MSG msg{};
  msg.hwnd = focus;
  msg.message = message;
  msg.wParam = key;
  msg.lParam = data;
  const bool down = isKeyDown(message);
  // Set before the hooks run, so that GetKeyState in a hook and heldModifiers() below already
  // reflect this key.
  Win32SetKeyState(static_cast<int>(key), down ? TRUE : FALSE);
  const int answer = offerToAccelerators(reaper, msg);
  if (answer == kEaten) return;
  if (focus || answer == kToWindow) {
    Win32SendKey(message, key, data);
  } else if (down) {
    reaper.actions().translateKey(static_cast<int>(key), heldModifiers(), nullptr);
  }
}

// A negative GetKeyState means the key is down; Shift with Alt gives 1 | 4 = 5.
int heldModifiers() {
  return (GetKeyState(VK_SHIFT) < 0 ? 1 : 0) | (GetKeyState(VK_CONTROL) < 0 ? 2 : 0) |
         (GetKeyState(VK_MENU) < 0 ? 4 : 0);
}

}  // namespace sim
