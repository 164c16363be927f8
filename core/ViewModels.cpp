/*
 * Hands out each model's cell as its MidiLearnable base, a conversion that needs the complete cell
 * classes included here; a detached model gives null.
 */
#include "core/ViewModels.h"

#include "core/Group.h"
#include "core/Scene.h"
#include "core/Slot.h"
#include "kit/IControl.h"

namespace gridlark {

MidiLearnable* GroupModel::getMidiLearnable() const { return group; }
MidiLearnable* SceneModel::getMidiLearnable() const { return scene; }
MidiLearnable* SlotModel::getMidiLearnable() const { return slot; }

void markControlDirty(IControl* control) {
  if (control) control->SetDirty(false);
}

}  // namespace gridlark
