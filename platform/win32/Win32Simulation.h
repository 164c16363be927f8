// What the headless window system offers beyond Win32: the host and the tests
// use these to drive time, input and the answers of modal dialogs, and to read
// back pixels and records. Product code never calls them, except the raster
// library's pixel drawing contexts and a deliverable's resource registration,
// which stand in for what Windows does with bitmaps and resource sections.
// Included by win32.h on systems other than Windows.
#pragma once

#include <string>
#include <vector>

#define WIN32_EXT_API __attribute__((visibility("default")))

// ---------------------------------------------------------------------------
// Clock and timers
// ---------------------------------------------------------------------------

// The window system's clock drives GetTickCount, timers and message times. It
// follows the real monotonic clock until a test or host takes it over.
WIN32_API void Win32UseManualClock(DWORD startMs);
WIN32_API void Win32AdvanceClock(DWORD ms);
WIN32_API void Win32UseRealClock();

// Delivers WM_TIMER (or calls the timer procedure) once for every due timer of
// the calling thread, earliest first, and reschedules it one interval after
// now. Returns how many were delivered.
WIN32_API int Win32FireTimers();

// Runs the calling thread's message loop until nothing is left to do without
// waiting: posted messages, then paints of invalid visible windows. Timers are
// not fired (see Win32FireTimers). Returns the number of messages dispatched.
WIN32_API int Win32PumpMessages();

// ---------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------

// Key state as GetKeyState and GetAsyncKeyState report it.
WIN32_API void Win32SetKeyState(int virtualKey, BOOL down);
WIN32_API void Win32SetKeyToggled(int virtualKey, BOOL toggled);

// Moves the cursor to the screen point and sends a mouse message there, as the
// system would: to the capturing window or else to the top-most visible,
// enabled window under the point, with client coordinates in lParam and the
// given MK_ flags in wParam. A window that asked for TME_LEAVE and is no longer
// under the mouse first gets WM_MOUSELEAVE. Returns the receiving window, or
// null when none took it: the release of a button that was held when a modal
// call opened went to that call's own loop, as on Windows.
WIN32_API HWND Win32SendMouse(UINT message, int screenX, int screenY, WPARAM keyFlags);
// WM_MOUSEWHEEL with the delta (120 per notch) and the MK_ flags; lParam holds
// the screen point. It goes to the window under the point, as current Windows
// versions do by default, or to the focus window when none is there.
WIN32_API HWND Win32SendMouseWheel(int screenX, int screenY, int delta, WORD keyFlags);
// Delivers WM_MOUSEHOVER to the window under the cursor when it asked for
// TME_HOVER (the request then ends, as on Windows). Returns that window or null.
WIN32_API HWND Win32FireMouseHover();
// The TME_ flags a window has asked for and not yet been served.
WIN32_API DWORD Win32TrackedMouseEvents(HWND hwnd);

// Sends a keyboard message to the focus window; returns it (null: no focus).
WIN32_API HWND Win32SendKey(UINT message, WPARAM key, LPARAM data);
// Sends WM_CHAR for each UTF-16 code unit of the UTF-8 text to the focus
// window, as Windows does to a Unicode window.
WIN32_API void Win32TypeText(const char* text);

// The counter that ShowCursor moves; the cursor shows while it is >= 0.
WIN32_API int Win32CursorShowCount();

// ---------------------------------------------------------------------------
// Pixels
// ---------------------------------------------------------------------------

// A memory drawing context over the caller's 32-bit ARGB pixels (A in the top
// byte, B in the low byte), rows rowSpanInPixels apart. The caller keeps the
// pixels alive until Win32DeletePixelDC. BitBlt to and from it copies pixels.
WIN32_API HDC Win32CreatePixelDC(uint32_t* pixels, int width, int height, int rowSpanInPixels);
WIN32_API void Win32DeletePixelDC(HDC hdc);

// Every top-level window has a screen surface of its size; window drawing
// contexts (GetDC, BeginPaint) draw into it. Pixels are read in the client
// coordinates of the given window, child windows included; outside: 0.
WIN32_API uint32_t Win32ReadScreenPixel(HWND hwnd, int x, int y);
// Writes the window's client area as an RGB PNG file. FALSE on failure.
WIN32_API BOOL Win32SaveScreenshot(HWND hwnd, const char* path);

