// A colour of the kit: alpha, red, green and blue, each 0..255.
#pragma once

struct IColor {
  int A = 255, R = 0, G = 0, B = 0;

  IColor() = default;
  IColor(int a, int r, int g, int b) : A(a), R(r), G(g), B(b) {}

  bool operator==(const IColor& other) const = default;
};

// Common colours of the stock controls and text defaults.
inline const IColor COLOR_BLACK(255, 0, 0, 0);
inline const IColor COLOR_WHITE(255, 255, 255, 255);
inline const IColor COLOR_RED(255, 255, 0, 0);
inline const IColor COLOR_GREEN(255, 0, 255, 0);
inline const IColor COLOR_BLUE(255, 0, 0, 255);
inline const IColor COLOR_GRAY(255, 127, 127, 127);
inline const IColor COLOR_TRANSPARENT(0, 0, 0, 0);
