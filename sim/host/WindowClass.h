// The simulator's own window classes (the editor's host window, the docker,
// REAPER's main window), registered on first use.
#pragma once

#include "platform/win32/win32.h"

namespace sim {

// Registers the class unless it is already registered.
void registerWindowClass(const char* name, WNDPROC procedure);

}  // namespace sim
