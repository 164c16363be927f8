// Mixed into controls that open a context menu on a right click: the menu is
// built as a tree of items when it opens, shown, and the chosen item's
// action runs, if the control still shows what the menu was opened on.
#pragma once

#include <vector>

#include "kit/IMouseMod.h"
#include "ui/ContextMenuItem.h"

class IControl;
class IGraphics;
class IPopupMenu;

namespace gridlark {

class ContextMenuDecorator {
 public:
  ContextMenuDecorator(IControl* owner, IGraphics* graphics) : menuOwner(owner), menuGraphics(graphics) {}
  virtual ~ContextMenuDecorator() = default;

  virtual std::vector<ContextMenuItem> buildContextMenu() = 0;

  // Every press of the owner comes here; only the right button opens the menu.
  void onMouseDown(int x, int y, const IMouseMod& mod);
  bool isMenuOpen() const { return menuIsOpen != 0; }

  static void fillPopupMenu(IPopupMenu& menu, std::vector<ContextMenuItem>& items);
  // The item whose submenu is the given menu, searched depth first; null for none.
  static ContextMenuItem* findItemOfSubmenu(IPopupMenu* menu, std::vector<ContextMenuItem>& items);

 protected:
  // What the control shows and its menu acts on (a cell), or null. REAPER
  // goes on running the plug-in's main-thread work while a menu is open, and
  // the view may scroll or be rebuilt under it: an entry chosen for one cell
  // then acts on no other.
  virtual const void* menuSubject() const { return nullptr; }

  IControl* menuOwner;
  IGraphics* menuGraphics;
  int menuIsOpen = 0;
};

}  // namespace gridlark
