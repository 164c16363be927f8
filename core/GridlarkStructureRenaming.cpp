// Renaming groups, scenes and clips from the text the user typed into the
// cell's field, each as one undo point.
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Scene.h"
#include "core/Slot.h"

namespace gridlark {

void Gridlark::renameGroup(Group* group, const std::string& name) {
  if (!group) return;
  runWithUndo("Rename group", [&] { group->setName(name); });
  refreshGui();
}

void Gridlark::renameScene(Scene* scene, const std::string& name) {
  if (!scene) return;
  runWithUndo("Rename scene", [&] { scene->setName(name); });
  refreshGui();
}

void Gridlark::renameClip(Slot* slot, const std::string& name) {
  if (!slot || !slot->getTake()) return;
  runWithUndo("Rename clip", [&] { slot->setName(name); });
  refreshGui();
}

}  // namespace gridlark
