// The controls that show a grid cell, as the cell knows them: when its state
// changes, the cell asks them to be redrawn. The window's view models
// implement it; a cell that has never been on screen has none.
#pragma once

namespace gridlark {

class CellView {
 public:
  virtual ~CellView() = default;

  // Both only mark a control dirty, so any thread may ask; a view whose
  // controls are gone does nothing.
  virtual void redrawMidiControlButton() const = 0;
  virtual void redrawTransportButton() const = 0;
};

}  // namespace gridlark
