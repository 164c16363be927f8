// A row and column of the grid or of a controller's area, usable as a hash key.
#pragma once

#include <cstddef>
#include <functional>

namespace gridlark {

struct GridPosition {
  int row = 0;
  int column = 0;

  bool operator==(const GridPosition&) const = default;
};

struct GridPositionHash {
  std::size_t operator()(const GridPosition& position) const noexcept {
    return std::hash<int>{}(position.row) * 31u + std::hash<int>{}(position.column);
  }
};

}  // namespace gridlark
