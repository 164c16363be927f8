/*
 * Checks painting from the update rectangle down to the pixels: what is invalid, when WM_PAINT is
 * sent, how contexts clip, and what ends up on the screen surface, in a memory bitmap or in a PNG
 * file. The tests draw from caller-owned pixel arrays wrapped in a context and read single pixels
 * back. Several also count the live contexts and GDI objects at the end, so each context obtained
 * has to be given back before that.
 */
#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "tests/platform/win32/Win32Fixture.h"

using namespace win32test;

namespace {

class Painting : public Win32Test {
 protected:
  // A window that is valid now, so that only what the test invalidates counts.
  HWND validWindow(int w = 100, int h = 80) {
    HWND window = topLevel(0, 0, w, h);
    ValidateRect(window, nullptr);
    return window;
  }
};

// Right and bottom are exclusive, as in RECT itself.
bool sameRect(const RECT& r, int l, int t, int rr, int b) {
  return r.left == l && r.top == t && r.right == rr && r.bottom == b;
}

// Rows follow each other without padding, so pixel (x, y) is at y * w + x. The array must outlive
// the pixel context that is made over it.
std::vector<uint32_t> solid(int w, int h, uint32_t argb) {
  return std::vector<uint32_t>(static_cast<size_t>(w) * static_cast<size_t>(h), argb);
}

}  // namespace

TEST_F(Painting, InvalidRectanglesUniteWithinTheClientAreaUntilPainted) {
  HWND window = validWindow();
  RECT update;
  EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
  RECT a{10, 10, 20, 20};
  RECT b{50, 5, 500, 15};
  InvalidateRect(window, &a, FALSE);
  InvalidateRect(window, &b, FALSE);
  EXPECT_TRUE(GetUpdateRect(window, &update, FALSE));
  // The bounding box of both: left 10 and bottom 20 come from a, top 5 from b, and b's right edge
  // of 500 is cut to the client width of 100.
  EXPECT_TRUE(sameRect(update, 10, 5, 100, 20));

  received().clear();
  MSG msg;
  // No paint message was posted; the queue produces WM_PAINT because the window has an invalid
  // area. Removing it does not validate, so without the dispatch below it would come again.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
  DispatchMessageA(&msg);  // the default procedure validates
  EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Painting, ValidatingCutsOnlyWholeSidesOfTheInvalidArea) {
  HWND window = validWindow();
  RECT all{0, 0, 100, 80};
  InvalidateRect(window, &all, FALSE);
  // This strip spans the full width, so what remains is still one rectangle, from y = 30 to 80.
  RECT top{0, 0, 100, 30};
  ValidateRect(window, &top);
  RECT update;
  GetUpdateRect(window, &update, FALSE);
  EXPECT_TRUE(sameRect(update, 0, 30, 100, 80));
  // Cutting this out of the middle would leave a ring, which one rectangle cannot hold.
  RECT hole{10, 40, 20, 50};
  ValidateRect(window, &hole);
  GetUpdateRect(window, &update, FALSE);
  EXPECT_TRUE(sameRect(update, 0, 30, 100, 80)) << "a hole cannot be described; it stays invalid";
}

TEST_F(Painting, UpdateWindowPaintsOnlyVisibleInvalidWindowsAndBeginPaintValidates) {
  HWND window = validWindow();
  received().clear();
  UpdateWindow(window);
  EXPECT_FALSE(receivedMessage(window, WM_PAINT));
  // Now there is something to paint, but the window is hidden next, so UpdateWindow still sends
  // nothing.
  InvalidateRect(window, nullptr, TRUE);
  ShowWindow(window, SW_HIDE);
  UpdateWindow(window);
  EXPECT_FALSE(receivedMessage(window, WM_PAINT));
  ShowWindow(window, SW_SHOW);
  RECT area{5, 6, 7, 8};
  // Whatever is invalid after the hiding and showing is dropped first, so that the rectangle below
  // is the whole update area.
  ValidateRect(window, nullptr);
  InvalidateRect(window, &area, TRUE);

  PAINTSTRUCT paint;
  // BeginPaint hands over the update rectangle in rcPaint and clears it. It also sends
  // WM_ERASEBKGND, because the area was invalidated with TRUE.
  HDC hdc = BeginPaint(window, &paint);
  ASSERT_TRUE(hdc);
  EXPECT_TRUE(sameRect(paint.rcPaint, 5, 6, 7, 8));
  EXPECT_TRUE(receivedMessage(window, WM_ERASEBKGND));
  RECT update;
  EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
  EndPaint(window, &paint);
  // EndPaint gave back the context of BeginPaint, the only one this test took.
  EXPECT_EQ(Win32LiveDCCount(), 0);
}

