// The subset of Win32 that Gridlark uses. On Windows this is the system's own;
// elsewhere it is a headless window system of our own, one shared library for
// the whole process, so that every module sees the same windows and threads.
//
// Names, types, constants and semantics follow Win32 for exactly this subset.
// Text functions exist in their narrow ("A") form; the plain names map to it,
// as on Windows in a build without UNICODE. The narrow forms read and write
// code page 1252, as a Western European Windows does; the wide ("W") forms
// that the product uses read and write UTF-16. What the stand-in adds for hosts
// and tests (scripts, records, pixels, clocks) is declared in
// Win32Simulation.h, included at the end.
#pragma once

#if defined(_WIN32)
// clang-format off
#include <windows.h>
#include <windowsx.h>
#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>
#include <wininet.h>
// clang-format on
#else

#include <cstddef>
#include <cstdint>

// C linkage keeps each exported name unmangled, so a function cannot be overloaded and the narrow
// and wide forms need names of their own. Default visibility exports it from the shared library
// even when the library is built with hidden symbols.
#define WIN32_API extern "C" __attribute__((visibility("default")))

#define WINAPI
#define CALLBACK
#define APIENTRY

// ---------------------------------------------------------------------------
// Basic types
// ---------------------------------------------------------------------------

typedef int BOOL;
typedef int INT;
typedef unsigned int UINT;
// A fixed 32-bit type, because long is 64 bits wide on many hosts other than Windows. Structure
// sizes, wraparound and the casts in the packing macros below rely on exactly 32 bits.
typedef uint32_t DWORD;
typedef uint32_t ULONG;
// Signed and 32 bits wide like DWORD, so a RECT of four is 16 bytes and a value with bit 31 set
// turns negative.
typedef int32_t LONG;
typedef int64_t LONGLONG;
typedef int16_t SHORT;
typedef uint16_t WORD;
typedef uint16_t USHORT;
typedef uint8_t BYTE;
typedef char CHAR;
typedef const char* LPCSTR;
typedef char* LPSTR;
// UTF-16 code units, as on Windows.
typedef char16_t WCHAR;
// Literals for this type are written u"...". An L"..." literal has type wchar_t and does not
// convert to it.
typedef const WCHAR* LPCWSTR;
typedef WCHAR* LPWSTR;
// Typed handles such as HWND convert to this without a cast, but the way back needs one in C++.
typedef void* HANDLE;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef DWORD* LPDWORD;
typedef BOOL* LPBOOL;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;
typedef size_t SIZE_T;
// As wide as a pointer, so a message can carry an address or a handle in either parameter. WPARAM
// is unsigned and LPARAM signed, which matters when a 32-bit value is widened into them.
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef WORD ATOM;
typedef DWORD COLORREF;
typedef LONG HRESULT;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Each use declares a separate struct and makes the handle a pointer to it, so passing an HDC
// where an HWND is expected fails to compile. The struct exists for its type; a handle is not
// meant to be dereferenced.
#define DECLARE_HANDLE(name) \
  struct name##__ {          \
    int unused;              \
  };                         \
  typedef struct name##__* name

DECLARE_HANDLE(HWND);
DECLARE_HANDLE(HINSTANCE);
DECLARE_HANDLE(HDC);
DECLARE_HANDLE(HBITMAP);
DECLARE_HANDLE(HBRUSH);
DECLARE_HANDLE(HPEN);
DECLARE_HANDLE(HFONT);
DECLARE_HANDLE(HRGN);
DECLARE_HANDLE(HMENU);
DECLARE_HANDLE(HICON);
DECLARE_HANDLE(HMONITOR);
DECLARE_HANDLE(HDROP);
DECLARE_HANDLE(HRSRC);
// The same type as HINSTANCE, so the two mix freely and cannot be told apart by overloading.
typedef HINSTANCE HMODULE;
typedef HICON HCURSOR;
// An untyped pointer, so SelectObject and DeleteObject take pens, brushes, fonts and bitmaps
// without a cast. What SelectObject returns must be cast back to its specific handle type.
typedef void* HGDIOBJ;
typedef HANDLE HGLOBAL;

// Stores a 16-bit number in a pointer so that one parameter can take either a name or an id. The
// result must not be dereferenced: 32512 becomes the address 0x7F00, not a string.
#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEA
// An id leaves nothing above bit 15: 0x7F00 >> 16 is 0. A null pointer passes this test too, so
// callers that treat null separately must check for it first.
#define IS_INTRESOURCE(p) ((((ULONG_PTR)(p)) >> 16) == 0)

// For 0x12345678 this gives 0x5678 and HIWORD gives 0x1234. The cast through DWORD_PTR lets both
// take pointer-sized parameters, and bits above 31 are ignored.
#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)(((DWORD_PTR)(w)) & 0xff))
#define HIBYTE(w) ((BYTE)((((DWORD_PTR)(w)) >> 8) & 0xff))
// The first argument becomes the low half: MAKELONG(0x5678, 0x1234) is 0x12345678. The high half
// is widened to DWORD before the shift, since a WORD would be promoted to int and 0x8000 << 16
// does not fit in one.
#define MAKELONG(a, b) \
  ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff))) << 16))
// The step through DWORD stops sign extension. With 0xFFFF as the high half MAKELONG is negative,
// and widening it directly to 64 bits would fill the upper half with ones instead of giving
// 0xFFFF0000.
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKELRESULT(l, h) ((LRESULT)(DWORD)MAKELONG(l, h))
// The cast to short keeps the sign, which plain LOWORD loses: 0xFFF6 gives -10 here and 65526
// there. Negative coordinates occur when the mouse is captured and moves left of or above the
// window, or on a monitor left of the primary one.
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
// Signed for the same reason: a high word of 0xFF88 is -120, one notch towards the user.
#define GET_WHEEL_DELTA_WPARAM(wParam) ((short)HIWORD(wParam))
#define GET_KEYSTATE_WPARAM(wParam) (LOWORD(wParam))
// The amount for one wheel notch. Fine-grained wheels may report less per message, so a handler
// that divides by this should carry the remainder over to the next message.
#define WHEEL_DELTA 120

// Red is in the lowest byte, so RGB(0x12, 0x34, 0x56) is 0x00563412, the reverse of the usual web
// notation. The casts to BYTE keep the low eight bits: 256 becomes 0 instead of spilling into the
// next channel.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) (LOBYTE(rgb))
// The cast to WORD drops blue before the shift: 0x563412 becomes 0x3412, then 0x34.
#define GetGValue(rgb) (LOBYTE(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))

#define S_OK ((HRESULT)0)
#define S_FALSE ((HRESULT)1)
// The cast to a signed 32-bit type makes bit 31 the sign, so this is -2147467259 and FAILED sees
// it as below zero.
#define E_FAIL ((HRESULT)0x80004005)
#define E_INVALIDARG ((HRESULT)0x80070057)
// Tests the sign, so S_FALSE, which is 1, counts as success too. Compare with S_OK where the two
// must be told apart.
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

// Counts the terminating null, so a buffer of this size holds a path of at most 259 characters.
#define MAX_PATH 260

// The right and bottom edges lie just outside the rectangle, so the width is right - left with no
// + 1: {10, 20, 110, 70} is 100 by 50.
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

struct POINT {
  LONG x;
  LONG y;
};
typedef POINT* LPPOINT;

