// The window and its control set: the GUI object with its key catcher, and
// the controls, built in code at the current mode's size, in an order that
// puts the background under everything else, and rebuilt whole whenever a
// view setting changes.
#include <algorithm>
#include <memory>
#include <vector>

#include "core/Group.h"
#include "core/Gridlark.h"
#include "core/Scene.h"
#include "core/Slot.h"
#include "kit/IGraphicsWin.h"
#include "platform/reaper/ReaperApi.h"
#include "ui/BirdsView.h"
#include "ui/InteractiveBackground.h"
#include "ui/KeyCatcher.h"
#include "ui/Labels.h"
#include "ui/LinkButtons.h"
#include "ui/MainButtons.h"
#include "ui/MidiControlButton.h"
#include "ui/ToggleButton.h"
#include "ui/ToolbarBitmapButtons.h"
#include "ui/TransportButtons.h"
#include "ui/ViewModels.h"

namespace gridlark {

namespace {

// The right-hand toolbar buttons sit against the width of eight columns at least.
constexpr int kMinimumToolbarWidth = 982;
constexpr int kToolbarTop = 2;
constexpr int kOldControlsLifetimeSeconds = 10;

// Old controls may still be on the call stack (a count button rebuilds the
// window from its own click), so they outlive the rebuild by a while. A
// delayed main-thread task would hold up the tasks queued behind it until it
// is due, so the next rebuild deletes them instead, or the instance's end.
// While a menu, box or dialog of the window is open, the control that opened
// it stays on the stack for as long as the user takes, and REAPER's timers
// (rebuilds among the tasks they run) go on: nothing retired goes then.
std::shared_ptr<std::vector<IControl*>> ownControls(std::vector<IControl*> controls) {
  return std::shared_ptr<std::vector<IControl*>>(new std::vector<IControl*>(std::move(controls)),
                                                 [](std::vector<IControl*>* list) {
                                                   for (IControl* control : *list) delete control;
                                                   delete list;
                                                 });
}

void retireControls(std::vector<Gridlark::RetiredControls>& retired, std::vector<IControl*> controls,
                    bool modalCallOpen) {
  const int64_t now = currentWholeSecond();
  if (!modalCallOpen) {
    std::erase_if(retired, [now](const Gridlark::RetiredControls& entry) { return entry.deletableFrom <= now; });
  }
  if (!controls.empty()) retired.push_back({now + kOldControlsLifetimeSeconds, ownControls(std::move(controls))});
}

}  // namespace

void Gridlark::createGraphics() {
  auto* graphics = new IGraphicsWin(this, getGuiWidth(), getGuiHeight(), kGuiFramesPerSecond);
  graphics->SetHInstance(getModuleHandle());
  graphics->HandleMouseOver(true);
  graphics->EnableTooltips(true);
  graphics->AttachKeyCatcher(new KeyCatcher(this));
  AttachGraphics(graphics);
}

void Gridlark::buildGui() {
  IGraphics* graphics = GetGUI();
  // A resize empties the list before it builds; a set that is already there
  // (the grid's first rebuild during construction made it) stays alone.
  if (!graphics || graphics->NControls() > 0) return;
  graphics->AttachControl(new InteractiveBackground(this, IRect(0, 0, getGuiWidth(), getGuiHeight())));
  if (toolbarIsEnabled) layoutToolbar(kToolbarTop);
  layoutGrid(getGridTop());
  if (detailViewIsEnabled) layoutDetailPanel(getDetailPanelTop());
  runInMainThread([this] {
    if (GetGUI()) GetGUI()->SetAllControlsDirty();
  });
}

void Gridlark::layoutToolbar(int top) {
  IGraphics* graphics = GetGUI();
  const int width = std::max(getGuiWidth(), kMinimumToolbarWidth);
  graphics->AttachControl(new IncreaseButton(this, 20, top + 18, true, [this] { changeNumDisplayedColumns(-1); }));
  graphics->AttachControl(new IncreaseButton(this, 46, top + 18, false, [this] { changeNumDisplayedColumns(1); }));
  graphics->AttachControl(new IncreaseButton(this, 33, top + 7, true, [this] { changeNumDisplayedRows(-1); }));
  graphics->AttachControl(new IncreaseButton(this, 33, top + 29, false, [this] { changeNumDisplayedRows(1); }));
  graphics->AttachControl(new WriteModeButton(this, 80, top + 6));
  graphics->AttachControl(new LocalSettingsButton(this, 160, top + 17));
  graphics->AttachControl(new PreferencesButton(this, 230, top + 17));
  const int scenes = getSceneCount();
  if (getDisplayedRowCount() < scenes || getDisplayedColumnCount() < getGroupCount()) {
    const int viewHeight = BirdsView::heightFor(scenes);
    graphics->AttachControl(new BirdsView(this, 335, top + 7 + (BirdsView::kHeightBudget - viewHeight) / 2));
  }
  auto* label = new MessageLabel(this, IRect(360, top + 6, 730, top + 44));
  graphics->AttachControl(label);
  messageLabel = label;
  graphics->AttachControl(new TempoDetectionModeButton(this, width - 237, top + 10));
  graphics->AttachControl(new EditModeButton(this, width - 197, top + 10));
  graphics->AttachControl(new FullScreenButton(this, width - 157, top + 10));
  graphics->AttachControl(new AboutButton(this, width - 105, top + 14));
}

void Gridlark::layoutGrid(int top) {
  IGraphics* graphics = GetGUI();
  const int columns = std::min(getDisplayedColumnCount(), getGroupCount());
  const int rows = std::min(getDisplayedRowCount(), getSceneCount());
  const int pitch = getColumnPitch();
  const int rowHeight = getRowHeight();
  const int sceneColumnX = 8 + getDisplayedColumnCount() * pitch;

  // The transport button starts the strip; each next button starts at the
  // right edge of the one before.
  auto attachStrip = [&](IControl* transport, IControl* main, MidiControlButton* midi) {
    graphics->AttachControl(transport);
    graphics->AttachControl(main);
    midi->isVisible = [this] { return midiControlButtonsAreEnabled; };
    midi->Hide(!midiControlButtonsAreEnabled);
    graphics->AttachControl(midi);
  };
  auto mainX = [&](int x) { return x + getTransportButtonWidth(); };
  auto midiX = [&](int x) { return mainX(x) + getMainButtonWidth(); };

  auto attachGroupStrip = [&](Group* group, int x) {
    auto model = std::make_shared<GroupModel>();
    model->group = group;
    if (group) group->setModel(model);
    auto* midi = new GroupMidiControlButton(this, model, midiX(x), top + 2);
    model->midiControlButton = midi;
    attachStrip(new GroupTransportButton(this, model, x, top + 2), new GroupMainButton(this, model, mainX(x), top + 2),
                midi);
    return model;
  };

  groupModels.clear();
  for (int i = 0; i < columns; ++i) {
    groupModels.push_back(attachGroupStrip(getGroup(i + leftmostColumn), 4 + i * pitch));
  }
  attachGroupStrip(sceneGroup, sceneColumnX);

  slotModels.clear();
  sceneModels.clear();
  for (int j = 0; j < rows; ++j) {
    const int y = top + 2 + rowHeight + 2 + j * (rowHeight + 2);
    std::vector<std::shared_ptr<SlotModel>>& row = slotModels.emplace_back();
    for (int i = 0; i < columns; ++i) {
      const int x = 4 + i * pitch;
      auto model = std::make_shared<SlotModel>();
      model->slot = getSlot(j + upmostRow, i + leftmostColumn);
      if (model->slot) model->slot->setModel(model);
      auto* transport = new SlotTransportButton(this, model, x, y);
      auto* midi = new MidiControlButton(this, model, midiX(x), y);
      model->transportButton = transport;
      model->midiControlButton = midi;
      attachStrip(transport, new SlotMainButton(this, model, mainX(x), y), midi);
      row.push_back(model);
    }
    auto model = std::make_shared<SceneModel>();
    model->scene = getScene(j + upmostRow);
    if (model->scene) model->scene->setModel(model);
    auto* transport = new SceneTransportButton(this, model, sceneColumnX, y);
    auto* midi = new MidiControlButton(this, model, midiX(sceneColumnX), y);
    model->transportButton = transport;
    model->midiControlButton = midi;
    attachStrip(transport, new SceneMainButton(this, model, mainX(sceneColumnX), y), midi);
    sceneModels.push_back(model);
  }
}

void Gridlark::rebuildViewLayout() {
  IGraphics* graphics = GetGUI();
  if (!graphics) return;
  leftmostColumn = 0;
  upmostRow = 0;
  detachViewModels();
  messageLabel = nullptr;
  // The resize hands the old controls back and builds the new set.
  std::vector<IControl*> old = graphics->Resize(getGuiWidth(), getGuiHeight(), false);
  retireControls(retiredControls, std::move(old), graphics->IsModalCallOpen());
}

void Gridlark::rebuildGui() {
  const int mode = takeWindowOutForRebuild();
  rebuildViewLayout();
  putWindowBackAfterRebuild(mode);
}

void Gridlark::bindViewModels() {
  for (int i = 0; i < static_cast<int>(groupModels.size()) && i + leftmostColumn < getGroupCount(); ++i) {
    Group* group = getGroup(i + leftmostColumn);
    groupModels[i]->group = group;
    group->setModel(groupModels[i]);
  }
  for (int j = 0; j < static_cast<int>(sceneModels.size()) && j + upmostRow < getSceneCount(); ++j) {
    Scene* scene = getScene(j + upmostRow);
    sceneModels[j]->scene = scene;
    scene->setModel(sceneModels[j]);
  }
  for (int j = 0; j < static_cast<int>(slotModels.size()) && j + upmostRow < getSceneCount(); ++j) {
    std::vector<std::shared_ptr<SlotModel>>& row = slotModels[j];
    for (int i = 0; i < static_cast<int>(row.size()) && i + leftmostColumn < getGroupCount(); ++i) {
      Slot* slot = getSlot(j + upmostRow, i + leftmostColumn);
      row[i]->slot = slot;
      slot->setModel(row[i]);
    }
  }
  runInMainThread([this] {
    if (GetGUI()) GetGUI()->SetAllControlsDirty();
  });
}

void Gridlark::redrawMidiControlButtonsIfHeldChanged() {
  if (!midiTriggerHeldChanged.exchange(false, std::memory_order_relaxed)) return;
  for (const auto& model : groupModels) model->redrawMidiControlButton();
  for (const auto& model : sceneModels) model->redrawMidiControlButton();
  for (const auto& row : slotModels) {
    for (const auto& model : row) model->redrawMidiControlButton();
  }
  // The scene column's stop strip is no listed group.
  if (sceneGroup && sceneGroup->getModel()) sceneGroup->getModel()->redrawMidiControlButton();
}

void Gridlark::setToolbarEnabled(bool enabled) {
  toolbarIsEnabled = enabled;
  rebuildGui();
}

void Gridlark::setDetailViewEnabled(bool enabled) {
  detailViewIsEnabled = enabled;
  rebuildGui();
}

void Gridlark::setMidiControlButtonsEnabled(bool enabled) {
  midiControlButtonsAreEnabled = enabled;
  rebuildGui();
}

}  // namespace gridlark
