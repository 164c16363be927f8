// Menus as data, and popup menus answered by script. TrackPopupMenu records
// the whole menu tree as it stands when it is shown, then chooses as a person
// could: only enabled command items, reached through enabled submenu entries.
#include <algorithm>
#include <sstream>

#include "platform/win32/ModalAnswerFailures.h"
#include "platform/win32/ModalLoop.h"
#include "platform/win32/ModalScripts.h"
#include "platform/win32/Win32State.h"

namespace win32sim {

namespace {

// One entry of a menu. An item with a submenu is a popup entry and is never found by id; the text
// is UTF-8, whichever API form supplied it.
struct MenuItem {
  UINT type = MFT_STRING;
  UINT state = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_DEFAULT
  UINT id = 0;
  HMENU submenu = nullptr;
  std::string text;
  // The caller's own value, stored and handed back through MIIM_DATA.
  ULONG_PTR data = 0;
};

// The index in the vector is the item's position, so inserting or erasing shifts the positions
// after it.
struct Menu {
  std::vector<MenuItem> items;
};

// Keyed by handle value and used only under the Guard.
std::map<uintptr_t, Menu>& menus() {
  static auto* all = new std::map<uintptr_t, Menu>;  // outlives the teardown of every module
  return *all;
}

// Null for an unknown or destroyed handle. The pointer survives the creation of other menus, since
// std::map does not move its elements, but not the destruction of this one.
Menu* findMenu(HMENU menu) {
  auto it = menus().find(handleValue(menu));
  return it == menus().end() ? nullptr : &it->second;
}

// Tests and reports in one step: callers write it before locate in an || chain, so a null menu
// sets the last error and is never dereferenced.
bool invalidMenu(const Menu* menu) {
  if (menu) return false;
  setLastErrorValue(ERROR_INVALID_MENU_HANDLE);
  return true;
}

// Names the menu that really holds the item, which after a search by id may be a nested submenu
// and not the menu the caller passed. It is valid only until that menu's items change.
struct ItemRef {
  Menu* menu = nullptr;
  size_t index = 0;
  MenuItem* item() const { return &menu->items[index]; }
};

// By position in this menu, or by command id anywhere in its tree.
bool locate(Menu& menu, UINT item, bool byPosition, ItemRef& ref) {
  if (byPosition) {
    if (item >= menu.items.size()) return false;
    ref = ItemRef{&menu, item};
    return true;
  }
  // Depth first, in display order, so the first of duplicated ids wins. With item 10 followed by a
  // submenu holding item 20, looking for 20 gives the submenu's Menu and index 0.
  for (size_t i = 0; i < menu.items.size(); ++i) {
    MenuItem& entry = menu.items[i];
    // Popup entries and separators have no command id to match and can be reached by position
    // only.
    if (!entry.submenu && !(entry.type & MFT_SEPARATOR) && entry.id == item) {
      ref = ItemRef{&menu, i};
      return true;
    }
    if (entry.submenu) {
      if (Menu* sub = findMenu(entry.submenu); sub && locate(*sub, item, false, ref)) return true;
    }
  }
  return false;
}

bool insertAt(HMENU handle, UINT position, bool byPosition, MenuItem item) {
  Guard guard;
  Menu* menu = findMenu(handle);
  if (invalidMenu(menu)) return false;
  if (byPosition) {
    // Any position past the end appends; the Append functions pass 0xFFFFFFFF for this.
    const size_t at = position >= menu->items.size() ? menu->items.size() : position;
    menu->items.insert(menu->items.begin() + static_cast<ptrdiff_t>(at), std::move(item));
    return true;
  }
  ItemRef ref;
  // An unknown id also appends, to the menu that was named.
  if (!locate(*menu, position, false, ref)) {
    menu->items.push_back(std::move(item));
    return true;
  }
  // Goes in before the found item, in the menu that holds it, which may be a submenu.
  ref.menu->items.insert(ref.menu->items.begin() + static_cast<ptrdiff_t>(ref.index), std::move(item));
  return true;
}

// The text is UTF-8 here.
MenuItem itemFromFlags(UINT flags, UINT_PTR idOrSubmenu, const std::string& text) {
  MenuItem item;
  item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT);
  // A separator keeps its state flags but takes no id, submenu or text.
  if (flags & MF_SEPARATOR) {
    item.type = MFT_SEPARATOR;
    return item;
  }
  // MFT_STRING is 0, so a plain text item ends up with none of these bits.
  item.type = flags & (MF_BITMAP | MF_OWNERDRAW | MF_MENUBARBREAK | MF_MENUBREAK);
  // The same argument is a menu handle or a command id, depending on this flag.
  if (flags & MF_POPUP) {
    item.submenu = reinterpret_cast<HMENU>(idOrSubmenu);
  } else {
    item.id = static_cast<UINT>(idOrSubmenu);
  }
  if (!(flags & (MF_BITMAP | MF_OWNERDRAW))) item.text = text;
  return item;
}

// Only the fields named in fMask change, so the same code fills a new item and updates an existing
// one.
void applyInfo(MenuItem& item, const MENUITEMINFOA& info) {
  if (info.fMask & MIIM_TYPE) {
    item.type = info.fType;
    // For these types dwTypeData is not a string and must not be read as one; the item's old text
    // stays.
    if (!(info.fType & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW)))
      item.text = utf8FromAnsi(info.dwTypeData);
  }
  if (info.fMask & MIIM_FTYPE) item.type = info.fType;
  if (info.fMask & MIIM_STRING) item.text = utf8FromAnsi(info.dwTypeData);
  if (info.fMask & MIIM_STATE) item.state = info.fState;
  if (info.fMask & MIIM_ID) item.id = info.wID;
  // Replaces the handle only; a submenu that was there before is not destroyed.
  if (info.fMask & MIIM_SUBMENU) item.submenu = info.hSubMenu;
  if (info.fMask & MIIM_DATA) item.data = info.dwItemData;
}