struct SIZE {
  LONG cx;
  LONG cy;
};

// ---------------------------------------------------------------------------
// Errors, threads, critical sections, processes, time
// ---------------------------------------------------------------------------

#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_INVALID_WINDOW_HANDLE 1400L
#define ERROR_INVALID_MENU_HANDLE 1401L
#define ERROR_TLW_WITH_WSCHILD 1406L
#define ERROR_CANNOT_FIND_WND_CLASS 1407L
#define ERROR_CLASS_ALREADY_EXISTS 1410L
#define ERROR_CLASS_DOES_NOT_EXIST 1411L
#define ERROR_CLASS_HAS_WINDOWS 1412L
#define ERROR_RESOURCE_DATA_NOT_FOUND 1812L
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813L
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L

// The value belongs to the calling thread and later calls may overwrite it, so read it straight
// after the failure. Success does not generally clear it; where zero is also a valid result, call
// SetLastError(0) beforehand to tell the cases apart.
WIN32_API DWORD GetLastError();
WIN32_API void SetLastError(DWORD error);

// A recursive lock, as on Windows. The storage is large enough for the
// platform's recursive mutex; only the stand-in looks inside.
struct CRITICAL_SECTION {
  // The caller provides this storage, so its size and alignment are part of the binary interface
  // between the library and its users. Once initialised, the object must stay at its address and
  // must not be copied.
  alignas(8) unsigned char opaque[64];
};
typedef CRITICAL_SECTION* LPCRITICAL_SECTION;

// Must come before the first Enter. DeleteCriticalSection is its counterpart and may run only when
// no thread holds or waits for the lock.
WIN32_API void InitializeCriticalSection(LPCRITICAL_SECTION cs);
WIN32_API void DeleteCriticalSection(LPCRITICAL_SECTION cs);
WIN32_API void EnterCriticalSection(LPCRITICAL_SECTION cs);
// Returns at once, with zero if another thread holds the lock. Only a non-zero result must be
// matched by a LeaveCriticalSection.
WIN32_API BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs);
// Must be called by the owning thread, once for each successful Enter or TryEnter. After two
// nested Enters the first Leave still keeps other threads out.
WIN32_API void LeaveCriticalSection(LPCRITICAL_SECTION cs);

// Non-zero, distinct for live threads and stable for a thread's lifetime.
WIN32_API DWORD GetCurrentThreadId();
WIN32_API DWORD GetCurrentProcessId();

// Milliseconds of the window system's clock (see Win32UseManualClock).
WIN32_API DWORD GetTickCount();

// The halves and the 64-bit value share the same eight bytes. With LowPart first this matches a
// little-endian host: LowPart 1 and HighPart 1 read as 4294967297 in QuadPart.
typedef union _LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  LONGLONG QuadPart;
} LARGE_INTEGER;

// The same clock with a finer count: a monotonic counter that ticks
// QueryPerformanceFrequency times a second. Under the manual clock it moves
// only when the clock is advanced.
WIN32_API BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
// Constant while the system runs, so one read can serve many measurements. Multiply before
// dividing to keep precision: 3000 ticks at 10000 a second are 3000 * 1000 / 10000 = 300 ms.
WIN32_API BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);

// ---------------------------------------------------------------------------
// Modules and resources
// ---------------------------------------------------------------------------

#define GET_MODULE_HANDLE_EX_FLAG_PIN 0x00000001
// Adds no reference to the module, so the handle does not keep it loaded.
#define GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT 0x00000002
// Makes the name argument an address inside the wanted module, such as that of one of its own
// functions, instead of a string.
#define GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS 0x00000004

#define RT_RCDATA MAKEINTRESOURCE(10)

// A null name yields the executable that started the process, even when the caller is in a
// library. A library finds its own handle through GetModuleHandleExA with the from-address flag.
WIN32_API HMODULE GetModuleHandleA(LPCSTR moduleName);
WIN32_API BOOL GetModuleHandleExA(DWORD flags, LPCSTR moduleNameOrAddress, HMODULE* module);
// Returns the number of characters copied, without the null. A result equal to size means that the
// path was cut short, and zero means failure.
WIN32_API DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);
WIN32_API DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
// The first step in reading a resource: the result goes to LoadResource for the data handle and to
// SizeofResource for the length, and LockResource then turns the data handle into a pointer. A
// null result here must stop the chain.
WIN32_API HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
WIN32_API HGLOBAL LoadResource(HMODULE module, HRSRC resource);
// The memory belongs to the module and is to be read, not written or freed. The data has no
// terminator of its own, so its length must come from SizeofResource.
WIN32_API LPVOID LockResource(HGLOBAL data);
WIN32_API DWORD SizeofResource(HMODULE module, HRSRC resource);
WIN32_API BOOL FreeResource(HGLOBAL data);
// The plain names are macros, so they also rewrite a class member with the same name, in each file
// that includes this header. A declaration and its callers must both see the macro or both miss
// it, or the names no longer match.
#define GetModuleHandle GetModuleHandleA
#define GetModuleHandleEx GetModuleHandleExA
#define GetModuleFileName GetModuleFileNameA
#define FindResource FindResourceA

// ---------------------------------------------------------------------------
// Rectangles
// ---------------------------------------------------------------------------

WIN32_API BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
WIN32_API BOOL SetRectEmpty(LPRECT rect);
WIN32_API BOOL CopyRect(LPRECT dst, const RECT* src);
// True if the width or the height is zero or negative, so a rectangle with swapped edges counts as
// empty.
WIN32_API BOOL IsRectEmpty(const RECT* rect);
// Compares the four coordinates, so two empty rectangles at different places are not equal.
WIN32_API BOOL EqualRect(const RECT* a, const RECT* b);
// The left and top edges are inside and the right and bottom edges outside: {0, 0, 10, 10}
// contains (9, 9) but not (10, 10). Adjoining rectangles therefore never both claim a point.
WIN32_API BOOL PtInRect(const RECT* rect, POINT pt);
WIN32_API BOOL OffsetRect(LPRECT rect, int dx, int dy);
// Moves each side outwards, so the width grows by twice dx: {10, 10, 20, 20} with (2, 3) becomes
// {8, 7, 22, 23}. Negative amounts shrink it and can leave the edges swapped.
WIN32_API BOOL InflateRect(LPRECT rect, int dx, int dy);
// Returns zero and empties dst when there is no overlap. Rectangles that merely share an edge do
// not overlap.
WIN32_API BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b);
// Ignores an empty input, so a bounding box can be gathered by starting from SetRectEmpty without
// pulling in the origin.
WIN32_API BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b);

// ---------------------------------------------------------------------------
// Window messages
// ---------------------------------------------------------------------------

