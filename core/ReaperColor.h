#pragma once

namespace gridlark {

// A REAPER (native) colour as the plug-in kit's colour record {A, R, G, B}:
// opaque, red from bits 0-7, green from bits 8-15, blue from bits 16-23.
template <class Color>
Color toIColor(int reaperColor) {
  return Color{255, reaperColor & 0xFF, (reaperColor >> 8) & 0xFF, (reaperColor >> 16) & 0xFF};
}

}  // namespace gridlark
