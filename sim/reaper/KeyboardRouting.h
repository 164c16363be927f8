// How REAPER's main message loop passes a key message on, as the simulator
// models it:
// 1. Every "accelerator" that a plug-in registered sees the message first,
//    in registration order, with the focus window as its window. An answer
//    of 1 eats it; -1 sends it straight to the focus window; 0 offers it to
//    the next one.
// 2. When none took it, it goes to the focus window. REAPER's main window
//    (the simulator has none: no focus) runs the action its keymap binds to
//    a key-down (ActionModel::translateKey), with the modifiers held.
// The key's state (GetKeyState) follows the message in every case.
#pragma once

#include "platform/win32/win32.h"

namespace sim {

class Reaper;

void routeKeyMessage(Reaper& reaper, UINT message, WPARAM key, LPARAM data);

// The modifier keys held now, in REAPER's bits: 1 Shift, 2 Control, 4 Alt.
int heldModifiers();

}  // namespace sim
