/*
 * Keeps brushes, pens, fonts, bitmaps and device contexts in tables keyed by handle number, and
 * draws into plain 32-bit ARGB buffers. A drawing call takes the Guard, looks up its context, and
 * has resolveTarget turn that context into a buffer, an offset and a clip; the pixel loops then
 * work inside the clip. Contexts hold object handles rather than pointers, so the lookup is
 * repeated on each draw. Stock objects sit in their own tables, which a reset leaves alone. Text
 * noted on an off-screen context follows its pixels when BitBlt copies them to a window.
 */
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/win32/DrawnText.h"
#include "platform/win32/Win32State.h"

namespace win32sim {

namespace {

enum class GdiKind { Brush, Pen, Font, Bitmap };

// One record serves the four kinds, and kind tells which fields count: color for brushes and pens,
// font for fonts, pixels with width and height for bitmaps.
struct GdiObject {
  GdiKind kind = GdiKind::Brush;
  bool stock = false;
  bool isNull = false;       // null brush or pen
  bool usesDcColor = false;  // DC_BRUSH, DC_PEN
  COLORREF color = 0;
  int penStyle = PS_SOLID;
  int penWidth = 1;
  LOGFONTA font{};
  // Rows run top to bottom with no padding, so a bitmap's row span equals its width.
  std::vector<uint32_t> pixels;
  int width = 0;
  int height = 0;
};

enum class DCKind { Window, Memory, Pixel, Screen };

// The selected objects are kept as handles. DeleteObject refuses a live object while a context
// here names it, which keeps these handles resolvable.
struct DeviceContext {
  DCKind kind = DCKind::Memory;
  HWND hwnd = nullptr;
  bool hasPaintClip = false;
  RECT paintClip{};  // client coordinates
  HGDIOBJ brush = nullptr;
  HGDIOBJ pen = nullptr;
  HGDIOBJ font = nullptr;
  // Filled for memory contexts alone; other kinds find their pixels through the window or through
  // the pixels field.
  HGDIOBJ bitmap = nullptr;
  COLORREF textColor = 0;
  COLORREF backgroundColor = RGB(255, 255, 255);
  COLORREF dcBrushColor = RGB(255, 255, 255);
  COLORREF dcPenColor = 0;
  int backgroundMode = OPAQUE;
  uint32_t* pixels = nullptr;  // pixel contexts only
  int width = 0;
  int height = 0;
  // Distance between row starts, counted in pixels and not in bytes.
  int rowSpan = 0;
};

std::map<uintptr_t, std::shared_ptr<GdiObject>>& objects() {
  static auto* all = new std::map<uintptr_t, std::shared_ptr<GdiObject>>;  // outlives the teardown of every module
  return *all;
}

std::map<uintptr_t, std::shared_ptr<DeviceContext>>& contexts() {
  static auto* all = new std::map<uintptr_t, std::shared_ptr<DeviceContext>>;  // outlives the teardown of every module
  return *all;
}

// Stock objects live as long as the process, across resets.
std::map<int, HGDIOBJ>& stockObjects() {
  static auto* stock = new std::map<int, HGDIOBJ>;  // outlives the teardown of every module
  return *stock;
}
// Second half of the stock lookup: stockObjects maps an index to a handle, and this maps the
// handle's number to the object. Keeping it apart from objects() lets resetGdi clear that table
// while stock handles stay valid.
std::map<uintptr_t, std::shared_ptr<GdiObject>>& stockTable() {
  static auto* table = new std::map<uintptr_t, std::shared_ptr<GdiObject>>;  // outlives the teardown of every module
  return *table;
}
std::map<int, HBRUSH>& sysColorBrushes() {
  static auto* brushes = new std::map<int, HBRUSH>;  // outlives the teardown of every module
  return *brushes;
}

// Shares the index map with the GDI stock numbers and with the 2000 + index keys of
// GetSysColorBrush, so it must not meet either.
const int defaultBitmapStock = 1000;

// Looks among created objects first, then among stock ones. The shared pointer keeps the object
// alive for the caller even if its table entry goes away; an unknown handle gives null.
std::shared_ptr<GdiObject> findObject(HGDIOBJ handle) {
  auto value = handleValue(handle);
  auto it = objects().find(value);
  if (it != objects().end()) return it->second;
  auto stock = stockTable().find(value);
  return stock == stockTable().end() ? nullptr : stock->second;
}

std::shared_ptr<DeviceContext> findDC(HDC hdc) {
  auto it = contexts().find(handleValue(hdc));
  return it == contexts().end() ? nullptr : it->second;
}

// The table becomes the owner, and the returned handle is just the key. Callers hold the Guard,
// since neither this nor the lookups take it.
HGDIOBJ addObject(std::shared_ptr<GdiObject> object) {
  const uintptr_t value = newHandleValue();
  objects()[value] = std::move(object);
  return toHandle<HGDIOBJ>(value);
}

// Creates the object on the first request and returns the same handle from then on. Once an index
// exists, the object passed in is dropped, so a different colour for the same index has no effect.
HGDIOBJ makeStock(int index, GdiObject object) {
  auto& stock = stockObjects();
  auto it = stock.find(index);
  if (it != stock.end()) return it->second;
  object.stock = true;
  const uintptr_t value = newHandleValue();
  stockTable()[value] = std::make_shared<GdiObject>(std::move(object));
  stock[index] = toHandle<HGDIOBJ>(value);
  return stock[index];
}

GdiObject brushOf(COLORREF color, bool isNull = false) {
  GdiObject brush;
  brush.kind = GdiKind::Brush;
  brush.color = color;
  brush.isNull = isNull;
  return brush;
}

GdiObject penOf(COLORREF color, bool isNull = false) {
  GdiObject pen;
  pen.kind = GdiKind::Pen;
  pen.color = color;
  pen.isNull = isNull;
  pen.penStyle = isNull ? PS_NULL : PS_SOLID;
  return pen;
}

GdiObject fontOf(const char* face, int height, int weight) {
  GdiObject font;
  font.kind = GdiKind::Font;
  font.font.lfHeight = height;
  font.font.lfWeight = weight;
  // The LOGFONTA starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the name
  // stays terminated.
  std::strncpy(font.font.lfFaceName, face, LF_FACESIZE - 1);
  return font;
}

HGDIOBJ stockObject(int index) {
  switch (index) {
    case WHITE_BRUSH:
      return makeStock(index, brushOf(RGB(255, 255, 255)));
    case LTGRAY_BRUSH:
      return makeStock(index, brushOf(RGB(192, 192, 192)));
    case GRAY_BRUSH:
      return makeStock(index, brushOf(RGB(128, 128, 128)));
    case DKGRAY_BRUSH:
      return makeStock(index, brushOf(RGB(64, 64, 64)));
    case BLACK_BRUSH:
      return makeStock(index, brushOf(RGB(0, 0, 0)));
    case NULL_BRUSH:
      return makeStock(index, brushOf(0, true));
    case WHITE_PEN:
      return makeStock(index, penOf(RGB(255, 255, 255)));
    case BLACK_PEN:
      return makeStock(index, penOf(RGB(0, 0, 0)));
    case NULL_PEN:
      return makeStock(index, penOf(0, true));
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
      return makeStock(index, fontOf("Courier New", 13, FW_NORMAL));
    case ANSI_VAR_FONT:
    case DEFAULT_GUI_FONT:
      // A negative height asks for character height, while the positive heights of the other stock
      // fonts mean cell height.
      return makeStock(index, fontOf("MS Shell Dlg", -11, FW_NORMAL));
    case SYSTEM_FONT:
      return makeStock(index, fontOf("System", 16, FW_BOLD));
    case DC_BRUSH: {
      GdiObject brush = brushOf(0);
      // The colour given above is a placeholder: brushColor reads the context's dcBrushColor at
      // draw time, so one shared handle can paint differently in each context.
      brush.usesDcColor = true;
      return makeStock(index, brush);
    }
    case DC_PEN: {
      GdiObject pen = penOf(0);
      pen.usesDcColor = true;
      return makeStock(index, pen);
    }
    case defaultBitmapStock: {
      GdiObject bitmap;
      bitmap.kind = GdiKind::Bitmap;
      // A new memory context holds this single pixel until a real bitmap is selected, so drawing
      // into it touches at most one pixel.
      bitmap.width = bitmap.height = 1;
      bitmap.pixels.assign(1, 0);
      return makeStock(index, bitmap);
    }
    default:
      return nullptr;
  }
}

// Selects the defaults before the context is published in the table, so SelectObject has a
// previous brush, pen and font to hand back from the first call.
HDC addDC(std::shared_ptr<DeviceContext> dc) {
  dc->brush = stockObject(WHITE_BRUSH);
  dc->pen = stockObject(BLACK_PEN);
  dc->font = stockObject(SYSTEM_FONT);
  if (dc->kind == DCKind::Memory) dc->bitmap = stockObject(defaultBitmapStock);
  const uintptr_t value = newHandleValue();
  contexts()[value] = std::move(dc);
  return toHandle<HDC>(value);
}

// Where a drawing context's pixels are: a buffer, its size, and the area that
// drawing may touch, all in the context's own coordinates plus an offset.
struct PixelTarget {
  uint32_t* pixels = nullptr;
  int rowSpan = 0;
  POINT offset{0, 0};  // context coordinates + offset = buffer coordinates
  RECT clip{};         // in context coordinates
  bool isScreen = false;
};

// Returns false when the context has no pixels to draw on, which most callers treat as nothing to
// paint and not as an error. The target holds a raw pointer into a bitmap, surface or caller's
// buffer, so it is good only while the Guard is held and that buffer is neither resized nor freed.
bool resolveTarget(const DeviceContext& dc, PixelTarget& target) {
  switch (dc.kind) {
    case DCKind::Pixel:
      target.pixels = dc.pixels;
      target.rowSpan = dc.rowSpan;
      target.clip = makeRect(0, 0, dc.width, dc.height);
      return dc.pixels != nullptr;
    case DCKind::Memory: {
      auto bitmap = findObject(dc.bitmap);
      if (!bitmap || bitmap->pixels.empty()) return false;
      target.pixels = bitmap->pixels.data();
      target.rowSpan = bitmap->width;
      target.clip = makeRect(0, 0, bitmap->width, bitmap->height);
      return true;
    }
    case DCKind::Window: {
      auto window = findWindow(dc.hwnd);
      if (!window) return false;
      // A child window has no buffer of its own here: it draws into the surface of its top-level
      // window, shifted by surfaceOrigin.
      auto top = findWindow(topLevelOf(dc.hwnd));
      if (!top) return false;
      // Must come before the surface is read, because its data pointer, width and height are taken
      // just below.
      ensureSurface(*top);
      if (top->surface.empty()) return false;
      target.pixels = top->surface.data();
      target.rowSpan = top->surfaceWidth;
      target.offset = surfaceOrigin(*window);
      target.clip = visibleClientRect(*window);
      if (dc.hasPaintClip) target.clip = intersection(target.clip, dc.paintClip);
      // Never past the surface, whatever the window's children claim.
      RECT surface = makeRect(-target.offset.x, -target.offset.y, top->surfaceWidth - target.offset.x,
                              top->surfaceHeight - target.offset.y);
      // The surface is expressed in client coordinates to match the clip. With an offset of (30,
      // 50) and a 200 by 100 surface it spans (-30, -50) to (170, 50).
      target.clip = intersection(target.clip, surface);
      target.isScreen = true;
      return true;
    }
    // Screen contexts have no buffer: fills and copies on them change nothing, and GetPixel gives
    // CLR_INVALID.
    case DCKind::Screen:
      return false;
  }
  return false;
}

// Does no bounds check, so the point must lie inside target.clip. With a row span of 100 and an
// offset of (10, 20), point (3, 2) is element (2 + 20) * 100 + (3 + 10) = 2213. The cast widens
// the row product before it can overflow an int on 64-bit builds.
uint32_t* pixelAt(const PixelTarget& target, int x, int y) {
  return target.pixels + static_cast<ptrdiff_t>(y + target.offset.y) * target.rowSpan + (x + target.offset.x);
}

// Clipping first is what keeps pixelAt within the buffer; callers may pass any rectangle in
// context coordinates.
void fill(const PixelTarget& target, RECT area, uint32_t argb) {
  area = intersection(area, target.clip);
  for (int y = area.top; y < area.bottom; ++y) {
    std::fill_n(pixelAt(target, area.left, y), area.right - area.left, argb);
  }
}

// Drops alpha and swaps the byte order: 0xFF112233 becomes RGB(0x11, 0x22, 0x33), stored as
// 0x00332211.
COLORREF argbToColorRef(uint32_t argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }

// Returns false, leaving argb unset, for a null brush, an unknown handle or an object that is not
// a brush. Callers must check the result before using the colour.
bool brushColor(const DeviceContext& dc, HGDIOBJ brushHandle, uint32_t& argb) {
  // Values 1 to 31 are taken as colour numbers before the object table is consulted, so a real
  // brush handle has to lie above that range.
  if (handleValue(brushHandle) > 0 && handleValue(brushHandle) <= 31) {
    // (HBRUSH)(COLOR_xxx + 1) names a system colour, as in window classes.
    argb = colorRefToArgb(GetSysColor(static_cast<int>(handleValue(brushHandle)) - 1));
    return true;
  }
  auto brush = findObject(brushHandle);
  if (!brush || brush->kind != GdiKind::Brush || brush->isNull) return false;
  argb = colorRefToArgb(brush->usesDcColor ? dc.dcBrushColor : brush->color);
  return true;
}

DWORD objectType(const GdiObject& object) {
  switch (object.kind) {
    case GdiKind::Brush:
      return OBJ_BRUSH;
    case GdiKind::Pen:
      return OBJ_PEN;
    case GdiKind::Font:
      return OBJ_FONT;
    case GdiKind::Bitmap:
      return OBJ_BITMAP;
  }
  return 0;
}

// Scans every context, because objects keep no count of their selections.
bool isSelectedAnywhere(HGDIOBJ object) {
  for (auto& [value, dc] : contexts()) {
    if (dc->brush == object || dc->pen == object || dc->font == object || dc->bitmap == object) return true;
  }
  return false;
}

// Follows the GetObject convention: a null buffer asks for the size needed, a short buffer gets
// the leading bytes, and a size of zero or less copies nothing. The return value is the number of
// bytes copied.
template <typename T>
int copyOut(const T& value, int size, LPVOID buffer) {
  if (!buffer) return static_cast<int>(sizeof(T));
  const int n = std::min(size, static_cast<int>(sizeof(T)));
  if (n <= 0) return 0;
  std::memcpy(buffer, &value, static_cast<size_t>(n));
  return n;
}

}  // namespace

// COLORREF keeps red in the low byte and ARGB keeps blue there. RGB(0, 120, 215) is 0x00D77800 and
// becomes 0xFF0078D7; alpha is set to opaque.
uint32_t colorRefToArgb(COLORREF color) {
  return 0xFF000000u | (static_cast<uint32_t>(GetRValue(color)) << 16) |
         (static_cast<uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
}

// A null window makes a screen context. The clip is copied, so the caller's RECT need not outlive
// the call.
HDC createWindowDC(HWND hwnd, const RECT* paintClip) {
  Guard guard;
  auto dc = std::make_shared<DeviceContext>();
  dc->kind = hwnd ? DCKind::Window : DCKind::Screen;
  dc->hwnd = hwnd;
  if (paintClip) {
    dc->hasPaintClip = true;
    dc->paintClip = *paintClip;
  }
  return addDC(std::move(dc));
}

void deleteDC(HDC hdc) {
  Guard guard;
  contexts().erase(handleValue(hdc));
}

// Drops contexts opened on exactly this window; those of its children need their own call. Taking
// the iterator from erase keeps the walk valid after a removal.
void releaseDCsOfWindow(HWND hwnd) {
  Guard guard;
  auto& all = contexts();
  for (auto it = all.begin(); it != all.end();) {
    if (it->second->kind == DCKind::Window && it->second->hwnd == hwnd) {
      it = all.erase(it);
    } else {
      ++it;
    }
  }
}

// Objects and contexts go together, so no context is left naming a deleted object. Stock handles
// and cached system colour brushes survive.
void resetGdi() {
  Guard guard;
  objects().clear();
  contexts().clear();
  forgetAllDrawnText();
}

PixelBuffer bufferOf(const PixelTarget& target) {
  // Pixel and memory contexts start at their buffer's origin.
  return PixelBuffer{target.pixels, target.rowSpan, target.clip.right, target.clip.bottom};
}

// Text drawn into a bitmap shows on the screen where the bitmap was copied.
void carryTextToScreen(HDC src, const DeviceContext& dst, const PixelTarget& from, const PixelTarget& to, RECT area,
                       POINT shift) {
  // Surfaces and their text belong to the top-level window, so the destination is looked up there
  // even when the blit went to a child.
  auto top = findWindow(topLevelOf(dst.hwnd));
  if (!top) return;
  const PixelBuffer surface{top->surface.data(), top->surfaceWidth, top->surfaceWidth, top->surfaceHeight};
  // Moves the copied area from client to surface coordinates. The shift passed below gets the same
  // offset, so it leads from source straight to surface coordinates.
  OffsetRect(&area, to.offset.x, to.offset.y);
  carryDrawnText(handleValue(src), bufferOf(from), top->handle, surface, area,
                 POINT{shift.x + to.offset.x, shift.y + to.offset.y});
}

}  // namespace win32sim

using namespace win32sim;

HDC GetDC(HWND hwnd) {
  if (hwnd && !IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // The desktop window is treated like a null window, and both give a screen context.
  return createWindowDC(hwnd == GetDesktopWindow() ? nullptr : hwnd, nullptr);
}

int ReleaseDC(HWND, HDC hdc) {
  Guard guard;
  auto dc = findDC(hdc);
  // Memory and pixel contexts are refused with 0; they end through DeleteDC.
  if (!dc || (dc->kind != DCKind::Window && dc->kind != DCKind::Screen)) return 0;
  contexts().erase(handleValue(hdc));
  return 1;
}

HWND WindowFromDC(HDC hdc) {
  Guard guard;
  auto dc = findDC(hdc);
  return dc ? dc->hwnd : nullptr;
}

HDC CreateCompatibleDC(HDC) {
  Guard guard;
  auto dc = std::make_shared<DeviceContext>();
  dc->kind = DCKind::Memory;
  return addDC(std::move(dc));
}

BOOL DeleteDC(HDC hdc) {
  Guard guard;
  if (!findDC(hdc)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  contexts().erase(handleValue(hdc));
  // Text notes are keyed by the context's handle, so they are dropped along with it.
  forgetDrawnText(handleValue(hdc));
  return TRUE;
}

// Picks the slot from the object's kind and returns the handle it replaces, which the caller needs
// to restore the context before deleting its own object.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  Guard guard;
  auto dc = findDC(hdc);
  auto selected = findObject(object);
  if (!dc || !selected) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  HGDIOBJ* slot = nullptr;
  switch (selected->kind) {
    case GdiKind::Brush:
      slot = &dc->brush;
      break;
    case GdiKind::Pen:
      slot = &dc->pen;
      break;
    case GdiKind::Font:
      slot = &dc->font;
      break;
    case GdiKind::Bitmap:
      // Only memory contexts hold bitmaps, and a bitmap lives in one at a time.
      if (dc->kind != DCKind::Memory) return nullptr;
      // The default bitmap is exempt because every new memory context starts with that same
      // handle. Selecting a bitmap again into the context that already holds it is also allowed.
      if (!selected->stock) {
        for (auto& [value, other] : contexts()) {
          if (other != dc && other->bitmap == object) return nullptr;
        }
      }
      slot = &dc->bitmap;
      break;
  }
  HGDIOBJ previous = *slot;
  *slot = object;
  return previous;
}

// Deleting an object that a context still holds fails, as on Windows, so that
// the context never draws with a freed object.
BOOL DeleteObject(HGDIOBJ object) {
  Guard guard;
  auto found = findObject(object);
  if (!found) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Reports success but keeps the object, since stock handles are shared by all users.
  if (found->stock) return TRUE;
  if (isSelectedAnywhere(object)) return FALSE;
  objects().erase(handleValue(object));
  return TRUE;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  Guard guard;
  auto dc = findDC(hdc);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_BRUSH:
      return dc->brush;
    case OBJ_PEN:
      return dc->pen;
    case OBJ_FONT:
      return dc->font;
    case OBJ_BITMAP:
      return dc->bitmap;
    default:
      return nullptr;
  }
}

DWORD GetObjectType(HGDIOBJ object) {
  Guard guard;
  // Contexts are checked before objects. Pixel contexts count as memory contexts here, since they
  // too draw off screen.
  if (auto dc = findDC(static_cast<HDC>(object)))
    return dc->kind == DCKind::Window || dc->kind == DCKind::Screen ? OBJ_DC : OBJ_MEMDC;
  auto found = findObject(object);
  return found ? objectType(*found) : 0;
}

HGDIOBJ GetStockObject(int object) {
  Guard guard;
  return stockObject(object);
}

DWORD GetSysColor(int index) {
  switch (index) {
    case COLOR_WINDOW:
    case COLOR_HIGHLIGHTTEXT:
      return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT:
      return RGB(0, 0, 0);
    case COLOR_BTNFACE:
      return RGB(240, 240, 240);
    case COLOR_HIGHLIGHT:
      return RGB(0, 120, 215);
    default:
      return RGB(192, 192, 192);
  }
}

// Caches one stock brush per index, so callers get the same handle each time and DeleteObject
// leaves it in place.
HBRUSH GetSysColorBrush(int index) {
  Guard guard;
  auto& brushes = sysColorBrushes();
  auto it = brushes.find(index);
  if (it != brushes.end()) return it->second;
  HBRUSH brush = static_cast<HBRUSH>(makeStock(2000 + index, brushOf(GetSysColor(index))));
  brushes[index] = brush;
  return brush;
}

HBRUSH CreateSolidBrush(COLORREF color) {
  Guard guard;
  return static_cast<HBRUSH>(addObject(std::make_shared<GdiObject>(brushOf(color))));
}

HPEN CreatePen(int style, int width, COLORREF color) {
  Guard guard;
  // A PS_NULL style also sets isNull; the caller's style and width then replace the defaults from
  // penOf.
  auto pen = std::make_shared<GdiObject>(penOf(color, style == PS_NULL));
  pen->penStyle = style;
  pen->penWidth = width;
  return static_cast<HPEN>(addObject(std::move(pen)));
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
  if (width < 0 || height < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Guard guard;
  auto bitmap = std::make_shared<GdiObject>();
  bitmap->kind = GdiKind::Bitmap;
  bitmap->width = width;
  bitmap->height = height;
  // Widening before the product matters: 50000 by 50000 exceeds a 32-bit int. New bitmaps start
  // opaque black, and a zero width or height leaves no pixels, so resolveTarget then fails.
  bitmap->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF000000u);
  return static_cast<HBITMAP>(addObject(std::move(bitmap)));
}

COLORREF SetDCBrushColor(HDC hdc, COLORREF color) {
  Guard guard;
  auto dc = findDC(hdc);
  if (!dc) return CLR_INVALID;
  // Stores the new colour and returns the old one in a single step, as the other colour setters
  // do. It shows only in fills made with DC_BRUSH.
  return std::exchange(dc->dcBrushColor, color);
}

COLORREF GetDCBrushColor(HDC hdc) {
  Guard guard;
  auto dc = findDC(hdc);
  return dc ? dc->dcBrushColor : CLR_INVALID;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  Guard guard;
  auto dc = findDC(hdc);
  if (!dc) return CLR_INVALID;
  return std::exchange(dc->textColor, color);
}

COLORREF GetTextColor(HDC hdc) {
  Guard guard;
  auto dc = findDC(hdc);
  return dc ? dc->textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  Guard guard;
  auto dc = findDC(hdc);
  if (!dc) return CLR_INVALID;
  return std::exchange(dc->backgroundColor, color);
}

COLORREF GetBkColor(HDC hdc) {
  Guard guard;
  auto dc = findDC(hdc);
  return dc ? dc->backgroundColor : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode) {
  Guard guard;
  auto dc = findDC(hdc);
  // Zero means failure, and an unknown mode leaves the current one unchanged.
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(dc->backgroundMode, mode);
}

int GetBkMode(HDC hdc) {
  Guard guard;
  auto dc = findDC(hdc);
  return dc ? dc->backgroundMode : 0;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  Guard guard;
  auto dc = findDC(hdc);
  PixelTarget target;
  // The target's clip includes the paint clip, so a point outside the area being painted is
  // refused even if it lies in the window. The right and bottom edges are outside.
  if (!dc || !resolveTarget(*dc, target) || !PtInRect(&target.clip, POINT{x, y})) return CLR_INVALID;
  return argbToColorRef(*pixelAt(target, x, y));
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  Guard guard;
  auto dc = findDC(hdc);
  PixelTarget target;
  if (!dc || !resolveTarget(*dc, target) || !PtInRect(&target.clip, POINT{x, y})) return CLR_INVALID;
  *pixelAt(target, x, y) = colorRefToArgb(color);
  return color;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  if (!rect) return 0;
  Guard guard;
  auto dc = findDC(hdc);
  if (!dc) return 0;
  uint32_t argb;
  // A nonzero handle that yields no colour, such as the null brush, paints nothing and still
  // returns 1; a zero handle returns 0.
  if (!brushColor(*dc, brush, argb)) return handleValue(brush) ? 1 : 0;
  PixelTarget target;
  if (resolveTarget(*dc, target)) fill(target, *rect, argb);
  return 1;
}

// Copies pixels between any two contexts, clipped on both sides. Window
// surfaces have no transparency: what reaches them is made opaque.
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
  Guard guard;
  auto dstDC = findDC(dst);
  if (!dstDC) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  PixelTarget to;
  // The result is kept instead of returned on, because a destination without pixels still counts
  // as success once the arguments are checked.
  const bool drawable = resolveTarget(*dstDC, to);
  // Negative sizes are taken as zero, so they copy nothing and do not mirror.
  RECT area = makeRect(x, y, x + std::max(0, width), y + std::max(0, height));
  // These three operations need no source, so they finish before src is looked up and it may be
  // null.
  if (rop == BLACKNESS || rop == WHITENESS || rop == PATCOPY) {
    uint32_t argb = rop == WHITENESS ? 0xFFFFFFFFu : 0xFF000000u;
    if (rop == PATCOPY && !brushColor(*dstDC, dstDC->brush, argb)) return TRUE;
    if (drawable) fill(to, area, argb);
    return TRUE;
  }
  if (rop != SRCCOPY) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto srcDC = findDC(src);
  if (!srcDC) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  PixelTarget from;
  if (!drawable || !resolveTarget(*srcDC, from)) return TRUE;
  // dx and dy lead from source to destination. With x = 10 and srcX = 4, dx is 6: a source clip
  // covering columns 0 to 20 becomes 6 to 26, and destination column 12 reads source column 6.
  const int dx = x - srcX;
  const int dy = y - srcY;
  RECT sourceInDst = from.clip;
  OffsetRect(&sourceInDst, dx, dy);
  area = intersection(intersection(area, to.clip), sourceInDst);
  // ORed into each pixel: 0x00112233 reaches a window as 0xFF112233, while other targets keep the
  // source's alpha.
  const uint32_t forceOpaque = to.isScreen ? 0xFF000000u : 0u;
  for (int row = area.top; row < area.bottom; ++row) {
    const uint32_t* in = pixelAt(from, area.left - dx, row - dy);
    uint32_t* out = pixelAt(to, area.left, row);
    for (int i = 0; i < area.right - area.left; ++i) out[i] = in[i] | forceOpaque;
  }
  // Window contexts are left out as sources because Win32NoteDrawnText records nothing for them,
  // and bufferOf relies on a buffer that starts at the origin.
  if (to.isScreen && srcDC->kind != DCKind::Window) carryTextToScreen(src, *dstDC, from, to, area, POINT{dx, dy});
  return TRUE;
}