#define WM_NULL 0x0000
// Sent while CreateWindowEx is still running, so the caller does not yet have the handle.
// Returning -1 destroys the window and makes the creation return null.
#define WM_CREATE 0x0001
// The child windows still exist at this point; they are destroyed afterwards.
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
// Produced when the window has an update region and no other messages are waiting, rather than
// queued for each invalidation. A handler must validate the region, normally through BeginPaint,
// or the message keeps coming back.
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
// Not meant for a window procedure: it makes GetMessage return zero and so ends the message loop.
#define WM_QUIT 0x0012
// A handler that has drawn the background returns non-zero. Zero leaves the erasing to the paint
// handler, which sees it as fErase in PAINTSTRUCT.
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_ACTIVATEAPP 0x001C
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_GETMINMAXINFO 0x0024
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NOTIFY 0x004E
#define WM_CONTEXTMENU 0x007B
// Arrives before WM_CREATE with the same CREATESTRUCT, so it is the usual place to attach an
// object pointer to the window. Returning zero stops the creation.
#define WM_NCCREATE 0x0081
// The last message a window receives, after its children are gone, so state attached to the window
// can be released here.
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_GETDLGCODE 0x0087
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
// Comes from TranslateMessage rather than directly from the keyboard, and carries a character
// instead of a virtual key. In a narrow window procedure that character is in the ANSI code page.
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_KEYLAST 0x0109
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
#define WM_UNDO 0x0304
#define WM_INITDIALOG 0x0110
// The low word of wParam is the item or control id. For a control the high word is its
// notification code, such as EN_CHANGE, and lParam is its window; for a menu both are zero.
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
// Low in priority like WM_PAINT, and several elapsed periods merge into one message. Measure time
// with a clock instead of counting these.
#define WM_TIMER 0x0113
#define WM_INITMENUPOPUP 0x0117
#define WM_CTLCOLOREDIT 0x0133
#define WM_CTLCOLORSTATIC 0x0138
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
// Its position is in screen coordinates, unlike the button and move messages, so use
// ScreenToClient before hit testing.
#define WM_MOUSEWHEEL 0x020A
// Equal to the wheel message, so a filter from WM_MOUSEFIRST to here includes the wheel but misses
// WM_MOUSEHOVER and WM_MOUSELEAVE, which have higher numbers.
#define WM_MOUSELAST 0x020A
// Tells a window that it has lost the capture, also when another window took it. A drag in
// progress should end here as well as on button release.
#define WM_CAPTURECHANGED 0x0215
#define WM_DROPFILES 0x0233
#define WM_MOUSEHOVER 0x02A1
#define WM_MOUSELEAVE 0x02A3
// The range from here belongs to each window class, and the tooltip messages below use it. The
// same number means different things to different classes, so private messages between an
// application's windows start at WM_APP.
#define WM_USER 0x0400
#define WM_APP 0x8000

#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2
// Passes the hit test on to a window underneath that belongs to the same thread.
#define HTTRANSPARENT (-1)
#define HTCLIENT 1
#define MA_ACTIVATE 1

#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
// The same bit as DLGC_WANTALLKEYS, so the two names cannot be told apart in a result.
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_WANTCHARS 0x0080

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

// A message posted to a thread has a null hwnd. The point is the cursor position in screen
// coordinates when the message was posted.
struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
typedef MSG* LPMSG;

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);

// Does not return until the window procedure has handled the message. For a window of another
// thread the caller waits for that thread, so holding a lock which that thread needs causes a
// deadlock.
WIN32_API LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Returns before the message is handled, so anything its parameters point to must outlive the
// call. A non-zero result means that the message was queued, not that it was processed.
WIN32_API BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Such a message has no window, so DispatchMessage delivers it nowhere; the target thread's loop
// must pick it out itself.
WIN32_API BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
WIN32_API void PostQuitMessage(int exitCode);
// Does not wait: zero means that no matching message was there. With both filter limits at zero
// all messages match, and PM_REMOVE is needed to take the message off the queue.
WIN32_API BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Waits for a message and returns zero for WM_QUIT, but -1 on an error such as an invalid window.
// A loop should therefore test for a result above zero.
WIN32_API BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
// Call it before DispatchMessage. It leaves the key message as it is and posts the matching
// WM_CHAR separately, so without it text input gets no characters.
WIN32_API BOOL TranslateMessage(const MSG* msg);
WIN32_API LRESULT DispatchMessageA(const MSG* msg);
// Supplies the standard behaviour for messages a procedure does not handle; for WM_CLOSE it
// destroys the window. Its result should be returned to the caller.
WIN32_API LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Subclassing code must use this instead of calling the saved procedure directly, as the value
// read from a window may be a token for text conversion and not a plain function address.
WIN32_API LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Text messages sent with SendMessageW carry UTF-16.
WIN32_API LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
WIN32_API LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
WIN32_API LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
#define SendMessage SendMessageA
#define PostMessage PostMessageA
#define PostThreadMessage PostThreadMessageA
#define PeekMessage PeekMessageA
#define GetMessage GetMessageA
#define DispatchMessage DispatchMessageA
#define DefWindowProc DefWindowProcA
#define CallWindowProc CallWindowProcA

// ---------------------------------------------------------------------------
// Window classes and windows
// ---------------------------------------------------------------------------

#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_GLOBALCLASS 0x4000

#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// Two bits, WS_BORDER | WS_DLGFRAME. A window with just a border also gives a non-zero result for
// style & WS_CAPTION, so compare the masked value with WS_CAPTION.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
// Shares its bit with WS_GROUP, as WS_MAXIMIZEBOX does with WS_TABSTOP. The meaning depends on the
// window: box buttons on a framed window with a system menu, keyboard navigation on a control in a
// dialog.
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
// WS_OVERLAPPED adds nothing because it is zero, so the whole value is 0x00CF0000. An overlapped
// window is recognised by the absence of both WS_POPUP and WS_CHILD.
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)

#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_ACCEPTFILES 0x00000010L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_MDICHILD 0x00000040L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTROLPARENT 0x00010000L
#define WS_EX_APPWINDOW 0x00040000L
#define WS_EX_LAYERED 0x00080000L
#define WS_EX_NOACTIVATE 0x08000000L

// The lowest int, which no real coordinate uses. It lets the system choose the place or size of an
// overlapped window; other kinds get zero instead.
#define CW_USEDEFAULT ((int)0x80000000)

// The predefined indexes are negative because those from zero upwards address the extra bytes
// reserved through cbWndExtra.
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWLP_ID (-12)
// One pointer-sized slot per window for its creator, zero until it is set. Store an address with
// the LongPtr functions, since the Long ones carry 32 bits.
#define GWLP_USERDATA (-21)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWL_ID (-12)
#define GWL_USERDATA (-21)

#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5

#define GA_PARENT 1
#define GA_ROOT 2
#define GA_ROOTOWNER 3

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

// The SWP_NO flags switch parts of SetWindowPos off, so with flags of zero it moves, resizes,
// restacks and activates the window. A call meant just to resize needs SWP_NOMOVE and usually
// SWP_NOZORDER and SWP_NOACTIVATE.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
// Makes the window recalculate its frame. Needed after a change of style through SetWindowLong,
// which otherwise may not show.
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200
#define SWP_NOSENDCHANGING 0x0400

// These four values are places in the stacking order for SetWindowPos, not windows, so they must
// not be passed where a real handle is expected.
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)

struct WNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};
typedef WNDCLASSA WNDCLASS;

struct WNDCLASSEXA {
  // Must be set to sizeof the structure before registration.
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
  HICON hIconSm;
};
typedef WNDCLASSEXA WNDCLASSEX;

// Describes the creation call to WM_NCCREATE and WM_CREATE. Sizes and positions are stored height
// first and y before x, so do not fill or read it by position in the argument list.
struct CREATESTRUCTA {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  // Signed, unlike the style argument, so a popup window's style is negative here. Test it with a
  // mask instead of comparing it with zero.
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};
typedef CREATESTRUCTA CREATESTRUCT;
typedef CREATESTRUCTA* LPCREATESTRUCTA;
typedef CREATESTRUCTA* LPCREATESTRUCT;

