// The grid clipboard: "Copy" keeps a cell for pasting copies of it, "Cut"
// makes the next paste a swap. The clipboard names the cell, not a snapshot
// of it, so a paste takes what the cell holds at that moment.
#include "core/Cell.h"
#include "core/Gridlark.h"

namespace gridlark {

void Gridlark::copyCellToClipboard(Cell* cell) {
  clipboardCell = cell;
  clipboardIsCut = false;
}

void Gridlark::cutCellToClipboard(Cell* cell) {
  clipboardCell = cell;
  clipboardIsCut = true;
}

void Gridlark::pasteCell(Cell* target) {
  Cell* source = clipboardCell;
  if (!source || !target || source->getType() != target->getType()) return;
  if (!clipboardIsCut) {
    copyCell(source, target, poolsMidiOnSplit());
    return;
  }
  // Emptied first: the swap may remove nothing, but nothing is left to paste.
  clipboardCell = nullptr;
  swapCells(source, target);
}

}  // namespace gridlark