// Either flag alone is enough to disable an item.
bool isEnabled(const MenuItem& item) { return !(item.state & (MF_GRAYED | MF_DISABLED)); }
bool isCommand(const MenuItem& item) { return !item.submenu && !(item.type & MFT_SEPARATOR); }

void destroyMenuTree(HMENU handle) {
  auto it = menus().find(handleValue(handle));
  if (it == menus().end()) return;
  // The handles are copied out because erasing the menu frees the items that hold them.
  std::vector<HMENU> submenus;
  for (auto& item : it->second.items) {
    if (item.submenu) submenus.push_back(item.submenu);
  }
  // Erased before its submenus are visited, so a menu that contains itself ends the recursion: the
  // second visit no longer finds it.
  menus().erase(it);
  for (HMENU sub : submenus) destroyMenuTree(sub);
}

// --- popup menus -----------------------------------------------------------

struct Entry {
  Win32MenuItemRecord record;
  bool reachable = false;  // every submenu entry on the way is enabled
  bool enabled = false;
  bool command = false;
};

// Copies the tree in display order, each popup entry followed by its contents. Paths are
// zero-based positions joined by slashes, separators included: "2/0" is the first item of the
// submenu at position 2.
void snapshot(HMENU handle, const std::string& prefix, bool reachable, std::vector<Entry>& out, int depth) {
  Menu* menu = findMenu(handle);
  // The depth limit stops the descent in a menu that contains itself.
  if (!menu || depth > 32) return;
  for (size_t i = 0; i < menu->items.size(); ++i) {
    const MenuItem& item = menu->items[i];
    Entry entry;
    entry.record.path = prefix.empty() ? std::to_string(i) : prefix + "/" + std::to_string(i);
    entry.record.text = item.text;
    entry.record.id = item.id;
    entry.record.separator = (item.type & MFT_SEPARATOR) != 0;
    entry.record.checked = (item.state & MF_CHECKED) != 0;
    entry.record.grayed = !isEnabled(item);
    entry.record.hasSubmenu = item.submenu != nullptr;
    entry.reachable = reachable;
    entry.enabled = isEnabled(item);
    entry.command = isCommand(item);
    out.push_back(entry);
    // Items below a disabled popup entry are still recorded, but marked unreachable, and that mark
    // passes down to everything beneath them.
    if (item.submenu) snapshot(item.submenu, entry.record.path, reachable && entry.enabled, out, depth + 1);
  }
}