// Returns non-zero to go on with the enumeration and zero to stop it.
typedef BOOL(CALLBACK* WNDENUMPROC)(HWND, LPARAM);

WIN32_API ATOM RegisterClassA(const WNDCLASSA* wndClass);
WIN32_API ATOM RegisterClassExA(const WNDCLASSEXA* wndClass);
// Fails while a window of the class still exists. A library must do this before it is unloaded, or
// the class would keep pointing at a procedure that is gone.
WIN32_API BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);
WIN32_API BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, WNDCLASSA* wndClass);
WIN32_API int GetClassNameA(HWND hwnd, LPSTR className, int maxCount);
#define RegisterClass RegisterClassA
#define RegisterClassEx RegisterClassExA
#define UnregisterClass UnregisterClassA
#define GetClassInfo GetClassInfoA
#define GetClassName GetClassNameA

// For a child window menuOrId is the control id cast to HMENU, otherwise a menu. The procedure
// already receives messages before this returns, so it must use the handle passed to it and not a
// variable that the result is assigned to.
WIN32_API HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                               int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param);
#define CreateWindowEx CreateWindowExA
#define CreateWindowA(className, windowName, style, x, y, w, h, parent, menu, instance, param) \
  CreateWindowExA(0L, className, windowName, style, x, y, w, h, parent, menu, instance, param)
#define CreateWindow CreateWindowA
WIN32_API HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                               int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param);
// Destroys child and owned windows too, and must be called on the thread that created the window.
WIN32_API BOOL DestroyWindow(HWND hwnd);
WIN32_API BOOL IsWindow(HWND hwnd);
// Takes the parents into account: a child with WS_VISIBLE inside a hidden parent is not visible.
WIN32_API BOOL IsWindowVisible(HWND hwnd);
WIN32_API BOOL IsWindowEnabled(HWND hwnd);
WIN32_API BOOL EnableWindow(HWND hwnd, BOOL enable);
WIN32_API BOOL IsChild(HWND parent, HWND hwnd);
// For a popup window this gives the owner instead of a parent. GetAncestor with GA_PARENT leaves
// owners out.
WIN32_API HWND GetParent(HWND hwnd);
// Leaves the WS_CHILD and WS_POPUP styles alone, so a caller that turns a top-level window into a
// child or back must change them itself.
WIN32_API HWND SetParent(HWND hwnd, HWND newParent);
WIN32_API HWND GetWindow(HWND hwnd, UINT relation);
WIN32_API HWND GetAncestor(HWND hwnd, UINT flags);
WIN32_API HWND GetDesktopWindow();
WIN32_API HWND GetDlgItem(HWND parent, int id);
WIN32_API int GetDlgCtrlID(HWND hwnd);
// Returns whether the window was visible before, not whether the call worked.
WIN32_API BOOL ShowWindow(HWND hwnd, int cmdShow);
WIN32_API BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
WIN32_API BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
WIN32_API BOOL BringWindowToTop(HWND hwnd);
// The left and top are zero, so right and bottom are the size of the client area. GetWindowRect
// instead gives the outer frame in screen coordinates.
WIN32_API BOOL GetClientRect(HWND hwnd, LPRECT rect);
WIN32_API BOOL GetWindowRect(HWND hwnd, LPRECT rect);
WIN32_API BOOL ClientToScreen(HWND hwnd, LPPOINT point);
WIN32_API BOOL ScreenToClient(HWND hwnd, LPPOINT point);
// A null window stands for the screen. A RECT can be converted as two points by passing its
// address and a count of 2, because its four fields lie in memory like two POINTs.
WIN32_API int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
WIN32_API BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu);
// Goes from a wanted client area to the outer window: it expands the rectangle by the frame, so
// left and top usually turn negative. Pass right - left and bottom - top as the size for
// CreateWindowEx.
WIN32_API BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
WIN32_API HWND WindowFromPoint(POINT point);
WIN32_API LONG_PTR GetWindowLongPtrA(HWND hwnd, int index);
// Returns the previous value, which may itself be zero. Clear the last error first if failure has
// to be told apart from that.
WIN32_API LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value);
WIN32_API LONG GetWindowLongA(HWND hwnd, int index);
WIN32_API LONG SetWindowLongA(HWND hwnd, int index, LONG value);
WIN32_API BOOL SetWindowTextA(HWND hwnd, LPCSTR text);
// maxCount includes the null, so a 10-character buffer receives at most 9 characters. The result
// is the length actually copied.
WIN32_API int GetWindowTextA(HWND hwnd, LPSTR text, int maxCount);
WIN32_API int GetWindowTextLengthA(HWND hwnd);
WIN32_API LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
WIN32_API BOOL SetWindowTextW(HWND hwnd, LPCWSTR text);
WIN32_API int GetWindowTextW(HWND hwnd, LPWSTR text, int maxCount);
WIN32_API int GetWindowTextLengthW(HWND hwnd);
WIN32_API BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam);
WIN32_API BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);
WIN32_API HWND FindWindowA(LPCSTR className, LPCSTR windowName);
WIN32_API HWND FindWindowExA(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName);
// The thread id is the return value; the process id goes through the pointer, which may be null.
WIN32_API DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId);
WIN32_API BOOL SetForegroundWindow(HWND hwnd);
WIN32_API HWND GetForegroundWindow();
WIN32_API HWND SetActiveWindow(HWND hwnd);
WIN32_API HWND GetActiveWindow();
#define GetWindowLongPtr GetWindowLongPtrA
#define SetWindowLongPtr SetWindowLongPtrA
#define GetWindowLong GetWindowLongA
#define SetWindowLong SetWindowLongA
#define SetWindowText SetWindowTextA
#define GetWindowText GetWindowTextA
#define GetWindowTextLength GetWindowTextLengthA
#define FindWindow FindWindowA
#define FindWindowEx FindWindowExA

// ---------------------------------------------------------------------------
// Timers
// ---------------------------------------------------------------------------

#define USER_TIMER_MINIMUM 0x0000000A
// Periods outside the two limits are brought back to them: the shortest is 0x0A, or 10 ms, and the
// longest about 24.8 days.
#define USER_TIMER_MAXIMUM 0x7FFFFFFF

typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

// For a given window a second call with the same id replaces the timer. With a null window the id
// is chosen by the system, so keep the return value for KillTimer.
WIN32_API UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
// Does not remove a WM_TIMER that is already in the queue, so a handler may still see one
// afterwards.
WIN32_API BOOL KillTimer(HWND hwnd, UINT_PTR id);

// ---------------------------------------------------------------------------
// Input: focus, capture, keyboard, mouse, cursors
// ---------------------------------------------------------------------------

#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_LWIN 0x5B
#define VK_RWIN 0x5C
// The ten digits are consecutive, so virtualKey - VK_NUMPAD0 gives the digit: 0x67 - 0x60 is 7.
// With Num Lock off these keys report navigation codes such as VK_HOME instead.
#define VK_NUMPAD0 0x60
#define VK_NUMPAD1 0x61
#define VK_NUMPAD2 0x62
#define VK_NUMPAD3 0x63
#define VK_NUMPAD4 0x64
#define VK_NUMPAD5 0x65
#define VK_NUMPAD6 0x66
#define VK_NUMPAD7 0x67
#define VK_NUMPAD8 0x68
#define VK_NUMPAD9 0x69
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91
// Key messages carry the general VK_SHIFT, VK_CONTROL and VK_MENU; the sided codes are for
// GetKeyState and GetAsyncKeyState.
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5
#define VK_OEM_1 0xBA
#define VK_OEM_PLUS 0xBB
#define VK_OEM_COMMA 0xBC
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2 0xBF