// Text on the screen. The raster library tells what text it drew into a
// bitmap with a pixel drawing context, and where (Win32NoteDrawnText, its
// only caller); copying the bitmap to a window carries the text along. Text
// counts as shown while every pixel its drawing left is still on the screen:
// text painted over, cleared, or copied only in part is not shown.
WIN32_API void Win32NoteDrawnText(HDC hdc, const RECT* area, const char* text);
struct Win32ShownText {
  RECT rect;  // the pixels the text's drawing covered, in the window's client coordinates
  std::string text;
};
// The text shown in the window's visible client area, oldest drawing first.
WIN32_EXT_API std::vector<Win32ShownText> Win32TextShown(HWND hwnd);

// Live GDI objects and drawing contexts, stock objects excluded (leak checks).
WIN32_API int Win32LiveGdiObjectCount();
WIN32_API int Win32LiveDCCount();
// Live windows, including system controls.
WIN32_API int Win32LiveWindowCount();

// ---------------------------------------------------------------------------
// Monitors, folders, shell, internet
// ---------------------------------------------------------------------------

// Replaces the monitors; the first is the primary one. Handles of the old
// monitors stop answering GetMonitorInfo. The default is one 1920 x 1080
// monitor at (0, 0).
WIN32_API void Win32SetMonitors(const RECT* monitors, int count);

// Sets the folder (UTF-8) that SHGetFolderPath answers for a CSIDL value:
// the wide form in UTF-16, the narrow form in code page 1252, with '?' for
// each character the code page lacks. Until a folder is set, asking for it
// fails, so that nothing outside the folders a host or test chose is ever
// touched. A null path forgets the folder.
WIN32_API void Win32SetSpecialFolder(int csidl, const char* path);

WIN32_API void Win32SetInternetConnected(BOOL connected);
// What ShellExecuteA answers: above 32 is success (the default is 42).
WIN32_API void Win32SetShellExecuteResult(INT_PTR result);

struct Win32ShellRecord {
  HWND owner;
  std::string verb;
  std::string file;
  std::string parameters;
  std::string directory;
  int show;
};
WIN32_EXT_API std::vector<Win32ShellRecord> Win32RecordedShellCalls();

// ---------------------------------------------------------------------------
// Modules and resources
// ---------------------------------------------------------------------------

// The handle of the module (executable or shared library) that holds the
// address: the module's load address, as HINSTANCE is on Windows.
WIN32_API HINSTANCE Win32ModuleOfAddress(const void* address);
// Adds a resource to a module, as a resource compiler would. The bytes are
// copied. Registering the same type and id again replaces it. Resources
// outlive Win32ResetForTests, since modules register them only once, at load.
WIN32_API BOOL Win32RegisterResource(HINSTANCE module, const char* type, int id, const void* data, size_t size);

// ---------------------------------------------------------------------------
// Dropped files
// ---------------------------------------------------------------------------

// Drops files on a window at a point in its client coordinates: the window, or
// its nearest ancestor that accepts files, gets WM_DROPFILES at once. FALSE when
// no window accepts files there.
WIN32_API BOOL Win32DropFiles(HWND hwnd, const char* const* paths, int count, int x, int y);
// Drop handles not yet released with DragFinish.
WIN32_API int Win32OpenDropCount();

// ---------------------------------------------------------------------------
// Critical sections
// ---------------------------------------------------------------------------

// How many critical sections the calling thread holds; each level of a
// recursive entry counts.
WIN32_API int Win32CriticalSectionsHeld();

// ---------------------------------------------------------------------------
// Modal calls: scripts and records
// ---------------------------------------------------------------------------
// A modal call runs as on Windows: it takes the mouse capture for a hidden
// window of its own (the window that had the capture gets WM_CAPTURECHANGED),
// fires the calling thread's due timers, as its own message loop would, keeps
// the release of a button held when it opened, and leaves no capture behind.
// Each kind of modal call takes the next script of its own kind, first in
// first out. An unscripted call answers as a person pressing Enter or Escape
// would (message box: its default button; menu, file and colour dialogs:
// cancelled), is recorded as unscripted and, in strict mode, reported to the
// failure handler. A script the call cannot honour (a disabled or missing menu
// item, a button the box does not have, a file that must exist and does not)
// is reported too, and the call answers as unscripted.