TEST_F(Painting, BitBltCopiesCallerPixelsToTheScreenSurfaceOfTheTopLevelWindow) {
  HWND top = validWindow(100, 80);
  HWND inner = child(top, 20, 10, 50, 40);
  auto pixels = solid(30, 20, 0x00112233);  // no alpha: the screen makes it opaque
  // The first pixel differs from the rest, so the checks can tell exactly where the source's
  // corner landed.
  pixels[0] = 0xFFABCDEF;
  HDC source = Win32CreatePixelDC(pixels.data(), 30, 20, 30);
  HDC screen = GetDC(inner);
  ASSERT_TRUE(BitBlt(screen, 5, 5, 30, 20, source, 0, 0, SRCCOPY));
  ReleaseDC(inner, screen);

  EXPECT_EQ(Win32ReadScreenPixel(inner, 5, 5), 0xFFABCDEFu);
  EXPECT_EQ(Win32ReadScreenPixel(inner, 6, 5), 0xFF112233u);
  // The child sits at (20, 10) in its parent, so its pixel (5, 5) is the parent's (25, 15).
  EXPECT_EQ(Win32ReadScreenPixel(top, 25, 15), 0xFFABCDEFu) << "the child draws into its parent's surface";
  // One pixel left of the copied area: still opaque black. Outside the window the reader returns 0
  // with no alpha, which tells the two cases apart.
  EXPECT_EQ(Win32ReadScreenPixel(inner, 4, 5), 0xFF000000u);
  EXPECT_EQ(Win32ReadScreenPixel(inner, 50, 5), 0u) << "outside the window";

  // Blitting far outside both sides touches nothing and does not crash.
  HDC again = GetDC(inner);
  // The 30 source columns would land at x = -997 to -968 and the first row is below the child's 40
  // rows, so source and window never meet.
  EXPECT_TRUE(BitBlt(again, -1000, 45, 5000, 5000, source, -3, -7, SRCCOPY));
  EXPECT_TRUE(BitBlt(again, 40, 30, 30, 20, source, 0, 0, SRCCOPY));  // cut at the child's edge
  ReleaseDC(inner, again);
  // The child's (40, 30) is the parent's (60, 40), where the source's first pixel lands. The child
  // ends at 20 + 50 = 70, so 10 of the 30 columns are drawn.
  EXPECT_EQ(Win32ReadScreenPixel(top, 60, 40), 0xFFABCDEFu);
  EXPECT_EQ(Win32ReadScreenPixel(top, 70, 40), 0xFF000000u) << "the child's right edge clips";
  Win32DeletePixelDC(source);
}

TEST_F(Painting, APaintContextDrawsOnlyInsideTheInvalidArea) {
  HWND window = validWindow(50, 50);
  RECT area{10, 10, 20, 20};
  // The context from BeginPaint takes this rectangle as its clip, so it must be set before that
  // call.
  InvalidateRect(window, &area, FALSE);
  auto white = solid(50, 50, 0xFFFFFFFF);
  HDC source = Win32CreatePixelDC(white.data(), 50, 50, 50);
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(window, &paint);
  // The copy covers the whole window on purpose; the clip alone keeps x = 25 black, as the invalid
  // area ends at 20.
  BitBlt(hdc, 0, 0, 50, 50, source, 0, 0, SRCCOPY);
  EndPaint(window, &paint);
  EXPECT_EQ(Win32ReadScreenPixel(window, 15, 15), 0xFFFFFFFFu);
  EXPECT_EQ(Win32ReadScreenPixel(window, 25, 15), 0xFF000000u);
  Win32DeletePixelDC(source);
}

