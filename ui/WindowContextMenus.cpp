// The right-click menus of the window's background and of the connected
// controller's caption.
#include "core/Gridlark.h"
#include "ui/InteractiveBackground.h"
#include "ui/Labels.h"

namespace gridlark {

namespace {

// An entry checked while its view flag is on; choosing it switches the flag.
ContextMenuItem viewFlagItem(const char* label, bool on, std::function<void(bool)> set) {
  ContextMenuItem item = makeActionItem(label, true, [on, set = std::move(set)] { set(!on); });
  item.checked = on;
  return item;
}

}  // namespace

std::vector<ContextMenuItem> InteractiveBackground::buildContextMenu() {
  Gridlark* plug = owner;
  return {
      viewFlagItem("Toolbar", owner->isToolbarEnabled(), [plug](bool on) { plug->setToolbarEnabled(on); }),
      viewFlagItem("MIDI triggers", owner->areMidiControlButtonsEnabled(),
                   [plug](bool on) { plug->setMidiControlButtonsEnabled(on); }),
      viewFlagItem("Detail view", owner->isDetailViewEnabled(), [plug](bool on) { plug->setDetailViewEnabled(on); }),
      viewFlagItem("Docked", owner->isDockingEnabled(), [plug](bool on) { plug->setDockingEnabled(on); }),
  };
}

std::vector<ContextMenuItem> ConnectedControllerCaptionLabel::buildContextMenu() {
  Gridlark* plug = owner;
  return {makeActionItem("Generate controller template", true, [plug] { plug->writeExampleControllerTemplate(); })};
}

}  // namespace gridlark
