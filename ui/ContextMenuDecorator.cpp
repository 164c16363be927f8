/*
 * Turns a tree of items into a popup menu and runs the action that was picked. Filling the menu
 * records, in each item with sub-items, the popup made for it, and that pointer later leads from
 * the popup the choice was made in back to the matching item list. The tree must therefore stay
 * unchanged until the choice is resolved and the submenus are freed.
 */
#include "ui/ContextMenuDecorator.h"

#include "kit/IGraphics.h"
#include "kit/IPopupMenu.h"

namespace gridlark {

namespace {

// The submenus belong to the items that made them, not to their menus.
void freeSubmenus(std::vector<ContextMenuItem>& items) {
  for (ContextMenuItem& item : items) {
    freeSubmenus(item.subItems);
    delete item.popupMenu;
    item.popupMenu = nullptr;
  }
}

}  // namespace

void ContextMenuDecorator::fillPopupMenu(IPopupMenu& menu, std::vector<ContextMenuItem>& items) {
  for (ContextMenuItem& item : items) {
    if (!item.subItems.empty()) {
      item.popupMenu = new IPopupMenu();
      menu.AddItem(item.label.c_str(), item.popupMenu);
      fillPopupMenu(*item.popupMenu, item.subItems);
    } else if (item.separator) {
      // A separator takes up a position like any entry, which keeps menu indexes equal to
      // positions in the item list.
      menu.AddItem(new IPopupMenuItem("", IPopupMenuItem::kSeparator));
    } else {
      IPopupMenuItem* entry = menu.AddItem(item.label.c_str());
      entry->SetEnabled(item.enabled);
      entry->SetChecked(item.checked);
    }
  }
}

ContextMenuItem* ContextMenuDecorator::findItemOfSubmenu(IPopupMenu* menu, std::vector<ContextMenuItem>& items) {
  for (ContextMenuItem& item : items) {
    // Items without a submenu hold null, so the first test keeps a null menu from matching them.
    if (item.popupMenu && item.popupMenu == menu) return &item;
    if (ContextMenuItem* found = findItemOfSubmenu(menu, item.subItems)) return found;
  }
  return nullptr;
}

void ContextMenuDecorator::onMouseDown(int x, int y, const IMouseMod& mod) {
  if (!mod.R || !menuGraphics) return;
  menuIsOpen = 1;
  const void* subject = menuSubject();
  std::vector<ContextMenuItem> items = buildContextMenu();
  IPopupMenu menu;
  fillPopupMenu(menu, items);
  IPopupMenu* chosenIn = menuGraphics->CreateIPopupMenu(&menu, IRect(x, y, x, y));
  if (chosenIn && menuSubject() == subject) {
    std::vector<ContextMenuItem>* list = &items;
    if (chosenIn != &menu) {
      ContextMenuItem* owner = findItemOfSubmenu(chosenIn, items);
      list = owner ? &owner->subItems : nullptr;
    }
    const int index = chosenIn->GetChosenItemIdx();
    if (list && index >= 0 && index < static_cast<int>(list->size())) {
      // A copy: the action may rebuild what the list lives in.
      const ContextMenuItem chosen = (*list)[static_cast<size_t>(index)];
      chosen.action();
    }
  }
  // Has to come after the lookup, which compares the pointers deleted here.
  freeSubmenus(items);
  menuIsOpen = 0;
}

}  // namespace gridlark
