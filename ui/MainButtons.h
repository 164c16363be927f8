// The middle button of each grid cell: it shows the cell's name, selects the
// cell when clicked, is the start and end of drag and drop between cells,
// and opens the cell's context menu. It finds its cell through its view
// model at each use.
#pragma once

#include <memory>
#include <string>

#include "ui/ActivatablePanelHoverButton.h"
#include "ui/ContextMenuDecorator.h"

namespace gridlark {

class Cell;
class GroupModel;
class MidiLearnable;
class SceneModel;
class Slot;
class SlotModel;

class SlotMainButton : public ActivatablePanelHoverButton, public ContextMenuDecorator {
 public:
  SlotMainButton(Gridlark* owner, std::shared_ptr<SlotModel> model, int x, int y);

  bool isActive() override;
  void OnMouseDown(int x, int y, const IMouseMod& mod) override;
  void OnMouseUp(int x, int y, const IMouseMod& mod) override;
  void OnMouseDblClick(int x, int y, const IMouseMod& mod) override;
  void OnMouseWheel(int x, int y, const IMouseMod& mod, int notches) override;
  void OnFileDropped(const char* path) override;
  void OnTextEntered(const char* text) override;
  void OnMouseOut() override;
  bool Draw(IGraphics* graphics) override;
  // The item's colour, which also sets the text colour that reads on it.
  IColor getBackgroundColor() override;
  std::string getText() override;
  void onClick() override;
  std::vector<ContextMenuItem> buildContextMenu() override;
  const std::shared_ptr<SlotModel>& getModel() const { return model; }
  // A text entry over the button with the clip's name, for "Rename...".
  void openRenameEntry();

 private:
  void fillWithChosenFile(Slot* slot);

  const void* menuSubject() const override;

  std::shared_ptr<SlotModel> model;
  std::string tooltip;
};

class SceneMainButton : public ActivatablePanelHoverButton, public ContextMenuDecorator {
 public:
  SceneMainButton(Gridlark* owner, std::shared_ptr<SceneModel> model, int x, int y);

  bool isActive() override;
  void OnMouseDown(int x, int y, const IMouseMod& mod) override;
  void OnMouseUp(int x, int y, const IMouseMod& mod) override;
  void OnMouseDblClick(int x, int y, const IMouseMod& mod) override;
  void OnMouseWheel(int x, int y, const IMouseMod& mod, int notches) override;
  void OnTextEntered(const char* text) override;
  void OnMouseOut() override;
  bool Draw(IGraphics* graphics) override;
  std::string getText() override;
  void onClick() override;
  std::vector<ContextMenuItem> buildContextMenu() override;
  const std::shared_ptr<SceneModel>& getModel() const { return model; }

 private:
  const void* menuSubject() const override;

  std::shared_ptr<SceneModel> model;
  std::string tooltip;
};

class GroupMainButton : public ActivatablePanelHoverButton, public ContextMenuDecorator {
 public:
  GroupMainButton(Gridlark* owner, std::shared_ptr<GroupModel> model, int x, int y);

  bool isActive() override;
  void OnMouseDown(int x, int y, const IMouseMod& mod) override;
  void OnMouseUp(int x, int y, const IMouseMod& mod) override;
  void OnMouseDblClick(int x, int y, const IMouseMod& mod) override;
  void OnTextEntered(const char* text) override;
  void OnMouseOut() override;
  bool Draw(IGraphics* graphics) override;
  // "Scenes" for the scene group.
  std::string getText() override;
  void onClick() override;
  std::vector<ContextMenuItem> buildContextMenu() override;
  const std::shared_ptr<GroupModel>& getModel() const { return model; }
  void openRenameEntry();

 private:
  const void* menuSubject() const override;

  std::shared_ptr<GroupModel> model;
  std::string tooltip;
};

}  // namespace gridlark
