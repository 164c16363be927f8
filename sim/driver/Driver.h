// The test driver: how the simulator moves the window system's clock and
// timers, sends input, answers modal calls, reads pixels and sets folders.
// These are the functions of Win32Simulation.h. Elsewhere the headless window
// system implements them; on Windows the driver in this folder does, with real
// messages, hooks and device contexts. Nothing of it goes into a deliverable.
#pragma once

#include "platform/win32/win32.h"

#if defined(_WIN32)
#include <cstdint>
#define WIN32_API extern "C"
#include "platform/win32/Win32Simulation.h"
#endif
