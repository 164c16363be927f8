/*
 * Turns key presses into calls on the owner, or passes them to REAPER. With keyboard control
 * switched off, the key is forwarded before any shortcut is considered. Otherwise the modifiers
 * and the selected cell are read once, and the switch picks the action from them. The result is
 * true for forwarded keys too, since they have been dealt with here.
 */
#include "ui/KeyCatcher.h"

#include "core/Gridlark.h"
#include "platform/win32/win32.h"

namespace gridlark {

namespace {

// The virtual-key codes of letters equal their uppercase ASCII codes.
constexpr int kKeyC = 'C';
constexpr int kKeyF = 'F';
constexpr int kKeyV = 'V';
constexpr int kKeyX = 'X';

struct Modifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;

  static Modifiers now() {
    // GetKeyState sets the high bit of its short while a key is down, which makes the value
    // negative; the toggle state sits in the low bit and does not matter here.
    return Modifiers{GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0};
  }
  bool none() const { return !shift && !control && !alt; }
  bool shiftAndAltOnly() const { return shift && alt && !control; }
};

// An arrow moves the selection, scrolls with Control and changes the number
// of displayed rows or columns with Shift and Alt; with Shift or Alt alone
// it belongs to REAPER.
template <class Scroll, class Resize, class Move>
void arrow(Gridlark* owner, const Modifiers& mods, int step, int key, int keyData, Scroll scroll, Resize resize,
           Move move) {
  // Tested first, so Control scrolls even when Shift and Alt are held as well.
  if (mods.control) {
    scroll(step);
  } else if (mods.shiftAndAltOnly()) {
    resize(step);
  } else if (mods.none()) {
    move(step);
  } else {
    owner->forwardKeyToReaper(key, keyData);
  }
}

}  // namespace

KeyCatcher::KeyCatcher(Gridlark* owner) : IControl(owner, IRect()), owner(owner) {}

bool KeyCatcher::OnKeyDown(int, int, int key, int keyData) {
  if (!owner->isKeyboardControlEnabled()) {
    owner->forwardKeyToReaper(key, keyData);
    return true;
  }
  const Modifiers mods = Modifiers::now();
  Cell* selected = owner->getSelectedCell();
  switch (key) {
    case VK_RETURN:
      if (mods.shift) {
        owner->toggleSelectedCell();
      } else {
        owner->forwardKeyToReaper(key, keyData);
      }
      return true;
    case VK_LEFT:
    case VK_RIGHT:
      // Left gives step -1 and right gives 1: Control with Left calls scrollHorizontally(-1), Left
      // alone calls moveSelection(-1, 0).
      arrow(
          owner, mods, key == VK_LEFT ? -1 : 1, key, keyData, [this](int d) { owner->scrollHorizontally(d); },
          [this](int d) { owner->changeNumDisplayedColumns(d); }, [this](int d) { owner->moveSelection(d, 0); });
      return true;
    case VK_UP:
    case VK_DOWN:
      arrow(
          owner, mods, key == VK_UP ? -1 : 1, key, keyData, [this](int d) { owner->scrollVertically(d); },
          [this](int d) { owner->changeNumDisplayedRows(d); }, [this](int d) { owner->moveSelection(0, d); });
      return true;
    case VK_DELETE:
      owner->clearSelectedSlotAndDeleteItem();
      return true;
    case kKeyC:
    case kKeyX:
    case kKeyV:
      // Shift and Alt are not looked at, so Control+Shift+C copies too. With Control held but no
      // cell selected, the key is used up without any effect.
      if (!mods.control) {
        owner->forwardKeyToReaper(key, keyData);
      } else if (selected && key == kKeyC) {
        owner->copyCellToClipboard(selected);
      } else if (selected && key == kKeyX) {
        owner->cutCellToClipboard(selected);
      } else if (selected) {
        owner->pasteCell(selected);
      }
      return true;
    case kKeyF:
      if (!mods.none()) return false;
      owner->toggleFullScreen();
      return true;
    default:
      owner->forwardKeyToReaper(key, keyData);
      return true;
  }
}

}  // namespace gridlark
