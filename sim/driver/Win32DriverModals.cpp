// Modal menus, message boxes and the common dialogs, answered by hooks on the
// thread that owns the windows: a CBT hook sees the menu and dialog windows
// appear; a menu is answered inside its own loop, from the message filter
// hook when the loop handles a message, or when it tells its owner it is
// idle, so a menu that no input follows (one a drop opened) is answered too.
// A menu is read from the real menu and answered with the keys a person
// would press.
#include "sim/driver/Driver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "platform/win32/ModalAnswerFailures.h"
#include "sim/driver/Win32DriverHooks.h"

namespace sim::win32driver {

namespace {

// Not in every SDK's headers: asks a popup menu window for its menu.
constexpr UINT kMenuGetHandle = 0x01E1;
// The dialog template ids of the message box's text and the file dialog's
// file name box.
constexpr int kMessageBoxTextId = 0xFFFF;
constexpr int kFileNameComboId = 0x047C;
constexpr int kFileNameEditId = 0x0480;
constexpr int kColorRedId = 0x02C2;

struct MenuScript {
  enum Kind { kById, kByPath, kByText, kCancel } kind;
  UINT id = 0;
  std::string text;  // path or text
};

struct FileScript {
  bool cancel;
  std::string path;
};

struct ColorScript {
  bool cancel;
  COLORREF color;
};

struct Modals {
  std::deque<MenuScript> menus;
  std::deque<int> boxes;
  std::deque<FileScript> files;
  std::deque<ColorScript> colors;
  std::deque<double> waits;
  int unanswered = 0;  // modal calls the driver leaves to the watch of their loop
  Win32ModalWaitHandler waitHandler = nullptr;
  std::vector<Win32MenuRecord> menuRecords;
  std::vector<Win32MessageBoxRecord> boxRecords;
  std::vector<Win32FileDialogRecord> fileRecords;
  std::vector<Win32ColorDialogRecord> colorRecords;
  Win32ModalFailureHandler failureHandler = nullptr;
  HHOOK cbt = nullptr;
  HHOOK messageFilter = nullptr;
  HHOOK sentMessages = nullptr;
  std::vector<int> liftedModifiers;  // held by the click that opened the open menu
  HWND newMenuWindow = nullptr;  // the top popup of a menu not yet answered
  HWND openMenuWindow = nullptr;
  std::vector<HWND> answeredDialogs;  // a dialog is activated again when a box it opened closes
};

Modals& modals() {
  static Modals instance;
  return instance;
}

int modalCalls = 0;

// What the plug-in asked of the file dialog now opening: the folder to start
// in, whether it saves, and what a chosen path must be.
struct AskedFileDialog {
  std::string initialDir;
  bool save = false;
  DWORD flags = 0;
  std::string defaultExtension;
};
AskedFileDialog asked;

void keepAsked(const OPENFILENAMEW* dialog, bool save) {
  asked.initialDir = dialog && dialog->lpstrInitialDir ? utf8(dialog->lpstrInitialDir) : "";
  asked.save = save;
  asked.flags = dialog ? dialog->Flags : 0;
  asked.defaultExtension = dialog && dialog->lpstrDefExt ? utf8(dialog->lpstrDefExt) : "";
}

DWORD attributesOf(const std::string& path) { return GetFileAttributesW(wide(path).c_str()); }

// Why a person could not pick this path in the dialog ("" if they could):
// the dialog would refuse it with a box of its own and stay open.
std::string whyRefused(const std::string& dialog, std::string path) {
  const size_t name = path.find_last_of("/\\");
  const size_t nameStart = name == std::string::npos ? 0 : name + 1;
  if (!asked.defaultExtension.empty() && path.find('.', nameStart) == std::string::npos) {
    path += "." + asked.defaultExtension;
  }
  const DWORD file = attributesOf(path);
  if ((asked.flags & OFN_FILEMUSTEXIST) && (file == INVALID_FILE_ATTRIBUTES || (file & FILE_ATTRIBUTE_DIRECTORY))) {
    return modalanswers::fileMustExist(dialog, path);
  }
  const DWORD folder = nameStart > 0 ? attributesOf(path.substr(0, nameStart - 1)) : FILE_ATTRIBUTE_DIRECTORY;
  if ((asked.flags & OFN_PATHMUSTEXIST) && (folder == INVALID_FILE_ATTRIBUTES || !(folder & FILE_ATTRIBUTE_DIRECTORY))) {
    return modalanswers::folderMustExist(dialog, path);
  }
  return "";
}

std::string windowText(HWND window) {
  wchar_t text[4096] = L"";
  GetWindowTextW(window, text, 4096);
  return utf8(text);
}

// A menu entry as the user reads it: "&&" shows as "&", a single "&" only
// underlines the next letter.
std::string shownLabel(const std::string& text) {
  std::string shown;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

std::string className(HWND window) {
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

// Depth first, with paths as the headless window system writes them.
void readMenu(HMENU menu, const std::string& prefix, std::vector<Win32MenuItemRecord>& items) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    wchar_t text[1024] = L"";
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = 1024;
    GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
    Win32MenuItemRecord item;
    item.path = prefix + std::to_string(i);
    item.separator = (info.fType & MFT_SEPARATOR) != 0;
    item.text = item.separator ? "" : utf8(text);
    item.id = info.wID;
    item.checked = (info.fState & MFS_CHECKED) != 0;
    item.grayed = (info.fState & MFS_DISABLED) != 0;
    item.hasSubmenu = info.hSubMenu != nullptr;
    items.push_back(item);
    if (info.hSubMenu) readMenu(info.hSubMenu, item.path + "/", items);
  }
}

const Win32MenuItemRecord* chosenItem(const MenuScript& script, const std::vector<Win32MenuItemRecord>& items) {
  for (const Win32MenuItemRecord& item : items) {
    if (item.separator) continue;
    if ((script.kind == MenuScript::kById && !item.hasSubmenu && item.id == script.id) ||
        (script.kind == MenuScript::kByPath && item.path == script.text) ||
        (script.kind == MenuScript::kByText && (item.text == script.text || shownLabel(item.text) == script.text))) {
      return &item;
    }
  }
  return nullptr;
}

const Win32MenuItemRecord* itemAt(const std::vector<Win32MenuItemRecord>& items, const std::string& path) {
  for (const Win32MenuItemRecord& item : items) {
    if (item.path == path) return &item;
  }
  return nullptr;
}

void pressKey(HWND window, WPARAM key) {
  PostMessageA(window, WM_KEYDOWN, key, 1);
  PostMessageA(window, WM_KEYUP, key, 0xC0000001);
}

// Down from no selection to the item (separators are skipped), right into a
// submenu, which opens with its first item selected; Enter on the last.
void pressKeysFor(HWND menuWindow, const std::vector<Win32MenuItemRecord>& items, const std::string& path) {
  std::string prefix;
  size_t start = 0;
  bool first = true;
  while (true) {
    const size_t slash = path.find('/', start);
    const int position = std::atoi(path.substr(start, slash - start).c_str());
    int steps = 0;
    for (int i = 0; i <= position; ++i) {
      const Win32MenuItemRecord* item = itemAt(items, prefix + std::to_string(i));
      if (item && !item->separator) ++steps;
    }
    if (!first) --steps;  // a submenu opens with its first item selected
    for (int i = 0; i < steps; ++i) pressKey(menuWindow, VK_DOWN);
    if (slash == std::string::npos) break;
    pressKey(menuWindow, VK_RIGHT);
    prefix = path.substr(0, slash + 1);
    start = slash + 1;
    first = false;
  }
  pressKey(menuWindow, VK_RETURN);
}

bool anyGreyedOnTheWay(const std::vector<Win32MenuItemRecord>& items, const std::string& path) {
  for (size_t slash = path.find('/');; slash = path.find('/', slash + 1)) {
    const Win32MenuItemRecord* item = itemAt(items, path.substr(0, slash));
    if (!item || item->grayed) return true;
    if (slash == std::string::npos) return false;
  }
}

std::string describeScript(const MenuScript& script) {
  switch (script.kind) {
    case MenuScript::kById:
      return modalanswers::menuScriptById(script.id);
    case MenuScript::kByPath:
      return modalanswers::menuScriptByPath(script.text);
    case MenuScript::kByText:
      return modalanswers::menuScriptByText(script.text);
    case MenuScript::kCancel:
      break;
  }
  return "cancel";
}

// A person lets go of the modifier keys a click held before choosing from
// the menu it opened with the keyboard: with Control down, the menu's loop
// reads Enter as a line feed, which chooses nothing. The keys go down again
// when the menu closes, as the scenario holds them until the click ends.
constexpr int kModifierKeys[] = {VK_SHIFT, VK_LSHIFT,   VK_RSHIFT, VK_CONTROL, VK_LCONTROL,
                                 VK_RCONTROL, VK_MENU, VK_LMENU, VK_RMENU};

void liftModifiers() {
  BYTE keys[256];
  GetKeyboardState(keys);
  for (const int key : kModifierKeys) {
    if (!(keys[key] & 0x80)) continue;
    keys[key] &= 0x7F;
    modals().liftedModifiers.push_back(key);
  }
  SetKeyboardState(keys);
}

void pressLiftedModifiers() {
  std::vector<int>& lifted = modals().liftedModifiers;
  if (lifted.empty()) return;
  BYTE keys[256];
  GetKeyboardState(keys);
  for (const int key : lifted) keys[key] |= 0x80;
  SetKeyboardState(keys);
  lifted.clear();
}

// The user looks at the menu or the box for a while, as scripted: the
// simulated time passes and the thread's timers fire, as they would in the
// modal loop this runs in.
void waitAsScripted() {
  Modals& m = modals();
  if (m.waits.empty()) return;
  const ModalWatchPause userTakesTheirTime;
  const double wait = m.waits.front();
  m.waits.pop_front();
  if (!m.waitHandler) return;
  for (double left = wait; left > 0.0;) {
    const double passed = m.waitHandler(left);
    if (passed <= 0.0) break;
    left -= passed;
    Win32FireTimers();
  }
}

bool leftUnanswered() {
  Modals& m = modals();
  if (m.unanswered == 0) return false;
  --m.unanswered;
  return true;
}

void answerMenu(HWND menuWindow) {
  waitAsScripted();
  Modals& m = modals();
  HMENU menu = reinterpret_cast<HMENU>(SendMessageA(menuWindow, kMenuGetHandle, 0, 0));
  Win32MenuRecord record{};
  record.owner = GetWindow(menuWindow, GW_OWNER);
  RECT at;
  GetWindowRect(menuWindow, &at);
  record.x = at.left;
  record.y = at.top;
  if (menu) readMenu(menu, "", record.items);
  if (leftUnanswered()) {
    ++modalCalls;
    m.menuRecords.push_back(record);
    return;
  }
  const bool scripted = !m.menus.empty();
  record.scripted = scripted;
  if (scripted) {
    const MenuScript script = m.menus.front();
    m.menus.pop_front();
    if (script.kind != MenuScript::kCancel) {
      const Win32MenuItemRecord* item = chosenItem(script, record.items);
      if (!item || item->hasSubmenu || anyGreyedOnTheWay(record.items, item->path)) {
        reportModalFailure(modalanswers::menuCannotChoose(describeScript(script), item != nullptr));
        record.scripted = false;
      } else {
        record.chosen = true;
        record.chosenId = item->id;
        record.chosenPath = item->path;
        liftModifiers();
        pressKeysFor(menuWindow, record.items, item->path);
      }
    }
  }
  if (!record.chosen) EndMenu();
  restartModalWatch(menuWindow);
  ++modalCalls;
  m.menuRecords.push_back(record);
}

int defaultButton(HWND dialog) {
  const LRESULT id = SendMessageA(dialog, DM_GETDEFID, 0, 0);
  return HIWORD(id) == DC_HASDEFID ? LOWORD(id) : IDOK;
}

UINT messageBoxType(HWND dialog) {
  const auto has = [&](int id) { return GetDlgItem(dialog, id) != nullptr; };
  if (has(IDABORT)) return MB_ABORTRETRYIGNORE;
  if (has(IDYES) && has(IDCANCEL)) return MB_YESNOCANCEL;
  if (has(IDYES)) return MB_YESNO;
  if (has(IDRETRY)) return MB_RETRYCANCEL;
  if (has(IDCANCEL)) return MB_OKCANCEL;
  return MB_OK;
}

void click(HWND dialog, int button) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

void answerMessageBox(HWND dialog) {
  Modals& m = modals();
  Win32MessageBoxRecord record{};
  record.owner = GetWindow(dialog, GW_OWNER);
  record.text = windowText(GetDlgItem(dialog, kMessageBoxTextId));
  record.caption = windowText(dialog);
  record.type = messageBoxType(dialog);
  record.result = defaultButton(dialog);
  if (!m.boxes.empty()) {
    const int answer = m.boxes.front();
    m.boxes.pop_front();
    if (GetDlgItem(dialog, answer)) {
      record.result = answer;
      record.scripted = true;
    } else {
      reportModalFailure(modalanswers::messageBoxHasNoButton(record.caption, answer));
    }
  }
  click(dialog, record.result);
  ++modalCalls;
  m.boxRecords.push_back(record);
}

void answerFileDialog(HWND dialog) {
  Modals& m = modals();
  Win32FileDialogRecord record{};
  record.owner = GetWindow(dialog, GW_OWNER);
  record.title = windowText(dialog);
  HWND name = GetDlgItem(dialog, kFileNameComboId);
  if (!name) name = GetDlgItem(dialog, kFileNameEditId);
  record.initialFile = windowText(name);
  record.initialDir = asked.initialDir;
  const std::string refused =
      m.files.empty() || m.files.front().cancel
          ? ""
          : whyRefused(modalanswers::fileDialog(asked.save, record.title), m.files.front().path);
  if (!refused.empty()) {
    reportModalFailure(refused);
    click(dialog, IDCANCEL);
  } else if (!m.files.empty() && !m.files.front().cancel) {
    record.scripted = true;
    record.ok = true;
    record.result = m.files.front().path;
    // Typed as a user types it, with the system's separators.
    std::wstring typed = wide(record.result);
    for (wchar_t& unit : typed) {
      if (unit == L'/') unit = L'\\';
    }
    SetWindowTextW(name, typed.c_str());
    click(dialog, IDOK);
  } else {
    record.scripted = !m.files.empty();
    click(dialog, IDCANCEL);
  }
  if (!m.files.empty()) m.files.pop_front();
  ++modalCalls;
  m.fileRecords.push_back(record);
}

void answerColorDialog(HWND dialog) {
  Modals& m = modals();
  Win32ColorDialogRecord record{};
  record.owner = GetWindow(dialog, GW_OWNER);
  record.title = windowText(dialog);
  if (!m.colors.empty() && !m.colors.front().cancel) {
    const COLORREF color = m.colors.front().color;
    record.scripted = record.ok = true;
    record.result = color;
    SetDlgItemInt(dialog, kColorRedId, GetRValue(color), FALSE);
    SetDlgItemInt(dialog, kColorRedId + 1, GetGValue(color), FALSE);
    SetDlgItemInt(dialog, kColorRedId + 2, GetBValue(color), FALSE);
    click(dialog, IDOK);
  } else {
    record.scripted = !m.colors.empty();
    click(dialog, IDCANCEL);
  }
  if (!m.colors.empty()) m.colors.pop_front();
  ++modalCalls;
  m.colorRecords.push_back(record);
}

// A dialog of any other kind is left to the watch of its loop.
void answerDialog(HWND dialog) {
  Modals& m = modals();
  if (std::find(m.answeredDialogs.begin(), m.answeredDialogs.end(), dialog) != m.answeredDialogs.end()) return;
  m.answeredDialogs.push_back(dialog);
  const bool box = GetDlgItem(dialog, kMessageBoxTextId) != nullptr;
  const bool file = GetDlgItem(dialog, kFileNameComboId) || GetDlgItem(dialog, kFileNameEditId);
  const bool colour = GetDlgItem(dialog, kColorRedId) != nullptr;
  if (box) nameModalLoop(dialog, modalanswers::messageBox(windowText(dialog)));
  if (file) nameModalLoop(dialog, modalanswers::fileDialog(asked.save, windowText(dialog)));
  if (colour) nameModalLoop(dialog, modalanswers::colourDialog(windowText(dialog)));
  waitAsScripted();
  if (leftUnanswered()) return;
  if (box) {
    answerMessageBox(dialog);
  } else if (file) {
    answerFileDialog(dialog);
  } else if (colour) {
    answerColorDialog(dialog);
  }
  restartModalWatch(dialog);
}

bool isTopLevel(LPARAM creation) {
  return !(reinterpret_cast<const CBT_CREATEWNDA*>(creation)->lpcs->style & WS_CHILD);
}

LRESULT CALLBACK cbtHook(int code, WPARAM wParam, LPARAM lParam) {
  Modals& m = modals();
  HWND window = reinterpret_cast<HWND>(wParam);
  if (code == HCBT_CREATEWND && className(window) == "#32768" && !m.openMenuWindow) {
    m.newMenuWindow = m.openMenuWindow = window;
    watchModalLoop(window, modalanswers::popupMenu());
  } else if (code == HCBT_CREATEWND && className(window) == "#32770" && isTopLevel(lParam)) {
    watchModalLoop(window, "dialog");
  } else if (code == HCBT_DESTROYWND) {
    endModalWatch(window);
    std::erase(m.answeredDialogs, window);
    if (window == m.openMenuWindow) {
      m.openMenuWindow = m.newMenuWindow = nullptr;
      pressLiftedModifiers();
    }
  } else if (code == HCBT_ACTIVATE && className(window) == "#32770") {
    answerDialog(window);
  }
  return CallNextHookEx(m.cbt, code, wParam, lParam);
}

void answerNewMenu() {
  Modals& m = modals();
  if (!m.newMenuWindow || !IsWindowVisible(m.newMenuWindow)) return;
  HWND menuWindow = m.newMenuWindow;
  m.newMenuWindow = nullptr;
  answerMenu(menuWindow);
}

LRESULT CALLBACK messageFilterHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == MSGF_MENU) answerNewMenu();
  return CallNextHookEx(modals().messageFilter, code, wParam, lParam);
}

