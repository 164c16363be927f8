// The view models that connect one displayed grid position to the cell shown
// there. The position's buttons hold the model and find their cell through it
// at each use; the cell holds the model and reaches the buttons that show it
// through it, to have them redrawn. The control pointers are plain (the
// graphics object owns the controls) and null while the model is detached.
#pragma once

#include "core/CellView.h"

namespace gridlark {

class MidiLearnable;
class Group;
class Scene;
class Slot;
class MidiControlButton;
class SceneTransportButton;
class SlotTransportButton;

class MidiLearnableModel : public CellView {
 public:
  virtual MidiLearnable* getMidiLearnable() const = 0;

  // Marks the position's MIDI control button dirty; nothing while detached.
  void redrawMidiControlButton() const override;
  // A group's model holds no transport button.
  void redrawTransportButton() const override {}
  // The model stops pointing at its controls; the cell keeps its model.
  virtual void detach() { midiControlButton = nullptr; }

  MidiControlButton* midiControlButton = nullptr;
};

class GroupModel : public MidiLearnableModel {
 public:
  MidiLearnable* getMidiLearnable() const override;

  Group* group = nullptr;
};

class SceneModel : public MidiLearnableModel {
 public:
  MidiLearnable* getMidiLearnable() const override;
  void redrawTransportButton() const override;
  void detach() override;

  Scene* scene = nullptr;
  SceneTransportButton* transportButton = nullptr;
};

class SlotModel : public MidiLearnableModel {
 public:
  MidiLearnable* getMidiLearnable() const override;
  void redrawTransportButton() const override;
  void detach() override;

  Slot* slot = nullptr;
  SlotTransportButton* transportButton = nullptr;
};

}  // namespace gridlark
