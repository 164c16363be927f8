// The window's images as the build embeds them into the deliverable where
// there is no resource compiler: its entry registers each as a PNG resource
// of the module under its id (img/images.txt). On Windows the resource script
// holds them instead.
#pragma once

#include "platform/win32/win32.h"

#if !defined(_WIN32)
void registerGridlarkImages(HMODULE module);
#endif
