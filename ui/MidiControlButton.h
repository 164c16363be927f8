// The right button of each grid cell: it shows the cell's MIDI trigger and
// starts or cancels MIDI learn for the cell.
#pragma once

#include <memory>
#include <string>

#include "ui/PanelHoverButton.h"
#include "ui/TransportButtonDecorator.h"

namespace gridlark {

struct ColorFamily;
class GroupModel;
class MidiLearnable;
class MidiLearnableModel;

class MidiControlButton : public PanelHoverButton, public TransportButtonDecorator {
 public:
  MidiControlButton(Gridlark* owner, std::shared_ptr<MidiLearnableModel> model, int x, int y);

  void onClick() override;
  void OnMouseWheel(int x, int y, const IMouseMod& mod, int notches) override;
  bool Draw(IGraphics* graphics) override;
  // "L" while the cell waits for MIDI learn, else its key in short.
  std::string getText() override;

  const std::shared_ptr<MidiLearnableModel>& getModel() const { return model; }

 protected:
  MidiLearnable* getCell() const;
  bool isLearnCell() const;
  // Red while learning; darker hovered or while the trigger is held;
  // brighter for a trigger fixed by the controller.
  // Both read the cell under the plug-in lock: MIDI learned on the audio
  // thread changes the key and the learning cell.
  IColor stateColor(const ColorFamily& family);
  std::string keyText();

  std::shared_ptr<MidiLearnableModel> model;
  std::string tooltip;
};

class GroupMidiControlButton : public MidiControlButton {
 public:
  GroupMidiControlButton(Gridlark* owner, std::shared_ptr<GroupModel> model, int x, int y);

  bool Draw(IGraphics* graphics) override;
};

}  // namespace gridlark
