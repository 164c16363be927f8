// The undoable commands that change the grid's shape: inserting and deleting
// a group (column) or a scene (row). The slots that a deletion empties are
// cleared inside the command's own undo point.
#include "core/Gridlark.h"

namespace gridlark {

namespace {

bool isInsertionIndex(int index, int count) { return index >= 0 && index <= count; }
bool isExistingIndex(int index, int count) { return index >= 0 && index < count; }

}  // namespace

void Gridlark::insertGroup(int index) {
  if (!isInsertionIndex(index, getGroupCount())) return;
  runWithUndo("Insert group", [this, index] {
    insertGroupAt(index);
    afterStructureChange();
  });
}

void Gridlark::insertScene(int index) {
  if (!isInsertionIndex(index, getSceneCount())) return;
  runWithUndo("Insert scene", [this, index] {
    insertSceneAt(index);
    afterStructureChange();
  });
}

void Gridlark::deleteGroup(int index) {
  if (!isExistingIndex(index, getGroupCount())) return;
  runWithUndo("Delete group", [this, index] {
    removeGroupAt(index);
    afterStructureChange();
  });
}

void Gridlark::deleteScene(int index) {
  if (!isExistingIndex(index, getSceneCount())) return;
  runWithUndo("Delete scene", [this, index] {
    removeSceneAt(index);
    afterStructureChange();
  });
}

}  // namespace gridlark