WIN32_API HWND SetFocus(HWND hwnd);
WIN32_API HWND GetFocus();
// Sends mouse input to this window even when the cursor is outside it, until ReleaseCapture or
// until another window takes it. One window at a time holds it, and the previous holder is
// returned.
WIN32_API HWND SetCapture(HWND hwnd);
WIN32_API BOOL ReleaseCapture();
WIN32_API HWND GetCapture();
// The top bit means down, so test for a result below zero; the lowest bit is the toggle state of
// keys such as Caps Lock. The state matches the message being handled, while GetAsyncKeyState
// reports the key as it is now.
WIN32_API SHORT GetKeyState(int virtualKey);
WIN32_API SHORT GetAsyncKeyState(int virtualKey);
WIN32_API BOOL GetCursorPos(LPPOINT point);
WIN32_API BOOL SetCursorPos(int x, int y);
// Keeps a counter and shows the cursor while it is zero or more, so each hide needs one matching
// show.
WIN32_API int ShowCursor(BOOL show);

#define TME_HOVER 0x00000001
#define TME_LEAVE 0x00000002
#define TME_NONCLIENT 0x00000010
#define TME_QUERY 0x40000000
#define TME_CANCEL 0x80000000
#define HOVER_DEFAULT 0xFFFFFFFF

// A request holds for one WM_MOUSELEAVE or WM_MOUSEHOVER and must then be made again, typically on
// the next mouse move. Set cbSize before the call.
struct TRACKMOUSEEVENT {
  DWORD cbSize;
  DWORD dwFlags;
  HWND hwndTrack;
  DWORD dwHoverTime;
};
typedef TRACKMOUSEEVENT* LPTRACKMOUSEEVENT;

WIN32_API BOOL TrackMouseEvent(LPTRACKMOUSEEVENT event);

#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)

// The predefined IDC_ cursors are loaded with a null instance. They are shared and are not to be
// destroyed.
WIN32_API HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR cursorName);
WIN32_API HCURSOR SetCursor(HCURSOR cursor);
WIN32_API HCURSOR GetCursor();
#define LoadCursor LoadCursorA

// ---------------------------------------------------------------------------
// Painting, device contexts and GDI objects
// ---------------------------------------------------------------------------

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  // The bounding box of what needs painting, in client coordinates.
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};
typedef PAINTSTRUCT* LPPAINTSTRUCT;

#define RDW_INVALIDATE 0x0001
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800

// Marks an area for a later WM_PAINT and draws nothing itself. Repeated calls add up to one update
// region, and a null rectangle means the whole client area.
WIN32_API BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
WIN32_API BOOL ValidateRect(HWND hwnd, const RECT* rect);
WIN32_API BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
// Sends WM_PAINT straight to the procedure, past the queue, and does nothing if the update region
// is empty.
WIN32_API BOOL UpdateWindow(HWND hwnd);
WIN32_API BOOL RedrawWindow(HWND hwnd, const RECT* updateRect, HRGN updateRegion, UINT flags);
// Validates the update region and clips drawing to it, so it belongs in a WM_PAINT handler. Each
// call needs an EndPaint with the same structure.
WIN32_API HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint);
WIN32_API BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);

WIN32_API HDC GetDC(HWND hwnd);
// Must match each GetDC. A context made by CreateCompatibleDC goes to DeleteDC instead, and one
// from BeginPaint to EndPaint.
WIN32_API int ReleaseDC(HWND hwnd, HDC hdc);
WIN32_API HWND WindowFromDC(HDC hdc);
// A new memory context holds a bitmap of one pixel, so select a bitmap of the needed size before
// drawing.
WIN32_API HDC CreateCompatibleDC(HDC hdc);
WIN32_API BOOL DeleteDC(HDC hdc);
// Returns the object that was selected before. Keep it and select it again when done, as an object
// should not be deleted while a context still uses it.
WIN32_API HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
WIN32_API BOOL DeleteObject(HGDIOBJ object);
WIN32_API HGDIOBJ GetCurrentObject(HDC hdc, UINT type);

#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_MEMDC 10
WIN32_API DWORD GetObjectType(HGDIOBJ object);

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17
#define DC_BRUSH 18
#define DC_PEN 19
// Stock objects belong to the system and need no DeleteObject. The same holds for the brushes from
// GetSysColorBrush.
WIN32_API HGDIOBJ GetStockObject(int object);

#define COLOR_WINDOW 5
#define COLOR_WINDOWTEXT 8
#define COLOR_BTNFACE 15
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
WIN32_API DWORD GetSysColor(int index);
WIN32_API HBRUSH GetSysColorBrush(int index);

#define PS_SOLID 0
#define PS_DASH 1
#define PS_NULL 5
WIN32_API HBRUSH CreateSolidBrush(COLORREF color);
WIN32_API HPEN CreatePen(int style, int width, COLORREF color);
// Takes its colour format from the context. A fresh memory context holds a monochrome bitmap, so
// pass the window's context to get a colour one.
WIN32_API HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
// Affects drawing while the stock DC_BRUSH is in use, which saves creating a brush for each
// colour.
WIN32_API COLORREF SetDCBrushColor(HDC hdc, COLORREF color);
WIN32_API COLORREF GetDCBrushColor(HDC hdc);
WIN32_API COLORREF SetTextColor(HDC hdc, COLORREF color);
WIN32_API COLORREF GetTextColor(HDC hdc);
WIN32_API COLORREF SetBkColor(HDC hdc, COLORREF color);
WIN32_API COLORREF GetBkColor(HDC hdc);
#define TRANSPARENT 1
#define OPAQUE 2
WIN32_API int SetBkMode(HDC hdc, int mode);
WIN32_API int GetBkMode(HDC hdc);
// All bits set. RGB leaves the top byte zero, so this cannot be mistaken for a real colour;
// GetPixel returns it for a point outside the clipping area.
#define CLR_INVALID 0xFFFFFFFF
WIN32_API COLORREF GetPixel(HDC hdc, int x, int y);
WIN32_API COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
// Leaves out the right and bottom edges, in line with how RECT measures its size.
WIN32_API int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);

#define SRCCOPY 0x00CC0020
#define PATCOPY 0x00F00021
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062
// The last argument decides which inputs count: SRCCOPY copies the source, PATCOPY uses the
// destination's brush, and the blackness and whiteness codes need neither, so the source may be
// null.
WIN32_API BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};

#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  ULONG_PTR lbHatch;
};

struct LOGPEN {
  UINT lopnStyle;
  // A point, but just its x is the width of the pen; y is unused.
  POINT lopnWidth;
  COLORREF lopnColor;
};

// Fonts. The stand-in does not render text itself: it keeps the font's
// description, which the raster library reads back with GetObject.
#define LF_FACESIZE 32