TEST_F(Painting, MemoryContextsBrushesAndPixelContextsWorkTogether) {
  HDC memory = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(memory, 8, 8);
  // The bitmap selected before is kept, because it has to go back into the context before the new
  // one can be deleted.
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  ASSERT_TRUE(oldBitmap);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  // Covers columns and rows 2 and 3 only, so (3, 3) is red and (5, 5) is not.
  RECT area{2, 2, 4, 4};
  FillRect(memory, &area, red);
  EXPECT_EQ(GetPixel(memory, 3, 3), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(memory, 5, 5), RGB(0, 0, 0));

  std::vector<uint32_t> out(16, 0);
  HDC target = Win32CreatePixelDC(out.data(), 4, 4, 4);
  // Copies from (2, 2) on, so out[0] is the bitmap's (2, 2), red, and out[3] its (5, 2), black.
  // Both arrive with full alpha.
  BitBlt(target, 0, 0, 4, 4, memory, 2, 2, SRCCOPY);
  EXPECT_EQ(out[0], 0xFFFF0000u);
  EXPECT_EQ(out[3], 0xFF000000u);

  BITMAP info{};
  EXPECT_EQ(GetObjectA(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, 8);
  EXPECT_FALSE(DeleteObject(bitmap)) << "still selected into a context";
  // Taking the bitmap out of the context is what lets the second DeleteObject succeed.
  SelectObject(memory, oldBitmap);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteObject(red));
  // The handle is dead after the first deletion, so a second one reports failure.
  EXPECT_FALSE(DeleteObject(red));
  DeleteDC(memory);
  Win32DeletePixelDC(target);
  // Checked after both contexts are deleted; a selected or forgotten object would still count
  // here.
  EXPECT_EQ(Win32LiveGdiObjectCount(), 0);
  EXPECT_EQ(Win32LiveDCCount(), 0);
}

TEST_F(Painting, FontsGiveBackTheirDescription) {
  LOGFONTA wanted{};
  wanted.lfHeight = 12;
  wanted.lfWeight = FW_BOLD;
  wanted.lfItalic = 1;
  wanted.lfQuality = ANTIALIASED_QUALITY;
  std::strcpy(wanted.lfFaceName, "Verdana");
  HFONT font = CreateFontIndirectA(&wanted);
  LOGFONTA got{};
  EXPECT_EQ(GetObjectA(font, sizeof got, &got), static_cast<int>(sizeof got));
  // Compares every byte, including those after the face name's end. Both structures start zeroed,
  // so the unused bytes agree.
  EXPECT_EQ(std::memcmp(&got, &wanted, sizeof got), 0);

  // The negative height asks for a character height instead of a cell height, and its sign must
  // come back unchanged.
  HFONT made = CreateFontA(-14, 0, 900, 900, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH,
                           "A face name far longer than thirty-one characters");
  GetObjectA(made, sizeof got, &got);
  EXPECT_EQ(got.lfHeight, -14);
  EXPECT_EQ(got.lfEscapement, 900);
  EXPECT_EQ(got.lfQuality, CLEARTYPE_QUALITY);
  // The face name field has 32 characters, the last one for the terminator, so the long name is
  // cut to 31.
  EXPECT_EQ(std::strlen(got.lfFaceName), 31u);
  DeleteObject(font);
  DeleteObject(made);
}

TEST_F(Painting, AScreenshotHoldsTheWindowsPixels) {
  HWND window = validWindow(4, 3);
  auto pixels = solid(4, 3, 0xFF102030);
  HDC source = Win32CreatePixelDC(pixels.data(), 4, 3, 4);
  HDC screen = GetDC(window);
  BitBlt(screen, 0, 0, 4, 3, source, 0, 0, SRCCOPY);
  ReleaseDC(window, screen);
  Win32DeletePixelDC(source);

  const auto path = std::filesystem::temp_directory_path() / "win32-screenshot-test.png";
  ASSERT_TRUE(Win32SaveScreenshot(window, path.c_str()));
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  // The format has to be set between the two read calls: PNG_IMAGE_SIZE depends on it. Here it
  // gives 4 * 3 pixels * 3 bytes = 36.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  // A row stride of 0 lets libpng use the tightly packed one, which matches the buffer's size.
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  EXPECT_EQ(image.width, 4u);
  EXPECT_EQ(image.height, 3u);
  // The pixel 0xFF102030 comes out as red 0x10, green 0x20, blue 0x30; the alpha is not in the
  // chosen format.
  EXPECT_EQ(rgb[0], 0x10);
  EXPECT_EQ(rgb[1], 0x20);
  EXPECT_EQ(rgb[2], 0x30);
  std::filesystem::remove(path);
  // A folder that does not exist makes the call return false; it does not abort.
  EXPECT_FALSE(Win32SaveScreenshot(window, "/nonexistent-folder/x.png"));
}
