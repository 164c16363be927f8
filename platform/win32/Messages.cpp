/*
 * Keeps a queue of posted messages for each thread and hands them out, sends messages to window
 * procedures, and supplies the default handling of messages. Retrieval goes through peek, which
 * tries posted messages, then a pending quit, then windows that need painting, then due timers.
 * The queues are shared by all threads and are touched under Guard. A separate mutex and a post
 * counter wake threads waiting in GetMessageA, and are used after Guard has been released.
 */
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>

#include "platform/win32/Win32State.h"

namespace win32sim {

namespace {

// A quit is a flag beside the queue and not an entry in it, so WM_QUIT comes out after the posted
// messages that match. A second quit before the first is taken just replaces the code.
struct MessageQueue {
  std::deque<MSG> posted;
  bool quitPosted = false;
  int quitCode = 0;
};

// Callers hold Guard while they use the map. Indexing it creates an empty queue for a thread id
// seen for the first time.
std::map<DWORD, MessageQueue>& queues() {
  static auto* all = new std::map<DWORD, MessageQueue>;  // outlives the teardown of every module
  return *all;
}

std::mutex wakeMutex;
std::condition_variable wakeCondition;
// Guarded by wakeMutex. A counter rather than a flag, so that several waiting threads can each
// compare it with the value they saw and none has to clear it.
uint64_t postCount = 0;

// Zero for both ends means no filter; otherwise both ends are included. Peek applies this to
// WM_QUIT too, so a filter for keys alone leaves a quit pending.
bool inRange(UINT message, UINT filterMin, UINT filterMax) {
  if (filterMin == 0 && filterMax == 0) return true;
  return message >= filterMin && message <= filterMax;
}

// A null filter takes every message of the thread; (HWND)-1 only those posted
// to the thread itself; a window only its own.
bool matchesWindow(HWND messageWindow, HWND filter) {
  if (!filter) return true;
  if (filter == reinterpret_cast<HWND>(-1)) return messageWindow == nullptr;
  return messageWindow == filter;
}

// The time and cursor position are those of the post, not of the retrieval. The thread id is not
// checked: posting to an unknown one creates its queue.
bool post(DWORD threadId, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  {
    Guard guard;
    MSG msg{hwnd, message, wParam, lParam, clockNow(), POINT{}};
    GetCursorPos(&msg.pt);
    queues()[threadId].posted.push_back(msg);
  }
  notifyMessageWaiters();
  return true;
}

// Builds WM_PAINT from a visible window's non-empty update rectangle; nothing is queued. The
// rectangle is left alone, so the same paint is found again until a handler validates the window.
// The caller holds Guard.
bool findPaint(DWORD threadId, HWND filter, MSG* msg) {
  for (auto& [value, window] : allWindows()) {
    if (window->threadId != threadId || rectIsEmpty(window->update) || !isVisibleChain(*window)) continue;
    if (!matchesWindow(window->handle, filter)) continue;
    *msg = MSG{window->handle, WM_PAINT, 0, 0, clockNow(), POINT{}};
    return true;
  }
  return false;
}

bool peek(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags, bool withTimers) {
  const DWORD thread = GetCurrentThreadId();
  {
    Guard guard;
    auto& queue = queues()[thread];
    for (auto it = queue.posted.begin(); it != queue.posted.end(); ++it) {
      if (!matchesWindow(it->hwnd, hwnd) || !inRange(it->message, filterMin, filterMax)) continue;
      *msg = *it;
      // Erasing invalidates the iterator, which is harmless because the function returns at once.
      if (removeFlags & PM_REMOVE) queue.posted.erase(it);
      return true;
    }
    // The window filter is not applied here: a quit belongs to the thread and shows up whichever
    // window is asked for.
    if (queue.quitPosted && inRange(WM_QUIT, filterMin, filterMax)) {
      *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0, clockNow(), POINT{}};
      if (removeFlags & PM_REMOVE) queue.quitPosted = false;
      return true;
    }
    if (inRange(WM_PAINT, filterMin, filterMax) && findPaint(thread, hwnd, msg)) return true;
  }
  // Timers come last, and are looked up after Guard has been released.
  if (withTimers && inRange(WM_TIMER, filterMin, filterMax)) {
    return takeDueTimer(thread, hwnd, (removeFlags & PM_REMOVE) != 0, msg);
  }
  return false;
}

}  // namespace