struct LOGFONTA {
  // A negative value asks for a character height and a positive one for a cell height, which
  // includes internal leading. The same number therefore gives a smaller font when positive.
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  // Holds 31 characters and the null.
  CHAR lfFaceName[LF_FACESIZE];
};
typedef LOGFONTA LOGFONT;
typedef LOGFONTA* LPLOGFONTA;
typedef LOGFONTA* LPLOGFONT;

#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_REGULAR 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define OUT_DEFAULT_PRECIS 0
#define OUT_TT_PRECIS 4
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30

WIN32_API HFONT CreateFontIndirectA(const LOGFONTA* font);
WIN32_API HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                            DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                            DWORD quality, DWORD pitchAndFamily, LPCSTR faceName);
// The kind of handle decides which structure is written: LOGFONT for a font, BITMAP for a bitmap,
// LOGBRUSH or LOGPEN for those. Returns the bytes stored, or zero on failure.
WIN32_API int GetObjectA(HANDLE object, int size, LPVOID buffer);
#define CreateFontIndirect CreateFontIndirectA
#define CreateFont CreateFontA
#define GetObject GetObjectA

// Text format flags. The stand-in draws no text; the raster library takes
// these flags for its own text drawing.
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
// Takes effect together with DT_SINGLELINE.
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_NOCLIP 0x00000100
// Measures instead of drawing: the rectangle is changed to fit the text.
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_END_ELLIPSIS 0x00008000
#define DT_WORD_ELLIPSIS 0x00040000

// ---------------------------------------------------------------------------
// Controls: EDIT, STATIC, tooltips
// ---------------------------------------------------------------------------

#define WC_EDITA "Edit"
#define WC_EDIT WC_EDITA
#define WC_STATICA "Static"
#define WC_STATIC WC_STATICA

#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_READONLY 0x0800L
#define ES_WANTRETURN 0x1000L
#define ES_NUMBER 0x2000L

#define EM_GETSEL 0x00B0
// A start of 0 with an end of -1 selects everything, and a start of -1 removes the selection.
#define EM_SETSEL 0x00B1
#define EM_REPLACESEL 0x00C2
// Limits what the user can type or paste; text set by the program may be longer.
#define EM_LIMITTEXT 0x00C5
#define EM_CANUNDO 0x00C6
#define EM_UNDO 0x00C7
#define EM_EMPTYUNDOBUFFER 0x00CD
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_GETLIMITTEXT 0x00D5

#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
// Also sent when the program changes the text, so a handler that sets the text itself needs a
// guard against calling itself again.
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_MAXTEXT 0x0501

#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define SS_NOTIFY 0x00000100L

#define TOOLTIPS_CLASSA "tooltips_class32"
#define TOOLTIPS_CLASS TOOLTIPS_CLASSA

#define TTS_ALWAYSTIP 0x01
#define TTS_NOPREFIX 0x02
#define TTS_NOANIMATE 0x10
#define TTS_NOFADE 0x20
#define TTS_BALLOON 0x40

// Says that uId is a window handle and the tool is that whole window, so rect is not used.
#define TTF_IDISHWND 0x0001
#define TTF_CENTERTIP 0x0002
#define TTF_RTLREADING 0x0004
// Lets the tooltip watch the tool's mouse messages itself. Without it the owner must pass them on
// with TTM_RELAYEVENT.
#define TTF_SUBCLASS 0x0010
#define TTF_TRACK 0x0020
#define TTF_ABSOLUTE 0x0080
#define TTF_TRANSPARENT 0x0100

#define TTDT_AUTOMATIC 0
#define TTDT_RESHOW 1
#define TTDT_AUTOPOP 2
#define TTDT_INITIAL 3

// A marker, not a string: the tooltip asks the owner for the text when it needs it. Code that
// reads lpszText must check for this value before following the pointer.
#define LPSTR_TEXTCALLBACKA ((LPSTR)-1L)
#define LPSTR_TEXTCALLBACK LPSTR_TEXTCALLBACKA

#define TTM_ACTIVATE (WM_USER + 1)
#define TTM_SETDELAYTIME (WM_USER + 3)
#define TTM_ADDTOOLA (WM_USER + 4)
#define TTM_DELTOOLA (WM_USER + 5)
#define TTM_NEWTOOLRECTA (WM_USER + 6)
#define TTM_RELAYEVENT (WM_USER + 7)
#define TTM_GETTOOLINFOA (WM_USER + 8)
#define TTM_SETTOOLINFOA (WM_USER + 9)
#define TTM_GETTEXTA (WM_USER + 11)
#define TTM_UPDATETIPTEXTA (WM_USER + 12)
#define TTM_GETTOOLCOUNT (WM_USER + 13)
#define TTM_TRACKACTIVATE (WM_USER + 17)
#define TTM_TRACKPOSITION (WM_USER + 18)
#define TTM_GETDELAYTIME (WM_USER + 21)
#define TTM_SETMAXTIPWIDTH (WM_USER + 24)
#define TTM_GETMAXTIPWIDTH (WM_USER + 25)
#define TTM_POP (WM_USER + 28)
#define TTM_UPDATE (WM_USER + 29)
#define TTM_POPUP (WM_USER + 34)
#define TTM_ADDTOOL TTM_ADDTOOLA
#define TTM_DELTOOL TTM_DELTOOLA
#define TTM_NEWTOOLRECT TTM_NEWTOOLRECTA
#define TTM_GETTOOLINFO TTM_GETTOOLINFOA
#define TTM_SETTOOLINFO TTM_SETTOOLINFOA
#define TTM_GETTEXT TTM_GETTEXTA
#define TTM_UPDATETIPTEXT TTM_UPDATETIPTEXTA

// A tool is identified by hwnd and uId together, so later calls to update or delete it must repeat
// the pair used to add it. Set cbSize first.
struct TTTOOLINFOA {
  UINT cbSize;
  UINT uFlags;
  HWND hwnd;
  UINT_PTR uId;
  RECT rect;
  HINSTANCE hinst;
  LPSTR lpszText;
  LPARAM lParam;
  void* lpReserved;
};
typedef TTTOOLINFOA TOOLINFOA;
typedef TTTOOLINFOA TTTOOLINFO;
typedef TTTOOLINFOA TOOLINFO;
typedef TTTOOLINFOA* LPTOOLINFOA;
typedef TTTOOLINFOA* LPTOOLINFO;

#define ICC_LISTVIEW_CLASSES 0x00000001
#define ICC_TREEVIEW_CLASSES 0x00000002
#define ICC_BAR_CLASSES 0x00000004
#define ICC_TAB_CLASSES 0x00000008
#define ICC_WIN95_CLASSES 0x000000FF
#define ICC_STANDARD_CLASSES 0x00004000

struct INITCOMMONCONTROLSEX {
  DWORD dwSize;
  DWORD dwICC;
};
typedef INITCOMMONCONTROLSEX* LPINITCOMMONCONTROLSEX;

// Call before creating a tooltip or other common control, since it registers their window classes.
WIN32_API BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);
WIN32_API void InitCommonControls();

// ---------------------------------------------------------------------------
// Menus
// ---------------------------------------------------------------------------

