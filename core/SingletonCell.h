// A cell that stands for a page of the detail panel (local settings,
// preferences, about). The main object makes exactly one of each kind.
#pragma once

#include "core/Cell.h"

namespace gridlark {

class SingletonCell final : public Cell {
 public:
  explicit SingletonCell(int kind) : kind(kind) {}
  ~SingletonCell() = default;

  int getType() const override { return kind; }

 private:
  int kind;
};

}  // namespace gridlark
