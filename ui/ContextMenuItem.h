// One entry of a right-click menu, carrying its own action; an entry with
// sub-items is a submenu.
#pragma once

#include <functional>
#include <string>
#include <vector>

class IPopupMenu;

namespace gridlark {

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

}  // namespace gridlark