WIN32_API void Win32ScriptMenuChoiceById(UINT id);
// Positions from the top menu down, 0-based, separated by '/': "2/0" is the
// first item of the submenu at the third entry.
WIN32_API void Win32ScriptMenuChoiceByPath(const char* path);
// The first item, depth first, whose text is exactly this one.
WIN32_API void Win32ScriptMenuChoiceByText(const char* text);
WIN32_API void Win32ScriptMenuCancel();
WIN32_API void Win32ScriptMessageBox(int answer);
WIN32_API void Win32ScriptFile(const char* path);
WIN32_API void Win32ScriptFileCancel();
WIN32_API void Win32ScriptColor(COLORREF color);
WIN32_API void Win32ScriptColorCancel();
// The user takes this long (seconds of simulated time) over the next modal
// call, whatever its kind: its loop lets the time pass through the wait
// handler, firing the thread's due timers after each step, and then answers.
WIN32_API void Win32ScriptModalWait(double seconds);
// Lets simulated time pass for a waiting modal loop: at most `seconds`, and
// returns how much passed; the loop fires the due timers and asks again for
// the rest (0 passed ends the wait). Without a handler no time passes.
typedef double (*Win32ModalWaitHandler)(double seconds);
WIN32_API void Win32SetModalWaitHandler(Win32ModalWaitHandler handler);
// Nothing answers the next modal call, whatever its kind, and its own kind's
// script stays for the next one. A loop left so is closed, as unscripted,
// once it has run for a bounded time (at once here, in simulated time) and
// reported to the failure handler, so that a run never hangs on it.
WIN32_API void Win32ScriptModalUnanswered();
// Scripts of every kind still waiting to be used.
WIN32_API int Win32PendingScriptCount();
// Forgets the scripts still waiting, so that the next scenario starts without.
WIN32_API void Win32ClearScripts();

typedef void (*Win32ModalFailureHandler)(const char* message);
// In strict mode unscripted modal calls are failures. Honouring failures (bad
// scripts) are reported in either mode. The default handler prints the
// message and aborts; tests install one that fails the test.
WIN32_API void Win32SetStrictModals(BOOL strict);
WIN32_API void Win32SetModalFailureHandler(Win32ModalFailureHandler handler);

struct Win32MenuItemRecord {
  std::string path;  // positions as in Win32ScriptMenuChoiceByPath
  std::string text;
  UINT id;
  bool separator;
  bool checked;
  bool grayed;
  bool hasSubmenu;
};

struct Win32MenuRecord {
  HWND owner;
  int x;
  int y;
  UINT flags;
  std::vector<Win32MenuItemRecord> items;  // depth first
  bool chosen;
  UINT chosenId;
  std::string chosenPath;
  bool scripted;
};

struct Win32MessageBoxRecord {
  HWND owner;
  std::string text;
  std::string caption;
  UINT type;
  int result;
  bool scripted;
};

struct Win32FileDialogRecord {
  bool save;
  HWND owner;
  std::string title;
  std::string initialDir;
  std::string initialFile;
  std::vector<std::string> filter;  // description, pattern, description, ...
  std::string defaultExtension;
  DWORD flags;
  bool ok;
  std::string result;
  bool scripted;
};

struct Win32ColorDialogRecord {
  HWND owner;
  std::string title;  // as the dialog's hook left it
  COLORREF initial;
  DWORD flags;
  bool ok;
  COLORREF result;
  bool scripted;
};

WIN32_EXT_API std::vector<Win32MenuRecord> Win32RecordedMenus();
WIN32_EXT_API std::vector<Win32MessageBoxRecord> Win32RecordedMessageBoxes();
WIN32_EXT_API std::vector<Win32FileDialogRecord> Win32RecordedFileDialogs();
WIN32_EXT_API std::vector<Win32ColorDialogRecord> Win32RecordedColorDialogs();
WIN32_API void Win32ClearRecords();

// ---------------------------------------------------------------------------
// Tooltips
// ---------------------------------------------------------------------------

struct Win32TooltipState {
  bool active;       // TTM_ACTIVATE
  bool showing;      // popped up (TTM_POPUP, TTM_TRACKACTIVATE) and not popped down
  std::string text;  // text of the first tool
  int toolCount;
  int maxTipWidth;
  int delays[4];               // TTDT_AUTOMATIC, TTDT_RESHOW, TTDT_AUTOPOP, TTDT_INITIAL; -1 unset
  std::vector<UINT> messages;  // every TTM_ message received, in order
};
// FALSE when the window is not a tooltip window.
WIN32_EXT_API BOOL Win32GetTooltipState(HWND tooltip, Win32TooltipState* state);

// ---------------------------------------------------------------------------
// Reset
// ---------------------------------------------------------------------------

// Forgets every window (without sending messages: their owners may be gone),
// window class, timer, queued message, menu, GDI object, script, record, key
// and cursor state, monitor and folder setting, and returns to the real clock
// and lenient modals. Resources stay registered.
WIN32_API void Win32ResetForTests();
