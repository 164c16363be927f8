// The largest bitmap the library holds (internal to the library).
#pragma once

namespace lice_detail {

// Far beyond any window, and small enough that no row offset overflows an int.
constexpr long long kMaxPixels = 1LL << 28;

inline bool sizeIsHoldable(long long width, long long height) {
  return width > 0 && height > 0 && width * height <= kMaxPixels;
}

}  // namespace lice_detail
