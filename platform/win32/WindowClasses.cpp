/*
 * Keeps the table of window classes and answers the calls that register, find, describe and
 * unregister them. A registration is checked, copied into a WindowClass record and appended;
 * lookups walk the list in order while holding the Guard, whose mutex is recursive, so the helpers
 * may take it again. The built-in classes are added by the first registration or lookup, and once
 * more after a reset. Records are shared pointers, so a window keeps its class even after the
 * table has let go of it.
 */
#include "platform/win32/Win32State.h"

namespace win32sim {

namespace {

std::vector<std::shared_ptr<WindowClass>>& classes() {
  static auto* list = new std::vector<std::shared_ptr<WindowClass>>;  // outlives the teardown of every module
  return *list;
}

// The caller holds a Guard. A reset of the classes does not rewind the counter, so a class
// registered afterwards gets a new atom.
ATOM nextAtom() {
  static ATOM atom = 0xC000;
  return atom++;
}

bool systemClassesRegistered = false;

void addSystemClass(const char* name, WNDPROC proc, UINT style) {
  auto cls = std::make_shared<WindowClass>();
  cls->name = name;
  cls->proc = proc;
  cls->style = style;
  cls->system = true;
  cls->atom = nextAtom();
  classes().push_back(cls);
}

// A class belongs to the module that registered it: two modules may each
// register a class of the same name, as on Windows.
bool matchesInstance(const WindowClass& cls, HINSTANCE instance) {
  return cls.instance == instance || (cls.style & CS_GLOBALCLASS) != 0;
}

// Compares records, not names: windows of another module's class with the same name do not count.
// The caller holds a Guard.
bool classHasWindows(const std::shared_ptr<WindowClass>& cls) {
  for (auto& [value, window] : allWindows()) {
    if (window->windowClass == cls) return true;
  }
  return false;
}

ATOM registerClass(const WindowClass& description) {
  Guard guard;
  registerSystemClasses();
  if (description.name.empty() || !description.proc) {
    setLastErrorValue(ERROR_INVALID_PARAMETER);
    return 0;
  }
  for (auto& cls : classes()) {
    // A name is taken only within its own module. System classes are left out of the test, so a
    // module may register its own "Edit", which findClass then prefers for that module.
    if (!cls->system && sameTextIgnoringCase(cls->name, description.name) && cls->instance == description.instance) {
      setLastErrorValue(ERROR_CLASS_ALREADY_EXISTS);
      return 0;
    }
  }
  auto cls = std::make_shared<WindowClass>(description);
  cls->atom = nextAtom();
  classes().push_back(cls);
  return cls->atom;
}

}  // namespace

void registerSystemClasses() {
  Guard guard;
  if (systemClassesRegistered) return;
  systemClassesRegistered = true;
  addSystemClass("Edit", editWindowProc, CS_DBLCLKS);
  addSystemClass("Static", staticWindowProc, 0);
  addSystemClass(TOOLTIPS_CLASSA, tooltipWindowProc, 0);
  addSystemClass("#32770", dialogWindowProc, 0);
  addSystemClass("#32768", dialogWindowProc, 0);  // the window of a popup menu
}

std::shared_ptr<WindowClass> findClass(const std::string& name, HINSTANCE instance) {
  Guard guard;
  registerSystemClasses();
  for (auto& cls : classes()) {
    // This pass must come before the system classes, or a module's own class could not stand in
    // for a built-in one of the same name.
    if (!cls->system && sameTextIgnoringCase(cls->name, name) && matchesInstance(*cls, instance)) return cls;
  }
  for (auto& cls : classes()) {
    if (cls->system && sameTextIgnoringCase(cls->name, name)) return cls;
  }
  // A null instance stands for the executable on Windows; here any module's
  // class of that name serves.
  if (!instance) {
    for (auto& cls : classes()) {
      if (sameTextIgnoringCase(cls->name, name)) return cls;
    }
  }
  return nullptr;
}

void resetClasses() {
  Guard guard;
  classes().clear();
  // Without this the next lookup would find the system classes marked as registered although the
  // list is empty.
  systemClassesRegistered = false;
}

}  // namespace win32sim

using namespace win32sim;

ATOM RegisterClassA(const WNDCLASSA* wndClass) {
  if (!wndClass || !wndClass->lpszClassName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  WindowClass description;
  description.name = wndClass->lpszClassName;
  description.style = wndClass->style;
  description.proc = wndClass->lpfnWndProc;
  description.classExtra = wndClass->cbClsExtra;
  description.windowExtra = wndClass->cbWndExtra;
  description.instance = wndClass->hInstance;
  description.icon = wndClass->hIcon;
  description.cursor = wndClass->hCursor;
  description.background = wndClass->hbrBackground;
  return registerClass(description);
}

ATOM RegisterClassExA(const WNDCLASSEXA* wndClass) {
  if (!wndClass || wndClass->cbSize != sizeof(WNDCLASSEXA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Only the fields that WNDCLASSA also has are carried over, in its order.
  WNDCLASSA plain{wndClass->style,        wndClass->lpfnWndProc,  wndClass->cbClsExtra, wndClass->cbWndExtra,
                  wndClass->hInstance,    wndClass->hIcon,        wndClass->hCursor,    wndClass->hbrBackground,
                  wndClass->lpszMenuName, wndClass->lpszClassName};
  return RegisterClassA(&plain);
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance) {
  if (!className) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Guard guard;
  auto& list = classes();
  for (auto it = list.begin(); it != list.end(); ++it) {
    auto& cls = *it;
    // The instance must match exactly, even for a CS_GLOBALCLASS class, which findClass would give
    // to any module. System classes cannot be removed.
    if (cls->system || !sameTextIgnoringCase(cls->name, className) || cls->instance != instance) continue;
    if (classHasWindows(cls)) {
      SetLastError(ERROR_CLASS_HAS_WINDOWS);
      return FALSE;
    }
    list.erase(it);
    return TRUE;
  }
  SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
  return FALSE;
}

// The name in the answer is the caller's own pointer, not the spelling used at registration, so it
// lives as long as the caller's text does. The menu name is null because the table does not keep
// it.
BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, WNDCLASSA* wndClass) {
  if (!className || !wndClass) return FALSE;
  auto cls = findClass(className, instance);
  if (!cls) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  *wndClass = WNDCLASSA{cls->style, cls->proc,   cls->classExtra, cls->windowExtra, cls->instance,
                        cls->icon,  cls->cursor, cls->background, nullptr,          className};
  return TRUE;
}

int GetClassNameA(HWND hwnd, LPSTR className, int maxCount) {
  Guard guard;
  auto window = findWindow(hwnd);
  if (!window) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return copyToBuffer(window->windowClass->name, className, maxCount);
}
