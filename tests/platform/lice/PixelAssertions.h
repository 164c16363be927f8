// Pixel comparisons for the raster library's tests.
#pragma once

#include "platform/lice/Pixel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <string>

inline std::string describePixel(LICE_pixel p) {
  std::ostringstream out;
  out << "(r " << LICE_GETR(p) << ", g " << LICE_GETG(p) << ", b " << LICE_GETB(p) << ", a "
      << LICE_GETA(p) << ")";
  return out.str();
}

// Every channel within `tolerance` of the expected one.
inline ::testing::AssertionResult PixelNear(LICE_pixel actual, LICE_pixel expected, int tolerance = 1) {
  // The channels become int before the subtraction, because unsigned 3 - 5 would wrap to a huge
  // number. With a tolerance of 1, 4 against 5 passes and 3 against 5 is off.
  auto off = [&](unsigned a, unsigned e) { return std::abs(int(a) - int(e)) > tolerance; };
  if (off(LICE_GETR(actual), LICE_GETR(expected)) || off(LICE_GETG(actual), LICE_GETG(expected)) ||
      off(LICE_GETB(actual), LICE_GETB(expected)) || off(LICE_GETA(actual), LICE_GETA(expected))) {
    return ::testing::AssertionFailure()
           << "pixel " << describePixel(actual) << " is not " << describePixel(expected);
  }
  return ::testing::AssertionSuccess();
}
