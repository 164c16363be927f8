/*
 * Answers for one row of the grid: its key and name, whether a slot in it holds a clip, and the
 * exchange of its state with another row, while the index stays with the place.
 */
#include "core/Scene.h"

#include <utility>

#include "core/CellView.h"
#include "core/Gridlark.h"
#include "core/Slot.h"

namespace gridlark {

Scene::Scene(Gridlark& owner, int index) : MidiTogglable(owner), index(index) {}

Scene::~Scene() = default;

MidiKey Scene::getMidiKey() const {
  if (!getOwner().areTriggersFixed()) return getLearnedMidiKey();
  return getOwner().getFixedSceneMidiKey(index);
}

std::string Scene::getDefaultName() const { return "Scene " + std::to_string(index + 1); }

std::string Scene::getDisplayName() {
  const std::string defaultName = getDefaultName();
  if (name.empty()) return defaultName;
  if (name == defaultName) {
    name.clear();
    return defaultName;
  }
  return name;
}

bool Scene::hasFilledSlot() {
  Gridlark& owner = getOwner();
  for (int column = 0; column < owner.getGroupCount(); ++column) {
    Slot* slot = owner.getSlot(index, column);
    if (slot && slot->isFilled()) return true;
  }
  return false;
}

void Scene::copySettingsTo(Scene& target) {
  copyMidiToggleModeTo(target);
  // Stores the shown name: an unnamed first scene gives its target the custom name "Scene 1".
  target.name = getDisplayName();
}

void Scene::swapWith(Scene& other) {
  MidiTogglable::swapWith(other);
  std::swap(triggered, other.triggered);
  // The slots of the rows change places too: each row's identity goes along.
  std::swap(identity, other.identity);
  // Kept before the other's name is overwritten. With rows 0 and 1 unnamed, row 0 then holds
  // "Scene 2" and row 1 "Scene 1"; swapping back brings the defaults again.
  const std::string othersName = other.getDisplayName();
  other.name = getDisplayName();
  name = othersName;
}

void Scene::redrawControl() const {
  if (getModel()) getModel()->redrawTransportButton();
}

}  // namespace gridlark