// The count changes under the mutex so that a waiter cannot test it and then miss the notification
// before it sleeps. All waiters wake, and each looks in its own queue.
void notifyMessageWaiters() {
  {
    std::lock_guard<std::mutex> lock(wakeMutex);
    ++postCount;
  }
  wakeCondition.notify_all();
}

// Searches the queues of all threads. The handle must not be null, since messages posted to a
// thread carry a null window and would match.
void forgetWindowMessages(HWND hwnd) {
  Guard guard;
  for (auto& [thread, queue] : queues()) {
    auto& posted = queue.posted;
    posted.erase(std::remove_if(posted.begin(), posted.end(), [hwnd](const MSG& m) { return m.hwnd == hwnd; }),
                 posted.end());
  }
}

void resetMessages() {
  Guard guard;
  queues().clear();
}

// The character a key makes on a US keyboard layout, or 0.
int characterOfKey(WPARAM key, bool shift, bool control) {
  if (key >= 'A' && key <= 'Z') {
    // Control with a letter makes a control character: Ctrl+C gives 'C' - 'A' + 1 = 3.
    if (control) return static_cast<int>(key - 'A' + 1);
    const bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
    // Shift and Caps Lock cancel each other: either one alone gives a capital, both together a
    // small letter.
    return (shift != caps) ? static_cast<int>(key) : static_cast<int>(key - 'A' + 'a');
  }
  if (control) return 0;
  // The string lists the shifted digits from 0 to 9, so Shift+2 picks index 2, '@'.
  if (key >= '0' && key <= '9') return shift ? ")!@#$%^&*("[key - '0'] : static_cast<int>(key);
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return static_cast<int>('0' + (key - VK_NUMPAD0));
  switch (key) {
    case VK_SPACE:
      return ' ';
    case VK_RETURN:
      return '\r';
    case VK_BACK:
      return '\b';
    case VK_TAB:
      return '\t';
    case VK_ESCAPE:
      return 27;
    case VK_OEM_PLUS:
      return shift ? '+' : '=';
    case VK_OEM_MINUS:
      return shift ? '_' : '-';
    case VK_OEM_PERIOD:
      return shift ? '>' : '.';
    case VK_OEM_COMMA:
      return shift ? '<' : ',';
    case VK_OEM_1:
      return shift ? ':' : ';';
    case VK_OEM_2:
      return shift ? '?' : '/';
    case VK_DECIMAL:
      return '.';
    case VK_ADD:
      return '+';
    case VK_SUBTRACT:
      return '-';
    case VK_MULTIPLY:
      return '*';
    case VK_DIVIDE:
      return '/';
    default:
      return 0;
  }
}

}  // namespace win32sim

using namespace win32sim;

// A message sent to a window of another thread runs on the calling thread
// here; Windows would run it on the window's thread while the caller waits.
LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(hwnd) || hwnd == GetDesktopWindow()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // The scope must outlive the call below, so that the window procedure runs with its text marked
  // as narrow.
  TextMessageScope narrow(false);
  return callWindowProc(hwnd, message, wParam, lParam);
}

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(hwnd) || hwnd == GetDesktopWindow()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  TextMessageScope wide(true);
  return callWindowProc(hwnd, message, wParam, lParam);
}

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Without a window the message goes to the calling thread's own queue, as PostThreadMessageA
  // would put it there.
  if (!hwnd) return post(GetCurrentThreadId(), nullptr, message, wParam, lParam) ? TRUE : FALSE;
  DWORD thread;
  {
    Guard guard;
    auto window = findWindow(hwnd);
    if (!window) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    thread = window->threadId;
  }
  return post(thread, hwnd, message, wParam, lParam) ? TRUE : FALSE;
}

BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!threadId) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return post(threadId, nullptr, message, wParam, lParam) ? TRUE : FALSE;
}

void PostQuitMessage(int exitCode) {
  {
    Guard guard;
    auto& queue = queues()[GetCurrentThreadId()];
    queue.quitPosted = true;
    queue.quitCode = exitCode;
  }
  notifyMessageWaiters();
}

BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (!msg) return FALSE;
  return peek(msg, hwnd, filterMin, filterMax, removeFlags, true) ? TRUE : FALSE;
}

BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  // This is -1 and not FALSE, so a loop that tests only for non-zero goes on; FALSE is kept for
  // WM_QUIT.
  if (!msg) return -1;
  for (;;) {
    uint64_t seen;
    {
      std::lock_guard<std::mutex> lock(wakeMutex);
      // Read before peeking. If a post arrives between the peek and the wait, the count already
      // differs from this value and the wait ends at once instead of sleeping through it.
      seen = postCount;
    }
    if (peek(msg, hwnd, filterMin, filterMax, PM_REMOVE, true)) return msg->message == WM_QUIT ? FALSE : TRUE;
    // Timers and paints do not post: look again now and then.
    std::unique_lock<std::mutex> lock(wakeMutex);
    wakeCondition.wait_for(lock, std::chrono::milliseconds(5), [&] { return postCount != seen; });
  }
}