#define MF_INSERT 0x00000000L
#define MF_CHANGE 0x00000080L
// Shares its value with MF_OWNERDRAW, as MF_DELETE does with MF_USECHECKBITMAPS, MF_REMOVE with
// MF_DEFAULT and MF_CHANGE with MF_HILITE. What such a bit means depends on the function that
// receives it.
#define MF_APPEND 0x00000100L
#define MF_DELETE 0x00000200L
#define MF_REMOVE 0x00001000L
#define MF_BYCOMMAND 0x00000000L
// Makes the item number a zero-based position. MF_BYCOMMAND is zero, so leaving this flag out
// means lookup by id.
#define MF_BYPOSITION 0x00000400L
#define MF_SEPARATOR 0x00000800L
#define MF_ENABLED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_UNCHECKED 0x00000000L
#define MF_CHECKED 0x00000008L
#define MF_USECHECKBITMAPS 0x00000200L
#define MF_STRING 0x00000000L
#define MF_BITMAP 0x00000004L
#define MF_OWNERDRAW 0x00000100L
#define MF_POPUP 0x00000010L
#define MF_MENUBARBREAK 0x00000020L
#define MF_MENUBREAK 0x00000040L
#define MF_UNHILITE 0x00000000L
#define MF_HILITE 0x00000080L
#define MF_DEFAULT 0x00001000L

#define MFT_STRING MF_STRING
#define MFT_BITMAP MF_BITMAP
#define MFT_MENUBARBREAK MF_MENUBARBREAK
#define MFT_MENUBREAK MF_MENUBREAK
#define MFT_OWNERDRAW MF_OWNERDRAW
#define MFT_RADIOCHECK 0x00000200L
#define MFT_SEPARATOR MF_SEPARATOR
// Combines MF_GRAYED and MF_DISABLED, 1 | 2. MFS_DISABLED is the same value, so an item set
// through MENUITEMINFO with either looks grey.
#define MFS_GRAYED 0x00000003L
#define MFS_DISABLED MFS_GRAYED
#define MFS_CHECKED MF_CHECKED
#define MFS_HILITE MF_HILITE
#define MFS_ENABLED MF_ENABLED
#define MFS_UNCHECKED MF_UNCHECKED
#define MFS_UNHILITE MF_UNHILITE
#define MFS_DEFAULT MF_DEFAULT

#define MIIM_STATE 0x00000001
#define MIIM_ID 0x00000002
#define MIIM_SUBMENU 0x00000004
#define MIIM_CHECKMARKS 0x00000008
#define MIIM_TYPE 0x00000010
#define MIIM_DATA 0x00000020
#define MIIM_STRING 0x00000040
#define MIIM_BITMAP 0x00000080
#define MIIM_FTYPE 0x00000100

struct MENUITEMINFOA {
  UINT cbSize;
  // Tells which fields the call reads or fills; the others are ignored.
  UINT fMask;
  UINT fType;
  UINT fState;
  UINT wID;
  HMENU hSubMenu;
  HBITMAP hbmpChecked;
  HBITMAP hbmpUnchecked;
  ULONG_PTR dwItemData;
  LPSTR dwTypeData;
  // When reading text, set this to the buffer size before each call, because it comes back as the
  // text length without the null.
  UINT cch;
  HBITMAP hbmpItem;
};
typedef MENUITEMINFOA MENUITEMINFO;
typedef MENUITEMINFOA* LPMENUITEMINFOA;
typedef MENUITEMINFOA* LPMENUITEMINFO;
typedef const MENUITEMINFOA* LPCMENUITEMINFOA;

#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_HORIZONTAL 0x0000L
#define TPM_VERTICAL 0x0040L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L
#define TPM_RECURSE 0x0001L

struct TPMPARAMS {
  UINT cbSize;
  RECT rcExclude;
};
typedef TPMPARAMS* LPTPMPARAMS;

WIN32_API HMENU CreatePopupMenu();
WIN32_API HMENU CreateMenu();
// Destroys submenus too. A menu attached to a window goes with the window, so this is for menus
// that are not attached.
WIN32_API BOOL DestroyMenu(HMENU menu);
WIN32_API BOOL IsMenu(HMENU menu);
// With MF_POPUP the third argument is a submenu handle instead of an id, and the submenu then
// belongs to this menu.
WIN32_API BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, LPCSTR text);
WIN32_API BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, LPCWSTR text);
WIN32_API BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, LPCSTR text);
WIN32_API BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA info);
WIN32_API BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOA info);
WIN32_API BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA info);
WIN32_API int GetMenuItemCount(HMENU menu);
// Gives (UINT)-1 for an item that opens a submenu, as such an item has no command id.
WIN32_API UINT GetMenuItemID(HMENU menu, int position);
WIN32_API HMENU GetSubMenu(HMENU menu, int position);
WIN32_API UINT GetMenuState(HMENU menu, UINT item, UINT flags);
WIN32_API int GetMenuStringA(HMENU menu, UINT item, LPSTR text, int maxCount, UINT flags);
WIN32_API DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
WIN32_API BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);
WIN32_API BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
// Detaches a submenu and leaves it usable, while DeleteMenu destroys it along with the item.
WIN32_API BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
WIN32_API BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* ignored);
// Stays in the call until the menu closes, while the owner goes on receiving messages. With
// TPM_RETURNCMD the result is the chosen id, or zero if nothing was chosen; otherwise the choice
// arrives as WM_COMMAND.
WIN32_API BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params);
#define AppendMenu AppendMenuA
#define InsertMenu InsertMenuA
#define InsertMenuItem InsertMenuItemA
#define GetMenuItemInfo GetMenuItemInfoA
#define SetMenuItemInfo SetMenuItemInfoA
#define GetMenuString GetMenuStringA

// ---------------------------------------------------------------------------
// Message boxes and common dialogs
// ---------------------------------------------------------------------------

#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_CANCELTRYCONTINUE 0x00000006L
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_TOPMOST 0x00040000L
// The three masks split a type into its parts: MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2 is 0x134,
// giving 4 for the buttons, 0x30 for the icon and 0x100 for the default.
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONMASK 0x000000F0L
#define MB_DEFMASK 0x00000F00L

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDTRYAGAIN 10
#define IDCONTINUE 11

// Runs a message loop until it is answered, so timers and paint handlers of the calling thread can
// run inside this call. Returns the ID of the button, or zero on failure.
WIN32_API int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
WIN32_API int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
#define MessageBox MessageBoxA

