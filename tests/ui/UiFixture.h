// The main plug-in built in this process against the simulated REAPER, its
// graphics object used off screen: controls are attached to it, receive the
// mouse through it and draw into its back buffer.
#pragma once

#include <memory>
#include <string>

#include "kit/IGraphicsWin.h"
#include "tests/core/GridTestSupport.h"
#include "ui/ViewModels.h"

namespace gridlark::test {

class UiTest : public GridTest {
 protected:
  // The control surface has run: the plug-in acts on parameter presses.
  void SetUp() override { reaper.runMainThread(); }

  IGraphicsWin& gui() { return *static_cast<IGraphicsWin*>(grid().GetGUI()); }

  template <typename Control>
  Control* attach(Control* control) {
    gui().AttachControl(control);
    return control;
  }

  void press(int x, int y, const IMouseMod& mod = IMouseMod(true, false)) {
    gui().OnMouseDown(x, y, mod);
    gui().OnMouseUp(x, y, mod);
  }

  std::shared_ptr<SlotModel> slotModelFor(int row, int column) {
    auto model = std::make_shared<SlotModel>();
    model->slot = grid().getSlot(row, column);
    model->slot->setModel(model);
    return model;
  }

  std::shared_ptr<SceneModel> sceneModelFor(int index) {
    auto model = std::make_shared<SceneModel>();
    model->scene = grid().getScene(index);
    model->scene->setModel(model);
    return model;
  }

  void drawAll() { gui().Draw(IRect(0, 0, gui().Width(), gui().Height())); }
  // 0xRRGGBB of the back buffer.
  uint32_t pixel(int x, int y);
  // The deliverable's own images, as its entry registers them.
  void loadDeliverableImages();
  // Opens the plug-in window inside a host window, for menus.
  void openWindow();
};

}  // namespace gridlark::test