// The character goes to the back of the queue, behind messages already posted there, and keeps the
// key's lParam. Keys that make no character, such as F1, post nothing and return FALSE.
BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool control = GetKeyState(VK_CONTROL) < 0;
  const int character = characterOfKey(msg->wParam, shift, control);
  if (!character) return FALSE;
  const UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  PostMessageA(msg->hwnd, charMessage, static_cast<WPARAM>(character), msg->lParam);
  return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (!msg) return 0;
  // A timer with a callback carries its address in lParam. It is called directly, past the window
  // procedure, and so works without a window.
  if (msg->message == WM_TIMER && msg->lParam) {
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  // Messages posted to the thread itself have no window to go to and are dropped here.
  if (!msg->hwnd) return 0;
  return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

// Every window here takes both kinds of text: a text message carries the
// kind it was sent with.
LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcA(proc, hwnd, message, wParam, lParam);
}

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      // A zero answer to WM_NCCREATE would tell the creator to give up the window.
      return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // Begin and end are called without drawing anything, to validate the window; otherwise
      // findPaint would offer the same paint again.
      if (BeginPaint(hwnd, &paint)) EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_ERASEBKGND: {
      HBRUSH background = nullptr;
      {
        Guard guard;
        auto window = findWindow(hwnd);
        if (window) background = window->windowClass->background;
      }
      if (!background) return 0;
      // A class may give a system colour number plus one in place of a brush handle: COLOR_WINDOW
      // is 5, is stored as 6, and becomes 5 again here.
      if (handleValue(background) <= 31) background = GetSysColorBrush(static_cast<int>(handleValue(background)) - 1);
      RECT client;
      GetClientRect(hwnd, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, background);
      return 1;
    }
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    // A released right button asks for the window's context menu, at the
    // screen point; a child that shows none passes the request to its
    // parent, as Windows does.
    case WM_RBUTTONUP: {
      POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(hwnd, &at);
      SendMessageA(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(at.x, at.y));
      return 0;
    }
    case WM_CONTEXTMENU: {
      // The style is tested because GetParent also returns the owner of a popup, and the request
      // must not pass to an owner. wParam keeps naming the window first clicked.
      HWND parent = (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd) : nullptr;
      return parent ? SendMessageA(parent, WM_CONTEXTMENU, wParam, lParam) : 0;
    }
    case WM_SETTEXT: {
      Guard guard;
      auto window = findWindow(hwnd);
      if (!window) return FALSE;
      window->title = callerTextToUtf8(lParam);
      return TRUE;
    }
    case WM_GETTEXT: {
      Guard guard;
      auto window = findWindow(hwnd);
      if (!window) return 0;
      return copyToCallerText(window->title, lParam, static_cast<int>(wParam));
    }
    case WM_GETTEXTLENGTH: {
      Guard guard;
      auto window = findWindow(hwnd);
      return window ? static_cast<LRESULT>(callerTextLength(window->title)) : 0;
    }
    // Climbs one parent at a time until a window procedure handles the wheel or there is no parent
    // left.
    case WM_MOUSEWHEEL: {
      HWND parent = GetParent(hwnd);
      return parent ? SendMessageA(parent, message, wParam, lParam) : 0;
    }
    case WM_NCHITTEST:
      return HTCLIENT;
    case WM_MOUSEACTIVATE:
      return MA_ACTIVATE;
    case WM_CTLCOLOREDIT:
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    default:
      return 0;
  }
}

// Runs what is waiting without blocking and returns how many messages were dispatched. Timers are
// left out, so they do not fire from here.
int Win32PumpMessages() {
  int dispatched = 0;
  // A paint handler that never validates would paint for ever: bound the run.
  for (int guard = 0; guard < 100000; ++guard) {
    MSG msg;
    if (!peek(&msg, nullptr, 0, 0, PM_REMOVE, false)) break;
    if (msg.message == WM_QUIT) {
      // Peek has removed the quit, so it is posted again for the loop that is meant to end on it.
      // It is not counted as dispatched.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    // A character made here is posted, and so is picked up by a later turn of this same loop.
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    ++dispatched;
  }
  return dispatched;
}
