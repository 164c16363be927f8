// The toolbar's mini-map of the whole grid, with the part on screen marked;
// dragging the mark scrolls the grid.
#pragma once

#include "kit/IControl.h"

namespace gridlark {

class Gridlark;

class BirdsView : public IControl {
 public:
  // The grid's height in the toolbar, whatever the number of scenes.
  static constexpr int kHeightBudget = 37;

  BirdsView(Gridlark* owner, int x, int y);

  void OnMouseDown(int x, int y, const IMouseMod& mod) override;
  void OnMouseUp(int x, int y, const IMouseMod& mod) override;
  void OnMouseDrag(int x, int y, int dX, int dY, const IMouseMod& mod) override;
  void OnMouseOver(int x, int y, const IMouseMod& mod) override;
  void OnMouseOut() override;
  bool Draw(IGraphics* graphics) override;

  // Sizes for the grid's current number of scenes. Up to one scene per
  // pixel of the budget, every scene gets the same whole number of pixels;
  // more scenes share the budget, so that the view keeps its place in the
  // toolbar and its columns stay 2 pixels wide.
  static int rowTopFor(int row, int sceneCount);
  static int heightFor(int sceneCount) { return rowTopFor(sceneCount, sceneCount); }
  static int cellWidthFor(int sceneCount);
  // The rows that a drag over so many pixels moves, cut toward zero.
  static int rowsForPixels(int pixels, int sceneCount);

 protected:
  Gridlark* owner;
  // The part on screen, as the last draw painted it.
  IRect visibleArea;
  bool mouseIsOverVisibleArea = false;
  bool dragging = false;
  int dragStartX = 0;
  int dragStartY = 0;
  int dragStartColumn = 0;
  int dragStartRow = 0;
};

}  // namespace gridlark
