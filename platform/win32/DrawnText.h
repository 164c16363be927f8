// Internal to the window-system stand-in: which text the raster library drew
// where, followed from the bitmap it was drawn into onto the screen.
//
// A record holds the text and the pixels its drawing left. It stands for as
// long as those pixels are still there: text painted over, cleared or only
// partly copied to the screen no longer counts as shown. The caller holds a
// Guard for every function here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/win32.h"

namespace win32sim {

// Pixels of a drawing context or a screen surface: `pixels` at (0, 0),
// rows `rowSpan` apart, `width` x `height` of them.
struct PixelBuffer {
  const uint32_t* pixels = nullptr;
  int rowSpan = 0;
  int width = 0;
  int height = 0;
};

// Text drawn into the buffer of the drawing context `dc` within `area`
// (buffer coordinates).
void noteDrawnText(uintptr_t dc, const PixelBuffer& buffer, RECT area, const std::string& text);
void forgetDrawnText(uintptr_t dc);
// Pixels of `dc`'s buffer were copied onto the surface of the top-level
// window `top`: `area` in surface coordinates, `shift` from buffer to
// surface coordinates. Text wholly shown there now is shown on the screen.
void carryDrawnText(uintptr_t dc, const PixelBuffer& from, HWND top, const PixelBuffer& surface, RECT area,
                    POINT shift);
struct ShownText {
  RECT area;  // surface coordinates
  std::string text;
};
// The text still shown on the top-level window's surface, oldest first.
std::vector<ShownText> textShownOn(HWND top, const PixelBuffer& surface);
void forgetAllDrawnText();

}  // namespace win32sim
