// The real-Win32 driver's own parts, shared between its files. Windows only.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <string>

namespace sim::win32driver {

// Points the module's imports of the clock, the window timers and the special
// folders at the driver, so that the simulated clock is the module's time and
// fires its timers, and a session's folders stand in for the user's. Called for every plug-in module loaded.
void adoptModule(HMODULE module);

// Installs the hooks that answer modal menus, message boxes and the common
// dialogs, on the calling thread (the one that owns the windows); once.
void installModalHooks();

// Replaces one imported function of the module; false when it imports none.
bool replaceImport(HMODULE module, const char* dll, const char* function, void* replacement);

// The clock, timer and folder functions the adopted modules call instead.
DWORD WINAPI simulatedGetTickCount();
BOOL WINAPI simulatedQueryPerformanceCounter(LARGE_INTEGER* count);
UINT_PTR WINAPI simulatedSetTimer(HWND window, UINT_PTR id, UINT interval, TIMERPROC procedure);
BOOL WINAPI simulatedKillTimer(HWND window, UINT_PTR id);
HRESULT WINAPI simulatedSHGetFolderPathA(HWND owner, int csidl, HANDLE token, DWORD flags, LPSTR path);
HRESULT WINAPI simulatedSHGetFolderPathW(HWND owner, int csidl, HANDLE token, DWORD flags, LPWSTR path);

// Windows holds text in UTF-16; the scenarios and records hold UTF-8.
std::string utf8(const wchar_t* text);
std::wstring wide(const std::string& text);

// The common file dialogs as the adopted modules call them: the folder the
// plug-in asked to start in is kept for the dialog's record.
BOOL WINAPI simulatedGetOpenFileNameW(OPENFILENAMEW* dialog);
BOOL WINAPI simulatedGetSaveFileNameW(OPENFILENAMEW* dialog);

// How many modal menus, boxes and dialogs have run so far: a modal loop keeps
// the release of a button held when it opened, as Windows does.
int modalCallsSoFar();

// Reports a failure to the handler the simulator installed (or aborts).
void reportModalFailure(const std::string& message);

// The modal loop whose window this is must end within a bounded time of its
// opening or its answer; else it is reported, under the name given, and
// closed. Watching ends with the window.
void watchModalLoop(HWND window, const std::string& call);
void nameModalLoop(HWND window, const std::string& call);
void restartModalWatch(HWND window);
void endModalWatch(HWND window);

// While the scripted user takes their time over a modal call, no bound runs.
class ModalWatchPause {
 public:
  ModalWatchPause();
  ~ModalWatchPause();
  ModalWatchPause(const ModalWatchPause&) = delete;
  ModalWatchPause& operator=(const ModalWatchPause&) = delete;
};

}  // namespace sim::win32driver
