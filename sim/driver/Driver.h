// The test driver: how the simulator moves the window system's clock and
// timers, sends input, answers modal calls, reads pixels and sets folders.
// These are the functions of Win32Simulation.h. Elsewhere the headless window
// system implements them; on Windows the driver in this folder does, with real
// messages, hooks and device contexts. Nothing of it goes into a deliverable.
#pragma once

#include "platform/win32/win32.h"

namespace sim {

// Whether the driver can tell which text a window shows. The headless window
// system keeps a record of the text the raster library drew and where; real
// Windows keeps none, so text checks cannot be made under the Win32 driver.
#if defined(_WIN32)
inline constexpr bool kDriverReadsShownText = false;
#else
inline constexpr bool kDriverReadsShownText = true;
#endif

}  // namespace sim

#if defined(_WIN32)
#include <cstdint>
#define WIN32_API extern "C"
#include "platform/win32/Win32Simulation.h"
#endif
