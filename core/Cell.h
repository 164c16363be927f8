// The root of everything the user can select in the grid or the detail
// panel: slots, scenes, groups and the three page cells. Holders keep plain
// Cell pointers and dispatch on the kind.
//
// The family has no virtual destructor: a cell is destroyed through its
// concrete type by the code that removes it, so the bases' destructors are
// protected and the concrete classes final.
#pragma once

namespace gridlark {

class Cell {
 public:
  static constexpr int kSlot = 0;
  static constexpr int kScene = 1;
  static constexpr int kGroup = 2;  // including the scene group
  static constexpr int kLocalSettingsPage = 3;
  static constexpr int kPreferencesPage = 4;
  static constexpr int kAboutPage = 5;

  virtual int getType() const = 0;

  // Slots, scenes and groups; the page cells are not grid cells.
  bool isGridCell() const { return getType() <= kGroup; }

 protected:
  Cell() = default;
  ~Cell() = default;
  Cell(const Cell&) = default;
  Cell& operator=(const Cell&) = default;
};

// The cell exists and is of the given kind.
inline bool isCellOfKind(const Cell* cell, int kind) { return cell && cell->getType() == kind; }

}  // namespace gridlark