// A label matches exactly, as the entry shows it (a doubled '&' shows as one
// '&', a single one underlines the next letter), or once mnemonics and
// accelerator texts (after a tab) are left out of both.
std::string plainLabel(const std::string& text) {
  std::string plain;
  // Stops at the tab, so "&Save\tCtrl+S" gives "Save".
  for (size_t i = 0; i < text.size() && text[i] != '\t'; ++i) {
    if (text[i] == '&') {
      // A pair yields one '&' and skips the second: "R&&D" gives "R&D".
      if (i + 1 < text.size() && text[i + 1] == '&') plain += text[++i];
      continue;
    }
    plain += text[i];
  }
  return plain;
}

// Returns the first match in display order and does not skip a disabled one in favour of a later
// enabled one. By path or text it can also return a popup entry; choose rejects what cannot be
// clicked.
const Entry* pick(const std::vector<Entry>& entries, const MenuScript& script) {
  for (const Entry& entry : entries) {
    switch (script.kind) {
      case MenuScript::Kind::Id:
        if (entry.command && entry.record.id == script.id) return &entry;
        break;
      case MenuScript::Kind::Path:
        if (entry.record.path == script.text) return &entry;
        break;
      case MenuScript::Kind::Text:
        // The middle comparison is needed for labels with a real '&': the script "R&D" matches the
        // entry "R&&D" there, while stripping the script as well would turn it into "RD".
        if (!entry.record.separator &&
            (entry.record.text == script.text || plainLabel(entry.record.text) == script.text ||
             plainLabel(entry.record.text) == plainLabel(script.text))) {
          return &entry;
        }
        break;
      case MenuScript::Kind::Cancel:
        return nullptr;
    }
  }
  return nullptr;
}

std::string describe(const MenuScript& script) {
  switch (script.kind) {
    case MenuScript::Kind::Id:
      return modalanswers::menuScriptById(script.id);
    case MenuScript::Kind::Path:
      return modalanswers::menuScriptByPath(script.text);
    case MenuScript::Kind::Text:
      return modalanswers::menuScriptByText(script.text);
    case MenuScript::Kind::Cancel:
      return "cancel";
  }
  return "";
}

// Takes the menu's script and records what it chose.
void choose(HMENU menu, Win32MenuRecord& record) {
  std::vector<Entry> entries;
  {
    // Held for the copy only. The entries own their strings, so what follows does not depend on
    // the menus staying unchanged.
    Guard guard;
    snapshot(menu, "", true, entries, 0);
  }
  // The items are recorded before any script is looked at, so the record shows the menu even when
  // nothing is chosen.
  for (const Entry& entry : entries) record.items.push_back(entry.record);
  if (leftUnanswered(modalanswers::popupMenu())) return;
  const auto script = takeMenuScript();
  if (!script) {
    reportUnscripted(modalanswers::popupMenu());
  } else if (script->kind == MenuScript::Kind::Cancel) {
    // A cancel counts as answered, with chosen left false.
    record.scripted = true;
  } else {
    const Entry* chosen = pick(entries, *script);
    if (!chosen || !chosen->command || !chosen->enabled || !chosen->reachable) {
      // Here scripted stays false. The second argument tells an entry that was found but could not
      // be clicked from one that did not exist.
      reportModalFailure(modalanswers::menuCannotChoose(describe(*script), chosen != nullptr));
    } else {
      record.scripted = true;
      record.chosen = true;
      record.chosenId = chosen->record.id;
      record.chosenPath = chosen->record.path;
    }
  }
}

}  // namespace

void resetMenus() {
  Guard guard;
  menus().clear();
}

}  // namespace win32sim

using namespace win32sim;

HMENU CreatePopupMenu() {
  Guard guard;
  const uintptr_t value = newHandleValue();
  menus()[value] = Menu{};
  return toHandle<HMENU>(value);
}

// Menu bars and popup menus are stored alike, so either handle works in every function here.
HMENU CreateMenu() { return CreatePopupMenu(); }

// Destroys the submenus as well, so their handles stop being valid too.
BOOL DestroyMenu(HMENU menu) {
  Guard guard;
  if (invalidMenu(findMenu(menu))) return FALSE;
  destroyMenuTree(menu);
  return TRUE;
}