// The menu's loop found no message waiting and tells its owner so.
LRESULT CALLBACK sentMessageHook(int code, WPARAM wParam, LPARAM lParam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && sent->message == WM_ENTERIDLE && sent->wParam == MSGF_MENU) answerNewMenu();
  return CallNextHookEx(modals().sentMessages, code, wParam, lParam);
}

}  // namespace

void installModalHooks() {
  Modals& m = modals();
  if (m.cbt) return;
  m.cbt = SetWindowsHookExA(WH_CBT, cbtHook, nullptr, GetCurrentThreadId());
  m.messageFilter = SetWindowsHookExA(WH_MSGFILTER, messageFilterHook, nullptr, GetCurrentThreadId());
  m.sentMessages = SetWindowsHookExA(WH_CALLWNDPROC, sentMessageHook, nullptr, GetCurrentThreadId());
}

int modalCallsSoFar() { return modalCalls; }

// Windows holds text in UTF-16; the scenarios and records hold UTF-8.
std::string utf8(const wchar_t* text) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 1) return "";
  std::string out(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), length, nullptr, nullptr);
  out.pop_back();
  return out;
}

std::wstring wide(const std::string& text) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  std::wstring out(static_cast<size_t>(length > 0 ? length : 1), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), length);
  out.resize(out.size() - 1);
  return out;
}

