// The left button of each grid cell, with the play, stop or record glyph of
// the cell's state: it launches and stops slots and scenes and stops groups.
#pragma once

#include <memory>
#include <string>

#include "ui/PanelHoverButton.h"
#include "ui/TransportButtonDecorator.h"

typedef struct MediaTrack MediaTrack;

namespace gridlark {

class GroupModel;
class SceneModel;
class Slot;
class SlotModel;

class SlotTransportButton : public PanelHoverButton, public TransportButtonDecorator {
 public:
  SlotTransportButton(Gridlark* owner, std::shared_ptr<SlotModel> model, int x, int y);

  void onClick() override;
  void OnMouseWheel(int x, int y, const IMouseMod& mod, int notches) override;
  bool Draw(IGraphics* graphics) override;
  // The countdown to the start while the slot is about to play.
  std::string getText() override;

  const std::shared_ptr<SlotModel>& getModel() const { return model; }

 private:
  // An empty slot records on its group's track, else on the first armed
  // track, else on one the user chooses; none when there is none.
  MediaTrack* findTrackForRecording(Slot* slot);
  // Under the plug-in lock.
  std::string countdownText(Slot* slot);

  std::shared_ptr<SlotModel> model;
};

class SceneTransportButton : public PanelHoverButton, public TransportButtonDecorator {
 public:
  SceneTransportButton(Gridlark* owner, std::shared_ptr<SceneModel> model, int x, int y);

  void onClick() override;
  void OnMouseWheel(int x, int y, const IMouseMod& mod, int notches) override;
  bool Draw(IGraphics* graphics) override;

  const std::shared_ptr<SceneModel>& getModel() const { return model; }

 private:
  std::shared_ptr<SceneModel> model;
};

class GroupTransportButton : public PanelHoverButton, public TransportButtonDecorator {
 public:
  GroupTransportButton(Gridlark* owner, std::shared_ptr<GroupModel> model, int x, int y);

  void onClick() override;
  bool Draw(IGraphics* graphics) override;

  const std::shared_ptr<GroupModel>& getModel() const { return model; }

 private:
  std::shared_ptr<GroupModel> model;
};

}  // namespace gridlark