BOOL IsMenu(HMENU menu) {
  Guard guard;
  return findMenu(menu) ? TRUE : FALSE;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, LPCSTR text) {
  // With these flags the text argument is not a string, so it must not be converted.
  const std::string utf8 = (flags & (MF_BITMAP | MF_OWNERDRAW)) ? std::string() : utf8FromAnsi(text);
  return insertAt(menu, 0xFFFFFFFF, true, itemFromFlags(flags, idOrSubmenu, utf8)) ? TRUE : FALSE;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, LPCWSTR text) {
  const std::string utf8 = (flags & (MF_BITMAP | MF_OWNERDRAW)) ? std::string() : utf8FromWide(text);
  return insertAt(menu, 0xFFFFFFFF, true, itemFromFlags(flags, idOrSubmenu, utf8)) ? TRUE : FALSE;
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, LPCSTR text) {
  const std::string utf8 = (flags & (MF_BITMAP | MF_OWNERDRAW)) ? std::string() : utf8FromAnsi(text);
  return insertAt(menu, position, (flags & MF_BYPOSITION) != 0, itemFromFlags(flags, idOrSubmenu, utf8)) ? TRUE : FALSE;
}

BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA info) {
  // A larger structure is accepted; a smaller one would lack fields read below.
  if (!info || info->cbSize < sizeof(MENUITEMINFOA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  MenuItem entry;
  applyInfo(entry, *info);
  return insertAt(menu, item, byPosition != FALSE, std::move(entry)) ? TRUE : FALSE;
}

BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOA info) {
  if (!info || info->cbSize < sizeof(MENUITEMINFOA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Guard guard;
  Menu* found = findMenu(menu);
  ItemRef ref;
  if (invalidMenu(found) || !locate(*found, item, byPosition != FALSE, ref)) return FALSE;
  const MenuItem& entry = *ref.item();
  if (info->fMask & (MIIM_TYPE | MIIM_FTYPE)) info->fType = entry.type;
  if (info->fMask & MIIM_STATE) info->fState = entry.state;
  if (info->fMask & MIIM_ID) info->wID = entry.id;
  if (info->fMask & MIIM_SUBMENU) info->hSubMenu = entry.submenu;
  if (info->fMask & MIIM_DATA) info->dwItemData = entry.data;
  if (info->fMask & (MIIM_TYPE | MIIM_STRING)) {
    if (!info->dwTypeData || info->cch == 0) {
      // With no buffer, cch receives the length without the final NUL, so a caller needs one byte
      // more. It is counted after conversion because the stored UTF-8 can be longer: "é" takes two
      // bytes there and one in code page 1252.
      info->cch = static_cast<UINT>(ansiFromUtf8(entry.text).size());
    } else {
      info->cch = static_cast<UINT>(copyToBuffer(ansiFromUtf8(entry.text), info->dwTypeData, static_cast<int>(info->cch)));
    }
  }
  return TRUE;
}

BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA info) {
  if (!info || info->cbSize < sizeof(MENUITEMINFOA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Guard guard;
  Menu* found = findMenu(menu);
  ItemRef ref;
  if (invalidMenu(found) || !locate(*found, item, byPosition != FALSE, ref)) return FALSE;
  applyInfo(*ref.item(), *info);
  return TRUE;
}

int GetMenuItemCount(HMENU menu) {
  Guard guard;
  Menu* found = findMenu(menu);
  return invalidMenu(found) ? -1 : static_cast<int>(found->items.size());
}

// Popup entries and positions out of range both answer 0xFFFFFFFF, without setting the last error.
UINT GetMenuItemID(HMENU menu, int position) {
  Guard guard;
  Menu* found = findMenu(menu);
  if (!found || position < 0 || static_cast<size_t>(position) >= found->items.size()) return 0xFFFFFFFF;
  const MenuItem& item = found->items[static_cast<size_t>(position)];
  return item.submenu ? 0xFFFFFFFF : item.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
  Guard guard;
  Menu* found = findMenu(menu);
  if (!found || position < 0 || static_cast<size_t>(position) >= found->items.size()) return nullptr;
  return found->items[static_cast<size_t>(position)].submenu;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  Guard guard;
  Menu* found = findMenu(menu);
  ItemRef ref;
  if (!found || !locate(*found, item, (flags & MF_BYPOSITION) != 0, ref)) return 0xFFFFFFFF;
  const MenuItem& entry = *ref.item();
  UINT state = entry.state | (entry.type & MFT_SEPARATOR);
  if (entry.submenu) {
    Menu* sub = findMenu(entry.submenu);
    // The number of items goes above the low byte: a submenu of 3 items gives 0x300, or 0x310 with
    // MF_POPUP. Since locate skips popup entries by id, this form appears only with MF_BYPOSITION.
    state |= MF_POPUP | (static_cast<UINT>(sub ? sub->items.size() : 0) << 8);
  }
  return state;
}

int GetMenuStringA(HMENU menu, UINT item, LPSTR text, int maxCount, UINT flags) {
  Guard guard;
  Menu* found = findMenu(menu);
  ItemRef ref;
  if (!found || !locate(*found, item, (flags & MF_BYPOSITION) != 0, ref)) return 0;
  const std::string ansi = ansiFromUtf8(ref.item()->text);
  // With no buffer the answer is the length in ANSI bytes, without the NUL.
  if (!text || maxCount <= 0) return static_cast<int>(ansi.size());
  return copyToBuffer(ansi, text, maxCount);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
  Guard guard;
  Menu* found = findMenu(menu);
  ItemRef ref;
  if (!found || !locate(*found, item, (check & MF_BYPOSITION) != 0, ref)) return 0xFFFFFFFF;
  MenuItem& entry = *ref.item();
  const DWORD previous = entry.state & MF_CHECKED;
  // MF_UNCHECKED is 0, so the old mark is removed first and then set again only if asked for;
  // other state bits stay.
  entry.state = (entry.state & ~static_cast<UINT>(MF_CHECKED)) | (check & MF_CHECKED);
  return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  Guard guard;
  Menu* found = findMenu(menu);
  ItemRef ref;
  if (!found || !locate(*found, item, (enable & MF_BYPOSITION) != 0, ref)) return -1;
  MenuItem& entry = *ref.item();
  const UINT previous = entry.state & (MF_GRAYED | MF_DISABLED);
  // Both bits are replaced together. MF_ENABLED is 0, so passing it clears them; the result 0
  // means the item was enabled, and -1 that there is no such item.
  entry.state = (entry.state & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return static_cast<BOOL>(previous);
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  Guard guard;
  Menu* found = findMenu(menu);
  ItemRef ref;
  if (invalidMenu(found) || !locate(*found, position, (flags & MF_BYPOSITION) != 0, ref)) return FALSE;
  // Read before the erase, which makes the reference useless.
  HMENU submenu = ref.item()->submenu;
  ref.menu->items.erase(ref.menu->items.begin() + static_cast<ptrdiff_t>(ref.index));
  if (submenu) destroyMenuTree(submenu);
  return TRUE;
}

// Only detaches the item. Unlike DeleteMenu it leaves a submenu alive, so its handle can be used
// again and the caller has to destroy it.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  Guard guard;
  Menu* found = findMenu(menu);
  ItemRef ref;
  if (invalidMenu(found) || !locate(*found, position, (flags & MF_BYPOSITION) != 0, ref)) return FALSE;
  ref.menu->items.erase(ref.menu->items.begin() + static_cast<ptrdiff_t>(ref.index));
  return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

// Without TPM_RETURNCMD the choice arrives as a WM_COMMAND posted to the
// owner, as on Windows; with it, the chosen id is the result (0: none).
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS) {
  if (!IsMenu(menu)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  if (!owner || !IsWindow(owner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  Win32MenuRecord record{owner, x, y, flags, {}, false, 0, "", false};
  {
    // The modal loop covers the owner's preparation and the choice, and has ended by the time the
    // result is recorded and posted.
    ModalLoop loop(owner, "#32768");
    // Sent before the menu is copied, so that items the owner adds, checks or grays in its handler
    // are in the record and count for the choice. It goes out for the top menu only, not for its
    // submenus.
    if (!(flags & TPM_NONOTIFY)) SendMessageA(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    choose(menu, record);
  }
  recordMenu(record);
  if (flags & TPM_RETURNCMD) return record.chosen ? static_cast<BOOL>(record.chosenId) : 0;
  // Posted, so the owner handles the command after this call has returned. Without TPM_RETURNCMD
  // the result is TRUE even when nothing was chosen.
  if (record.chosen) PostMessageA(owner, WM_COMMAND, MAKEWPARAM(record.chosenId, 0), 0);
  return TRUE;
}

