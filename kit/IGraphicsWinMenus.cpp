// Popup menus built from IPopupMenu. Item ids run depth-first: the items of
// one menu take consecutive ids before any of its submenus is numbered, so
// the chosen id leads back to the (sub)menu and index it stands for.
#include "kit/IGraphicsWin.h"
#include "kit/IPopupMenu.h"
#include "kit/ModalCallScope.h"
#include "kit/WideText.h"

namespace {

// Windows underlines the letter after an '&' and drops the '&': an entry named
// after a track "R&B" would show as "RB". Entries carry no mnemonics, so
// every '&' is doubled and shows as itself.
std::string WithAmpersandsShown(const std::string& text) {
  std::string shown;
  for (char c : text) {
    shown += c;
    if (c == '&') shown += '&';
  }
  return shown;
}

HMENU BuildMenu(IPopupMenu& menu, int& nextId) {
  HMENU hmenu = CreatePopupMenu();
  const int firstId = nextId;
  nextId += menu.GetNItems();
  for (int i = 0; i < menu.GetNItems(); ++i) {
    IPopupMenuItem* item = menu.GetItem(i);
    const WideString text = WideFromUtf8(WithAmpersandsShown(menu.GetDisplayedText(i)));
    if (item->GetIsSeparator()) {
      AppendMenuW(hmenu, MF_SEPARATOR, 0, nullptr);
    } else if (IPopupMenu* submenu = item->GetSubmenu()) {
      AppendMenuW(hmenu, MF_POPUP, reinterpret_cast<UINT_PTR>(BuildMenu(*submenu, nextId)), text.c_str());
    } else {
      UINT flags = MF_STRING;
      if (!item->GetEnabled()) flags |= MF_GRAYED;
      if (item->GetIsTitle()) flags |= MF_DISABLED;
      if (item->GetChecked()) flags |= MF_CHECKED;
      AppendMenuW(hmenu, flags, static_cast<UINT_PTR>(firstId + i), text.c_str());
    }
  }
  return hmenu;
}

// Walks the menus in the order BuildMenu numbered them.
IPopupMenu* FindChosenMenu(IPopupMenu& menu, int id, int& nextId) {
  const int firstId = nextId;
  nextId += menu.GetNItems();
  if (id >= firstId && id < nextId) {
    menu.SetChosenItemIdx(id - firstId);
    return &menu;
  }
  for (int i = 0; i < menu.GetNItems(); ++i) {
    IPopupMenu* submenu = menu.GetItem(i)->GetSubmenu();
    if (!submenu || menu.GetItem(i)->GetIsSeparator()) continue;
    if (IPopupMenu* chosen = FindChosenMenu(*submenu, id, nextId)) return chosen;
  }
  return nullptr;
}

}  // namespace

IPopupMenu* IGraphicsWin::CreateIPopupMenu(IPopupMenu* menu, const IRect& rect) {
  ReleaseMouseCapture();
  if (!menu || !mPlugWnd) return nullptr;
  int nextId = 0;
  HMENU hmenu = BuildMenu(*menu, nextId);
  POINT at{rect.L, rect.B};
  ClientToScreen(mPlugWnd, &at);
  {
    const ModalCallScope open(mOpenModalCalls);
    TrackPopupMenu(hmenu, TPM_LEFTBUTTON, at.x, at.y, 0, mPlugWnd, nullptr);
  }
  IPopupMenu* chosen = nullptr;
  MSG msg;
  if (PeekMessage(&msg, mPlugWnd, WM_COMMAND, WM_COMMAND, PM_NOREMOVE) && HIWORD(msg.wParam) == 0) {
    PeekMessage(&msg, mPlugWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE);
    int walkId = 0;
    chosen = FindChosenMenu(*menu, LOWORD(msg.wParam), walkId);
  }
  DestroyMenu(hmenu);
  InvalidateRect(mPlugWnd, nullptr, FALSE);
  return chosen;
}
