/*
 * Scales button text by whichever of width and height has grown less, never below the normal size.
 */
#include "ui/GridCellMetrics.h"

#include <algorithm>
#include <cmath>

namespace gridlark {

namespace {

constexpr double kNormalMainButtonWidth = 53.0;
constexpr double kNormalRowHeight = 24.0;
constexpr double kNormalTextSize = 12.0;

}  // namespace

int gridButtonTextSize(int mainButtonWidth, int rowHeight) {
  const double byWidth = std::max(1.0, mainButtonWidth / kNormalMainButtonWidth) * kNormalTextSize;
  const double byHeight = std::max(1.0, rowHeight / kNormalRowHeight) * kNormalTextSize;
  // A width of 106 gives 24 and a row height of 36 gives 18, so the size is 18.
  return static_cast<int>(std::round(std::min(byWidth, byHeight)));
}

}  // namespace gridlark