typedef UINT_PTR(CALLBACK* LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);
typedef UINT_PTR(CALLBACK* LPCCHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_ENABLEHOOK 0x00000020
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_EXPLORER 0x00080000
#define OFN_DONTADDTORECENT 0x02000000

#define FNERR_BUFFERTOOSMALL 0x3003

struct OPENFILENAMEA {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  // Pairs of label and pattern, each ended by a null, with one more null after the last pair. An
  // ordinary string without that extra null would be read past its end.
  LPCSTR lpstrFilter;
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  // Counts the pairs from 1; on return it holds the one the user picked.
  DWORD nFilterIndex;
  // Used both ways: its text is the initial file name and the choice is written back over it.
  // Start it with a null if there is no initial name.
  LPSTR lpstrFile;
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  LPCSTR lpstrDefExt;
  LPARAM lCustData;
  LPOFNHOOKPROC lpfnHook;
  LPCSTR lpTemplateName;
  void* pvReserved;
  DWORD dwReserved;
  DWORD FlagsEx;
};
typedef OPENFILENAMEA OPENFILENAME;

struct OPENFILENAMEW {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCWSTR lpstrFilter;
  LPWSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;
  LPWSTR lpstrFile;
  // Counted in 16-bit units, not bytes, so a WCHAR array passes its element count.
  DWORD nMaxFile;
  LPWSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCWSTR lpstrInitialDir;
  LPCWSTR lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  LPCWSTR lpstrDefExt;
  LPARAM lCustData;
  LPOFNHOOKPROC lpfnHook;
  LPCWSTR lpTemplateName;
  void* pvReserved;
  DWORD dwReserved;
  DWORD FlagsEx;
};
typedef OPENFILENAMEW* LPOPENFILENAMEW;
typedef OPENFILENAMEA* LPOPENFILENAMEA;
typedef OPENFILENAMEA* LPOPENFILENAME;

#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CC_PREVENTFULLOPEN 0x00000004
#define CC_SHOWHELP 0x00000008
#define CC_ENABLEHOOK 0x00000010
#define CC_SOLIDCOLOR 0x00000080
#define CC_ANYCOLOR 0x00000100

struct CHOOSECOLORA {
  DWORD lStructSize;
  HWND hwndOwner;
  HWND hInstance;
  COLORREF rgbResult;
  // Points to 16 colours that the caller owns. The dialog reads and updates them, so keep the
  // array between calls to preserve the user's custom colours.
  COLORREF* lpCustColors;
  DWORD Flags;
  LPARAM lCustData;
  LPCCHOOKPROC lpfnHook;
  LPCSTR lpTemplateName;
};
typedef CHOOSECOLORA CHOOSECOLOR;
typedef CHOOSECOLORA* LPCHOOSECOLORA;
typedef CHOOSECOLORA* LPCHOOSECOLOR;

WIN32_API BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn);
WIN32_API BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn);
WIN32_API BOOL GetOpenFileNameW(LPOPENFILENAMEW ofn);
WIN32_API BOOL GetSaveFileNameW(LPOPENFILENAMEW ofn);
WIN32_API BOOL ChooseColorA(LPCHOOSECOLORA cc);
// A dialog returns zero both for a cancel and for an error. This gives zero after a cancel and a
// code such as FNERR_BUFFERTOOSMALL after an error.
WIN32_API DWORD CommDlgExtendedError();
#define GetOpenFileName GetOpenFileNameA
#define GetSaveFileName GetSaveFileNameA
#define ChooseColor ChooseColorA

// ---------------------------------------------------------------------------
// Files: ini files, special folders
// ---------------------------------------------------------------------------

// Paths given to these functions may use '\\' or '/' between their parts, as
// on Windows.
WIN32_API DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR returned, DWORD size,
                                         LPCSTR fileName);
WIN32_API UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);
// A null value deletes the key, and a null key deletes the whole section.
WIN32_API BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);
// The wide forms keep the file's text in the ANSI code page, as Windows does
// for a file that does not begin with a UTF-16 byte order mark.
WIN32_API DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR returned,
                                         DWORD size, LPCWSTR fileName);
WIN32_API BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName);
#define GetPrivateProfileString GetPrivateProfileStringA
#define GetPrivateProfileInt GetPrivateProfileIntA
#define WritePrivateProfileString WritePrivateProfileStringA

#define CSIDL_DESKTOP 0x0000
#define CSIDL_PERSONAL 0x0005
#define CSIDL_MYDOCUMENTS CSIDL_PERSONAL
#define CSIDL_DESKTOPDIRECTORY 0x0010
#define CSIDL_APPDATA 0x001a
#define CSIDL_LOCAL_APPDATA 0x001c
#define CSIDL_COMMON_APPDATA 0x0023
#define CSIDL_WINDOWS 0x0024
#define CSIDL_PROGRAM_FILES 0x0026
// Combined with a folder number to create the folder if it does not exist yet.
#define CSIDL_FLAG_CREATE 0x8000
#define CSIDL_FLAG_MASK 0xFF00

#define SHGFP_TYPE_CURRENT 0
#define SHGFP_TYPE_DEFAULT 1

// Takes no buffer size, so path must have room for MAX_PATH characters. Check the result with
// SUCCEEDED.
WIN32_API HRESULT SHGetFolderPathA(HWND owner, int folder, HANDLE token, DWORD flags, LPSTR path);
WIN32_API HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path);
#define SHGetFolderPath SHGetFolderPathA

// ---------------------------------------------------------------------------
// Shell: execution, internet state, dropped files
// ---------------------------------------------------------------------------

WIN32_API HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                                  INT showCommand);
// The result is a status and not a usable instance: above 32 means success, and smaller values are
// error codes.
WIN32_API HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                                  INT showCommand);
#define ShellExecute ShellExecuteA

#define INTERNET_CONNECTION_MODEM 0x01
#define INTERNET_CONNECTION_LAN 0x02
#define INTERNET_CONNECTION_PROXY 0x04
#define INTERNET_CONNECTION_OFFLINE 0x20
#define INTERNET_CONNECTION_CONFIGURED 0x40

WIN32_API BOOL InternetGetConnectedState(LPDWORD flags, DWORD reserved);

WIN32_API void DragAcceptFiles(HWND hwnd, BOOL accept);
// An index of 0xFFFFFFFF returns the number of files instead of a name. A null buffer returns the
// length needed without the null, so allow one character more.
WIN32_API UINT DragQueryFileA(HDROP drop, UINT index, LPSTR file, UINT size);
WIN32_API UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR file, UINT size);
WIN32_API BOOL DragQueryPoint(HDROP drop, LPPOINT point);
// Releases the memory behind the HDROP received with WM_DROPFILES, so call it once after the last
// query.
WIN32_API void DragFinish(HDROP drop);
#define DragQueryFile DragQueryFileA

// ---------------------------------------------------------------------------
// Monitors and system metrics
// ---------------------------------------------------------------------------

#define MONITOR_DEFAULTTONULL 0x00000000
#define MONITOR_DEFAULTTOPRIMARY 0x00000001
#define MONITOR_DEFAULTTONEAREST 0x00000002
#define MONITORINFOF_PRIMARY 0x00000001
#define CCHDEVICENAME 32

struct MONITORINFO {
  DWORD cbSize;
  RECT rcMonitor;
  // The monitor without the taskbar and docked bars. Place windows and menus by this one, and use
  // rcMonitor for full screen.
  RECT rcWork;
  DWORD dwFlags;
};
typedef MONITORINFO* LPMONITORINFO;

// Passed to GetMonitorInfo through a pointer to its base. Set cbSize to the size of this larger
// structure, since that is how the call knows that there is room for the device name.
struct MONITORINFOEXA : MONITORINFO {
  CHAR szDevice[CCHDEVICENAME];
};

WIN32_API HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags);
WIN32_API HMONITOR MonitorFromPoint(POINT point, DWORD flags);
WIN32_API HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags);
WIN32_API BOOL GetMonitorInfoA(HMONITOR monitor, LPMONITORINFO info);
#define GetMonitorInfo GetMonitorInfoA

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXDRAG 68
#define SM_CYDRAG 69
// Can be negative, when a monitor lies left of the primary one, whose corner is (0, 0). The
// virtual screen ends at this value plus SM_CXVIRTUALSCREEN.
#define SM_XVIRTUALSCREEN 76
#define SM_YVIRTUALSCREEN 77
#define SM_CXVIRTUALSCREEN 78
#define SM_CYVIRTUALSCREEN 79
#define SM_CMONITORS 80

WIN32_API int GetSystemMetrics(int index);

#include "platform/win32/Win32Simulation.h"

#endif
