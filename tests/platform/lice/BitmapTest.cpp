/*
 * Checks the in-memory and the system bitmap: their size and row layout, what a resize or an
 * impossible size leaves behind, and when a drawing context exists. The window test draws into a
 * bitmap, shows it and reads the screen back, so it covers the path from pixel memory to the
 * display.
 */
#include "ScreenWindow.h"
#include "platform/lice/Bitmap.h"
#include "platform/lice/Draw.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(MemBitmap, holds_width_times_height_pixels_in_rows_top_down) {
  LICE_MemBitmap bm(5, 3);
  ASSERT_EQ(bm.getWidth(), 5);
  ASSERT_EQ(bm.getHeight(), 3);
  ASSERT_GE(bm.getRowSpan(), 5);
  EXPECT_EQ(LICE_GetPixel(&bm, 4, 2), 0u) << "starts transparent black";
  LICE_PutPixel(&bm, 4, 2, LICE_RGBA(1, 2, 3, 4));
  // A row may be longer than the width, so pixel (x, y) sits at y * span + x; with a span of 5,
  // (4, 2) is index 14, the last of 15.
  EXPECT_EQ(bm.getBits()[2 * bm.getRowSpan() + 4], LICE_RGBA(1, 2, 3, 4));
  EXPECT_EQ(LICE_RGBA(1, 2, 3, 4), 0x04010203u) << "A, R, G, B from the top byte down";
}

TEST(MemBitmap, resize_reports_a_change_and_clears) {
  LICE_MemBitmap bm(2, 2);
  LICE_Clear(&bm, LICE_RGBA(9, 9, 9, 9));
  EXPECT_FALSE(bm.resize(2, 2));
  EXPECT_TRUE(bm.resize(7, 1));
  EXPECT_EQ(bm.getWidth(), 7);
  EXPECT_EQ(LICE_GetPixel(&bm, 0, 0), 0u);
}

TEST(MemBitmap, impossible_sizes_leave_an_empty_bitmap) {
  // In the last two pairs each side fits an int but the product does not: 2^20 times 2^20 is 2^40
  // pixels.
  for (auto [w, h] : {std::pair{-3, 4}, {4, -3}, {INT_MAX, INT_MAX}, {1 << 20, 1 << 20}}) {
    LICE_MemBitmap bm(w, h);
    EXPECT_EQ(bm.getWidth() * bm.getHeight(), 0) << w << "x" << h;
    EXPECT_EQ(bm.getBits(), nullptr);
  }
}

TEST(SysBitmap, a_window_blits_its_pixels_through_its_drawing_context) {
  ScreenWindow window(30, 30);
  ASSERT_NE(window.hwnd(), nullptr);
  LICE_SysBitmap bm(10, 10);
  ASSERT_NE(bm.getDC(), nullptr);
  LICE_FillRect(&bm, 2, 3, 1, 1, LICE_RGBA(10, 20, 30, 255));
  window.show(bm);
  EXPECT_EQ(Win32ReadScreenPixel(window.hwnd(), 2, 3) & 0xffffffu, LICE_RGBA(10, 20, 30, 0));

  // After a resize the context shows the new pixels, not the old buffer.
  bm.resize(25, 20);
  // (22, 18) lies outside the old 10 x 10 area.
  LICE_FillRect(&bm, 22, 18, 1, 1, LICE_RGBA(200, 100, 50, 255));
  window.show(bm);
  EXPECT_EQ(Win32ReadScreenPixel(window.hwnd(), 22, 18) & 0xffffffu, LICE_RGBA(200, 100, 50, 0));
  EXPECT_EQ(Win32ReadScreenPixel(window.hwnd(), 2, 3) & 0xffffffu, 0u);
}

TEST(SysBitmap, only_system_bitmaps_with_pixels_have_a_drawing_context) {
  LICE_SysBitmap empty;
  EXPECT_EQ(empty.getDC(), nullptr);
  LICE_MemBitmap mem(3, 3);
  EXPECT_EQ(mem.getDC(), nullptr);
}

}  // namespace