BOOL WINAPI simulatedGetOpenFileNameW(OPENFILENAMEW* dialog) {
  keepAsked(dialog, false);
  return GetOpenFileNameW(dialog);
}

BOOL WINAPI simulatedGetSaveFileNameW(OPENFILENAMEW* dialog) {
  keepAsked(dialog, true);
  return GetSaveFileNameW(dialog);
}

void reportModalFailure(const std::string& message) {
  if (modals().failureHandler) return modals().failureHandler(message.c_str());
  std::fprintf(stderr, "Win32 driver: %s\n", message.c_str());
  std::abort();
}

}  // namespace sim::win32driver

namespace {

using sim::win32driver::MenuScript;
sim::win32driver::Modals& modals() { return sim::win32driver::modals(); }

}  // namespace

void Win32ScriptMenuChoiceById(UINT id) { modals().menus.push_back({MenuScript::kById, id, {}}); }
void Win32ScriptMenuChoiceByPath(const char* path) { modals().menus.push_back({MenuScript::kByPath, 0, path}); }
void Win32ScriptMenuChoiceByText(const char* text) { modals().menus.push_back({MenuScript::kByText, 0, text}); }
void Win32ScriptMenuCancel() { modals().menus.push_back({MenuScript::kCancel, 0, {}}); }
void Win32ScriptMessageBox(int answer) { modals().boxes.push_back(answer); }
void Win32ScriptFile(const char* path) { modals().files.push_back({false, path}); }
void Win32ScriptFileCancel() { modals().files.push_back({true, {}}); }
void Win32ScriptColor(COLORREF color) { modals().colors.push_back({false, color}); }
void Win32ScriptColorCancel() { modals().colors.push_back({true, 0}); }
void Win32ScriptModalWait(double seconds) { modals().waits.push_back(seconds); }
void Win32SetModalWaitHandler(Win32ModalWaitHandler handler) { modals().waitHandler = handler; }
void Win32ScriptModalUnanswered() { ++modals().unanswered; }

int Win32PendingScriptCount() {
  auto& m = modals();
  return static_cast<int>(m.menus.size() + m.boxes.size() + m.files.size() + m.colors.size() + m.waits.size()) +
         m.unanswered;
}

void Win32ClearScripts() {
  auto& m = modals();
  m.menus.clear();
  m.boxes.clear();
  m.files.clear();
  m.colors.clear();
  m.waits.clear();
  m.unanswered = 0;
}

void Win32SetStrictModals(BOOL) {}
void Win32SetModalFailureHandler(Win32ModalFailureHandler handler) { modals().failureHandler = handler; }

std::vector<Win32MenuRecord> Win32RecordedMenus() { return modals().menuRecords; }
std::vector<Win32MessageBoxRecord> Win32RecordedMessageBoxes() { return modals().boxRecords; }
std::vector<Win32FileDialogRecord> Win32RecordedFileDialogs() { return modals().fileRecords; }
std::vector<Win32ColorDialogRecord> Win32RecordedColorDialogs() { return modals().colorRecords; }

void Win32ClearRecords() {
  auto& m = modals();
  m.menuRecords.clear();
  m.boxRecords.clear();
  m.fileRecords.clear();
  m.colorRecords.clear();
}