HFONT CreateFontIndirectA(const LOGFONTA* font) {
  if (!font) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Guard guard;
  auto object = std::make_shared<GdiObject>();
  object->kind = GdiKind::Font;
  object->font = *font;
  // The caller's structure may fill all LF_FACESIZE characters, so the last one is overwritten to
  // end the name.
  object->font.lfFaceName[LF_FACESIZE - 1] = '\0';
  return static_cast<HFONT>(addObject(std::move(object)));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCSTR faceName) {
  LOGFONTA font{};
  font.lfHeight = height;
  font.lfWidth = width;
  font.lfEscapement = escapement;
  font.lfOrientation = orientation;
  font.lfWeight = weight;
  // Any nonzero flag becomes 1, where a plain cast to BYTE would turn 0x100 into 0.
  font.lfItalic = static_cast<BYTE>(italic ? 1 : 0);
  font.lfUnderline = static_cast<BYTE>(underline ? 1 : 0);
  font.lfStrikeOut = static_cast<BYTE>(strikeOut ? 1 : 0);
  font.lfCharSet = static_cast<BYTE>(charSet);
  font.lfOutPrecision = static_cast<BYTE>(outPrecision);
  font.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  font.lfQuality = static_cast<BYTE>(quality);
  font.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  if (faceName) std::strncpy(font.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirectA(&font);
}

int GetObjectA(HANDLE object, int size, LPVOID buffer) {
  Guard guard;
  auto found = findObject(object);
  if (!found) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  switch (found->kind) {
    case GdiKind::Font:
      return copyOut(found->font, size, buffer);
    case GdiKind::Bitmap: {
      // Describes 32-bit pixels in one plane with four bytes each, so a width of 10 gives 40 bytes
      // per row. The last field points at the live pixels and not at a copy, so it is good only as
      // long as the bitmap exists.
      BITMAP bitmap{0,
                    found->width,
                    found->height,
                    found->width * 4,
                    1,
                    32,
                    found->pixels.empty() ? nullptr : found->pixels.data()};
      return copyOut(bitmap, size, buffer);
    }
    case GdiKind::Brush: {
      LOGBRUSH brush{static_cast<UINT>(found->isNull ? BS_NULL : BS_SOLID), found->color, 0};
      return copyOut(brush, size, buffer);
    }
    case GdiKind::Pen: {
      LOGPEN pen{static_cast<UINT>(found->penStyle), POINT{found->penWidth, 0}, found->color};
      return copyOut(pen, size, buffer);
    }
  }
  return 0;
}

// Borrows the caller's buffer, which must outlive the context. Rows may be longer than width, and
// drawing leaves the extra pixels alone. A null buffer is accepted only when width or height is
// zero, and nothing can then be drawn.
HDC Win32CreatePixelDC(uint32_t* pixels, int width, int height, int rowSpanInPixels) {
  if (width < 0 || height < 0 || rowSpanInPixels < width || (!pixels && width > 0 && height > 0)) return nullptr;
  Guard guard;
  auto dc = std::make_shared<DeviceContext>();
  dc->kind = DCKind::Pixel;
  dc->pixels = pixels;
  dc->width = width;
  dc->height = height;
  dc->rowSpan = rowSpanInPixels;
  return addDC(std::move(dc));
}

void Win32DeletePixelDC(HDC hdc) { DeleteDC(hdc); }

// Records text under the context's handle, so that a later BitBlt from this context can carry it
// to a window. Window contexts are skipped, and screen contexts fail in resolveTarget.
void Win32NoteDrawnText(HDC hdc, const RECT* area, const char* text) {
  if (!area || !text) return;
  Guard guard;
  auto dc = findDC(hdc);
  PixelTarget target;
  if (!dc || dc->kind == DCKind::Window || !resolveTarget(*dc, target)) return;
  noteDrawnText(handleValue(hdc), bufferOf(target), *area, text);
}

// Counts created objects only; stock objects and system colour brushes live in stockTable and do
// not show up here.
int Win32LiveGdiObjectCount() {
  Guard guard;
  return static_cast<int>(objects().size());
}

// Counts contexts of every kind, including those from GetDC that have not been released.
int Win32LiveDCCount() {
  Guard guard;
  return static_cast<int>(contexts().size());
}
