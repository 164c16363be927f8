// gridlark-rastercheck [PNG]: the raster library's Windows parts under the
// real window system: a system bitmap's pixels are what GDI sees through its
// context, and text renders from a font that GDI picks (written to PNG, when
// given, for a person to look at).
#include <iostream>

#include "hostcheck/CheckReport.h"
#include "platform/lice/lice.h"

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 32;

// GDI copies the system bitmap's pixels into a plain DIB of its own; the copy
// shows the same pixel at the same place (rows top down, BGRA in memory).
void checkSystemBitmap(hostcheck::CheckReport& report) {
  LICE_SysBitmap bitmap(kWidth, kHeight);
  if (!report.check(bitmap.getDC() && bitmap.getBits(), "a system bitmap has a context and pixels")) return;
  LICE_Clear(&bitmap, LICE_RGBA(0, 0, 0, 255));
  LICE_FillRect(&bitmap, 3, 2, 1, 1, LICE_RGBA(10, 20, 30, 255), 1.0f, LICE_BLIT_MODE_COPY);
  GdiFlush();
  COLORREF seen = GetPixel(bitmap.getDC(), 3, 2);
  report.check(seen == RGB(10, 20, 30), "GDI reads the pixel the raster library wrote");
  SetPixel(bitmap.getDC(), 5, 7, RGB(40, 50, 60));
  GdiFlush();
  const LICE_pixel back = LICE_GetPixel(&bitmap, 5, 7);
  report.check(LICE_GETR(back) == 40 && LICE_GETG(back) == 50 && LICE_GETB(back) == 60,
               "the raster library reads the pixel GDI wrote");
  report.check(!bitmap.resize(kWidth, kHeight) && bitmap.getWidth() == kWidth, "the same size keeps the bitmap");
  report.check(bitmap.resize(0, 5) && !bitmap.getDC() && !bitmap.getBits(), "an empty bitmap has no context");
}

void checkText(hostcheck::CheckReport& report, const char* pngPath) {
  HFONT gdiFont = CreateFontA(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, "Verdana");
  LICE_CachedFont font;
  if (!report.check(font.SetFromHFont(gdiFont, LICE_FONT_FLAG_OWNS_HFONT), "a font made from a GDI font")) return;
  LICE_SysBitmap bitmap(kWidth, kHeight);
  LICE_Clear(&bitmap, LICE_RGBA(0, 0, 0, 255));
  font.SetTextColor(LICE_RGBA(255, 255, 255, 255));
  RECT rect{0, 0, kWidth, kHeight};
  font.DrawText(&bitmap, "Gridlark", -1, &rect, DT_LEFT | DT_TOP | DT_SINGLELINE);
  int lit = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) lit += LICE_GETR(LICE_GetPixel(&bitmap, x, y)) > 128;
  report.check(lit > 20 && lit < kWidth * kHeight / 2, "text draws glyphs", std::to_string(lit) + " pixels lit");
  report.check(font.GetLineHeight() >= 12 && font.GetLineHeight() <= 24, "a 14-pixel font has a line that tall",
               std::to_string(font.GetLineHeight()));
  if (pngPath) report.check(LICE_WritePNG(pngPath, &bitmap, false), std::string("the text written to ") + pngPath);
}

}  // namespace

int main(int argc, char** argv) {
  hostcheck::CheckReport report(std::cout);
  checkSystemBitmap(report);
  checkText(report, argc > 1 ? argv[1] : nullptr);
  report.printSummary();
  return report.allPassed() ? 0 : 1;
}
