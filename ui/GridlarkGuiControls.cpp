// The main object's side of the GUI controls: window colours by mode, the
// slot item colour, detaching the view models, and the little state the
// controls change.

#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/MainThreadTask.h"
#include "core/Scene.h"
#include "core/Slot.h"
#include "kit/IControl.h"
#include "kit/IText.h"
#include "platform/reaper/ReaperApi.h"
#include "ui/ItemColor.h"
#include "ui/Labels.h"
#include "ui/Palette.h"
#include "ui/ViewModels.h"
#include "ui/WindowColors.h"
#include "ui/WindowMode.h"

namespace gridlark {

namespace {

template <typename Model>
void detachAll(std::vector<std::shared_ptr<Model>>& models) {
  for (const std::shared_ptr<Model>& model : models) {
    if (model) model->detach();
  }
  models.clear();
}

}  // namespace

// By the host the window is in: a floating window whose dock was refused is
// painted as a floating one, whatever the docking setting says.
WindowColors Gridlark::getWindowColors() {
  const int mode = getWindowMode();
  const bool docked = mode == window_mode::kDockedWindow;
  const bool fullScreen = mode == window_mode::kFullScreenWindow;
  // The theme only matters outside the floating window.
  const IColor theme = docked || fullScreen ? readThemeColor() : COLOR_BLACK;
  return windowColorsFor(docked, fullScreen, theme);
}

IColor Gridlark::getSlotItemColor(Slot* slot, IText& text) {
  MediaItem* item = slot ? slot->getItem() : nullptr;
  if (!item || slot->isRecording()) return DARK_GRAY;
  return itemColorFromNative(GetDisplayedMediaItemColor(item), text.mColor);
}

void Gridlark::detachViewModels() {
  for (std::vector<std::shared_ptr<SlotModel>>& row : slotModels) detachAll(row);
  slotModels.clear();
  detachAll(sceneModels);
  detachAll(groupModels);
}

// The GUI's rebuild binds the models again; until then a model must not
// show a cell that is gone. This runs for every cell a grid change removes,
// so it walks the lists in place: nothing here changes them.
void Gridlark::detachViewModelsFrom(Cell* cell) {
  for (const auto& row : slotModels) {
    for (const auto& model : row) {
      if (model && model->slot == cell) model->slot = nullptr;
    }
  }
  for (const auto& model : sceneModels) {
    if (model && model->scene == cell) model->scene = nullptr;
  }
  for (const auto& model : groupModels) {
    if (model && model->group == cell) model->group = nullptr;
  }
}

void Gridlark::changeLocalSettingsPage(int delta) {
  localSettingsPage += delta;
  refreshGui();
}

void Gridlark::changeSlotSettingsPage(int delta) {
  slotSettingsPage += delta;
  refreshGui();
}

void Gridlark::setStatusMessage(const std::string& text) {
  statusMessage = text;
  // REAPER's clock: a wall clock set back would keep the message up.
  statusMessageTime = static_cast<int>(currentWholeSecond());
  if (messageLabel) messageLabel->SetDirty(false);
}

void Gridlark::clearStatusMessage() { setStatusMessage(""); }

int Gridlark::secondsSinceStatusMessage() const { return static_cast<int>(currentWholeSecond()) - statusMessageTime; }

void Gridlark::logToConsole(const std::string& text) { ShowConsoleMsg((text + "\n").c_str()); }

}  // namespace gridlark
