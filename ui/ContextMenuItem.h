// One entry of a right-click menu, carrying its own action; an entry with
// sub-items is a submenu.
#pragma once

#include <functional>
#include <string>
#include <vector>

class IPopupMenu;

namespace gridlark {

class Gridlark;
class MidiLearnable;

struct ContextMenuItem {
  std::string label;
  std::function<void()> action = [] {};
  bool enabled = true;
  bool checked = false;
  bool separator = false;
  std::vector<ContextMenuItem> subItems;
  // The submenu made for this item while the menu is shown.
  IPopupMenu* popupMenu = nullptr;

  ContextMenuItem() = default;
  // A label that cannot be chosen, shown checked: it marks a current value
  // that lies between two choices.
  explicit ContextMenuItem(std::string text) : label(std::move(text)), enabled(false), checked(true) {}

  static ContextMenuItem makeSeparator() {
    ContextMenuItem item;
    item.separator = true;
    return item;
  }
};

// An entry that runs the action when chosen, greyed unless enabled.
inline ContextMenuItem makeActionItem(std::string label, bool enabled, std::function<void()> action) {
  ContextMenuItem item;
  item.label = std::move(label);
  item.enabled = enabled;
  item.action = std::move(action);
  return item;
}

// "Clear MIDI trigger", enabled while the cell has a key. The getter is asked
// again when the entry is chosen, for the cell shown then.
ContextMenuItem makeClearMidiTriggerItem(Gridlark* owner, std::function<MidiLearnable*()> cellGetter);

}  // namespace gridlark
