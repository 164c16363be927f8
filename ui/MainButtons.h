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

class GroupModel;
class MidiLearnable;
class SceneModel;
class Slot;
class SlotModel;

// What the main buttons of slots, scenes and groups share, for the view
// model of their kind.
template <class Model>
class CellMainButton : public ActivatablePanelHoverButton, public ContextMenuDecorator {
 public:
  bool isActive() override;
  void OnMouseDown(int x, int y, const IMouseMod& mod) override;
  void OnMouseOut() override;
  // The cell's name, which is also the tooltip.
  std::string getText() override;
  void onClick() override;
  const std::shared_ptr<Model>& getModel() const { return model; }
  // A text entry over the button with the cell's name, for renaming.
  void openRenameEntry();

 protected:
  CellMainButton(Gridlark* owner, std::shared_ptr<Model> model, int x, int y, const IColor& color);

  // The cell shown now; null when there is none.
  MidiLearnable* getCell() const;
  // Whether this press starts dragging the cell.
  virtual bool startsDrag(const IMouseMod& mod) const { return mod.L; }
  virtual std::string getCellText();

  std::shared_ptr<Model> model;

 private:
  const void* menuSubject() const override;

  std::string tooltip;
};

class SlotMainButton : public CellMainButton<SlotModel> {
 public:
  SlotMainButton(Gridlark* owner, std::shared_ptr<SlotModel> model, int x, int y);

  void OnMouseUp(int x, int y, const IMouseMod& mod) override;
  void OnMouseDblClick(int x, int y, const IMouseMod& mod) override;
  void OnMouseWheel(int x, int y, const IMouseMod& mod, int notches) override;
  void OnFileDropped(const char* path) override;
  void OnTextEntered(const char* text) override;
  bool Draw(IGraphics* graphics) override;
  // The item's colour, which also sets the text colour that reads on it.
  IColor getBackgroundColor() override;
  std::vector<ContextMenuItem> buildContextMenu() override;

 private:
  // Either button drags a slot.
  bool startsDrag(const IMouseMod&) const override { return true; }
  void fillWithChosenFile(Slot* slot);
};

class SceneMainButton : public CellMainButton<SceneModel> {
 public:
  SceneMainButton(Gridlark* owner, std::shared_ptr<SceneModel> model, int x, int y);

  void OnMouseUp(int x, int y, const IMouseMod& mod) override;
  void OnMouseDblClick(int x, int y, const IMouseMod& mod) override;
  void OnMouseWheel(int x, int y, const IMouseMod& mod, int notches) override;
  void OnTextEntered(const char* text) override;
  bool Draw(IGraphics* graphics) override;
  std::vector<ContextMenuItem> buildContextMenu() override;
};

class GroupMainButton : public CellMainButton<GroupModel> {
 public:
  GroupMainButton(Gridlark* owner, std::shared_ptr<GroupModel> model, int x, int y);

  void OnMouseUp(int x, int y, const IMouseMod& mod) override;
  void OnMouseDblClick(int x, int y, const IMouseMod& mod) override;
  void OnTextEntered(const char* text) override;
  bool Draw(IGraphics* graphics) override;
  std::vector<ContextMenuItem> buildContextMenu() override;

 private:
  // The scene group stands for no column and is never dragged.
  bool startsDrag(const IMouseMod& mod) const override;
  // "Scenes" for the scene group.
  std::string getCellText() override;
};

}  // namespace gridlark
