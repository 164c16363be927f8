// Text read off the screen: what the raster library drew into a system
// bitmap counts as shown in a window while all its pixels are there.
#include "FontFixture.h"
#include "ScreenWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> textsShown(HWND window) {
  std::vector<std::string> texts;
  for (const Win32ShownText& shown : Win32TextShown(window)) texts.push_back(shown.text);
  return texts;
}

// The bitmap's columns [0, width) copied to the window.
void showColumns(const ScreenWindow& window, const LICE_IBitmap& bm, int width) {
  HDC dc = GetDC(window.hwnd());
  BitBlt(dc, 0, 0, width, bm.getHeight(), bm.getDC(), 0, 0, SRCCOPY);
  ReleaseDC(window.hwnd(), dc);
}

class ShownText : public ::testing::Test {
protected:
  ScreenWindow window{100, 40};
  LICE_SysBitmap bm{100, 40};
  std::unique_ptr<LICE_CachedFont> font = makeFont();

  RECT draw(const char* text, RECT rect = {10, 5, 90, 25}) {
    font->SetTextColor(LICE_RGBA(255, 255, 255, 255));
    font->DrawText(&bm, text, -1, &rect, DT_LEFT | DT_NOCLIP);
    return rect;
  }
};

TEST_F(ShownText, drawn_text_shows_where_its_pixels_landed) {
  ASSERT_TRUE(font->IsValid());
  LICE_FillRect(&bm, 0, 0, 100, 40, LICE_RGBA(0, 0, 0, 255));
  draw("Play\nStop");
  EXPECT_TRUE(textsShown(window.hwnd()).empty());  // not copied yet
  window.show(bm);
  const std::vector<Win32ShownText> shown = Win32TextShown(window.hwnd());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Play\nStop");
  EXPECT_EQ(shown[0].rect.left, 10);
  EXPECT_EQ(shown[0].rect.top, 5);
  EXPECT_GT(shown[0].rect.bottom - shown[0].rect.top, font->GetLineHeight());

  // New text at the same place: only the newest is there.
  LICE_FillRect(&bm, 0, 0, 100, 40, LICE_RGBA(0, 0, 0, 255));
  draw("Rec");
  window.show(bm);
  EXPECT_EQ(textsShown(window.hwnd()), std::vector<std::string>{"Rec"});
}

TEST_F(ShownText, text_painted_over_cleared_or_copied_in_part_is_not_shown) {
  LICE_FillRect(&bm, 0, 0, 100, 40, LICE_RGBA(0, 0, 0, 255));
  draw("Wide text");
  showColumns(window, bm, 20);
  EXPECT_TRUE(textsShown(window.hwnd()).empty()) << "copied in part";
  showColumns(window, bm, 100);
  EXPECT_EQ(textsShown(window.hwnd()), std::vector<std::string>{"Wide text"});

  // A bar over part of it, copied to the screen, hides it.
  LICE_FillRect(&bm, 12, 10, 4, 4, LICE_RGBA(200, 0, 0, 255));
  window.show(bm);
  EXPECT_TRUE(textsShown(window.hwnd()).empty());

  // Drawn in the background's colour, text leaves nothing to show.
  LICE_FillRect(&bm, 0, 0, 100, 40, LICE_RGBA(255, 255, 255, 255));
  draw("Blank");
  window.show(bm);
  EXPECT_TRUE(textsShown(window.hwnd()).empty());
}

}  // namespace
