// The view models that connect one displayed grid position to the cell shown
// there. A cell reaches the buttons that show it through its model, to have
// them redrawn; the control pointers are plain (the GUI owns the controls)
// and null while the model is detached.
#pragma once

class IControl;

namespace gridlark {

class MidiLearnable;
class Group;
class Scene;
class Slot;

class MidiLearnableModel {
 public:
  virtual ~MidiLearnableModel() = default;
  virtual MidiLearnable* getMidiLearnable() const = 0;

  IControl* midiControlButton = nullptr;
};

class GroupModel : public MidiLearnableModel {
 public:
  MidiLearnable* getMidiLearnable() const override;

  Group* group = nullptr;
};

class SceneModel : public MidiLearnableModel {
 public:
  MidiLearnable* getMidiLearnable() const override;

  Scene* scene = nullptr;
  IControl* transportButton = nullptr;
};

class SlotModel : public MidiLearnableModel {
 public:
  MidiLearnable* getMidiLearnable() const override;

  Slot* slot = nullptr;
  IControl* transportButton = nullptr;
};

// Marks the control dirty without pushing its value to the plug-in; nothing
// for null.
void markControlDirty(IControl* control);

}  // namespace gridlark
