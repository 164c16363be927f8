/*
 * Passes a cell's redraw request on to the button that shows it, and tells which cell a model
 * stands for through the common MidiLearnable type.
 */
#include "ui/ViewModels.h"

#include "core/Group.h"
#include "core/Scene.h"
#include "core/Slot.h"
#include "ui/MidiControlButton.h"
#include "ui/TransportButtons.h"

namespace gridlark {

namespace {

// Only a dirty flag changes, so any thread may ask.
void markDirty(IControl* control) {
  if (control) control->SetDirty(false);
}

}  // namespace

void MidiLearnableModel::redrawMidiControlButton() const { markDirty(midiControlButton); }

MidiLearnable* GroupModel::getMidiLearnable() const { return group; }

MidiLearnable* SceneModel::getMidiLearnable() const { return scene; }

void SceneModel::redrawTransportButton() const { markDirty(transportButton); }

void SceneModel::detach() {
  MidiLearnableModel::detach();
  transportButton = nullptr;
}

MidiLearnable* SlotModel::getMidiLearnable() const { return slot; }

void SlotModel::redrawTransportButton() const { markDirty(transportButton); }

// Both levels must clear their pointers: one left set would let a later redraw request touch a
// control that the graphics object has already destroyed.
void SlotModel::detach() {
  MidiLearnableModel::detach();
  transportButton = nullptr;
}

}  // namespace gridlark
