/*
 * Tests text measuring and drawing through a cached font. The measuring tests start from an empty
 * rectangle and look at how far it grows; the drawing tests paint white text on a black bitmap and
 * examine where the ink lies or what colour single pixels have. Expectations are relations or
 * loose bounds rather than exact glyph shapes, because the result depends on the installed fonts.
 * The later tests build their own fonts to cover styles, odd heights, a missing font object and
 * use from several threads.
 */
#include "FontFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr LICE_pixel kBlack = LICE_RGBA(0, 0, 0, 255);
constexpr LICE_pixel kWhite = LICE_RGBA(255, 255, 255, 255);

// The rectangle starts empty at (10, 20), so the text's width is right - 10 and its height bottom
// - 20. No bitmap is needed, as DT_CALCRECT only fills in the rectangle.
RECT measure(LICE_CachedFont& font, const char* text, unsigned flags = 0) {
  RECT r{10, 20, 10, 20};
  font.DrawText(nullptr, text, -1, &r, flags | DT_CALCRECT);
  return r;
}

struct Text : ::testing::Test {
  std::unique_ptr<LICE_CachedFont> font = makeFont();
  LICE_MemBitmap bm{120, 60};

  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test runs with an unusable font.
    ASSERT_TRUE(font->IsValid());
    font->SetTextColor(kWhite);
    LICE_Clear(&bm, kBlack);
  }

  // Clears first, so the ink found comes from this call alone and one test can draw several times.
  // The rectangle is a copy, which leaves the caller's constant one unchanged.
  Ink draw(const char* text, RECT r, unsigned flags) {
    LICE_Clear(&bm, kBlack);
    font->DrawText(&bm, text, -1, &r, flags);
    return Ink::in(bm);
  }
};

TEST_F(Text, a_font_of_height_12_has_lines_about_12_pixels_high) {
  EXPECT_GE(font->GetLineHeight(), 11);
  EXPECT_LE(font->GetLineHeight(), 15);
}

TEST_F(Text, measuring_gives_the_extent_from_the_rectangles_corner) {
  const RECT one = measure(*font, "W");
  const RECT four = measure(*font, "WWWW");
  EXPECT_EQ(one.left, 10);
  EXPECT_EQ(one.top, 20);
  EXPECT_GT(one.right, 10);
  // Holds only if every W advances by the same whole number of pixels, with no rounding that
  // builds up along the line.
  EXPECT_EQ(four.right - four.left, 4 * (one.right - one.left));
  EXPECT_EQ(one.bottom - one.top, font->GetLineHeight());
  EXPECT_GT(measure(*font, "a longer text").right, measure(*font, "a long").right);
}

TEST_F(Text, line_breaks_make_the_text_taller_unless_single_line) {
  const int line = font->GetLineHeight();
  // The pair \r\n must count as one break; counting both characters would give four lines instead
  // of three.
  EXPECT_EQ(measure(*font, "one\ntwo\r\nthree").bottom - 20, 3 * line);
  EXPECT_EQ(measure(*font, "one\ntwo", DT_SINGLELINE).bottom - 20, line);
  EXPECT_EQ(measure(*font, "three\nx").right, measure(*font, "three").right) << "the widest line counts";
  RECT r{0, 0, 120, 60};
  EXPECT_EQ(font->DrawText(&bm, "a\nb", -1, &r, 0), 2 * line) << "drawing answers the height too";
}

TEST_F(Text, measuring_draws_nothing) {
  RECT r{0, 0, 120, 60};
  font->DrawText(&bm, "Hello", -1, &r, DT_CALCRECT);
  EXPECT_FALSE(Ink::in(bm).any());
}

TEST_F(Text, a_letter_puts_ink_inside_its_rectangle_and_none_outside) {
  const RECT r{30, 20, 60, 40};
  const Ink ink = draw("H", r, 0);
  ASSERT_TRUE(ink.any());
  EXPECT_GE(ink.left, 30);
  EXPECT_LT(ink.right, 60);
  EXPECT_GE(ink.top, 20);
  EXPECT_LT(ink.bottom, 40);
  EXPECT_GT(ink.bottom - ink.top, 5) << "a capital is several pixels tall";
  // Its stems are fully covered and take the text colour exactly.
  bool solid = false;
  for (int y = 20; y < 40; ++y)
    for (int x = 30; x < 60; ++x) solid |= LICE_GetPixel(&bm, x, y) == kWhite;
  EXPECT_TRUE(solid);
}

// The range is loose because glyph shapes and side bearings differ between fonts.
struct AlignCase {
  unsigned flags;
  double lo, hi;  // where the ink's centre lies, as a share of the rectangle
};

TEST_F(Text, horizontal_alignment_moves_the_ink_left_centre_right) {
  const RECT r{0, 0, 120, 30};
  for (const AlignCase& c : {AlignCase{DT_LEFT, 0.0, 0.2}, AlignCase{DT_CENTER, 0.4, 0.6},
                              AlignCase{DT_RIGHT, 0.8, 1.0}}) {
    const Ink ink = draw("Mm", r, c.flags);
    ASSERT_TRUE(ink.any());
    EXPECT_GT(ink.centreX() / 120, c.lo) << c.flags;
    EXPECT_LT(ink.centreX() / 120, c.hi) << c.flags;
  }
}

TEST_F(Text, vertical_alignment_moves_the_ink_top_middle_bottom) {
  const RECT r{0, 0, 120, 60};
  for (const AlignCase& c : {AlignCase{DT_TOP, 0.0, 0.25}, AlignCase{DT_VCENTER, 0.35, 0.65},
                              AlignCase{DT_BOTTOM, 0.75, 1.0}}) {
    // Win32 honours DT_VCENTER and DT_BOTTOM only together with DT_SINGLELINE, so all three cases
    // pass it.
    const Ink ink = draw("Hx", r, c.flags | DT_SINGLELINE);
    ASSERT_TRUE(ink.any());
    EXPECT_GT(ink.centreY() / 60, c.lo) << c.flags;
    EXPECT_LT(ink.centreY() / 60, c.hi) << c.flags;
  }
}

TEST_F(Text, end_ellipsis_shortens_a_line_too_wide_for_its_rectangle) {
  const char* text = "A text far too wide for forty pixels";
  const RECT r{10, 10, 50, 30};
  // Clipping is off in both calls, so the cut text can end before 50 only because it was
  // shortened, not because the rectangle hid the rest.
  const Ink full = draw(text, r, DT_NOCLIP);
  const Ink cut = draw(text, r, DT_NOCLIP | DT_END_ELLIPSIS);
  EXPECT_GT(full.right, 60);
  ASSERT_TRUE(cut.any());
  EXPECT_LT(cut.right, 50);
  EXPECT_GT(cut.right, 30) << "it keeps as much as fits";
  // A text that fits is left as it is.
  EXPECT_EQ(draw("Hi", r, DT_END_ELLIPSIS).count, draw("Hi", r, 0).count);
}

TEST_F(Text, without_noclip_the_rectangle_clips_and_with_it_nothing_does) {
  const RECT r{10, 10, 30, 30};
  const Ink clipped = draw("Wide enough text", r, 0);
  const Ink free = draw("Wide enough text", r, DT_NOCLIP);
  EXPECT_LT(clipped.right, 30);
  EXPECT_GT(free.right, 30);
}

TEST_F(Text, colour_alpha_is_used_only_when_asked) {
  // With alpha 0 the two modes differ as far as they can: honouring the alpha leaves no ink,
  // ignoring it leaves fully white text.
  font->SetTextColor(LICE_RGBA(255, 255, 255, 0));
  const RECT r{0, 0, 120, 60};
  EXPECT_FALSE(draw("Hello", r, LICE_DT_USEFGALPHA).any());
  EXPECT_TRUE(draw("Hello", r, 0).any());
}

TEST_F(Text, an_opaque_background_fills_behind_the_line) {
  font->SetBkMode(OPAQUE);
  font->SetBkColor(LICE_RGBA(0, 0, 200, 255));
  // Black text on a black bitmap, so the blue can only come from the background fill.
  font->SetTextColor(kBlack);
  RECT r{5, 5, 120, 60};
  font->DrawText(&bm, "Hello", -1, &r, 0);
  EXPECT_EQ(LICE_GetPixel(&bm, 5, 5), LICE_RGBA(0, 0, 200, 255));
  // Column 100 is still inside the rectangle, which reaches to 120, so this tells a fill behind
  // the text from a fill of the whole rectangle.
  EXPECT_EQ(LICE_GetPixel(&bm, 100, 5), kBlack) << "only as wide as the text";
  EXPECT_EQ(LICE_GetPixel(&bm, 5, 5 + font->GetLineHeight()), kBlack) << "only as high as its line";
}

TEST_F(Text, bytes_that_are_not_utf8_draw_as_single_characters) {
  const RECT r{0, 0, 120, 60};
  // 0xff can never occur in UTF-8, and 0xc3 opens a two-byte sequence that the end of the string
  // cuts short. The decoder must stop at the terminator and still draw something.
  EXPECT_TRUE(draw("\xff\xc3", r, 0).any());
  auto width = [&](const char* text) { return measure(*font, text).right - 10; };
  // 0xc3 0xa9 is the UTF-8 form of one accented letter. Decoded byte by byte, it would be exactly
  // as wide as the two bytes measured apart.
  EXPECT_LT(width("\xc3\xa9"), width("\xc3") + width("\xa9")) << "a two-byte character is one glyph";
}

TEST(CachedFont, style_and_unknown_faces) {
  const auto regular = makeFont("Verdana", 14);
  const auto bold = makeFont("Verdana", 14, 700);
  const auto unknown = makeFont("No Such Face Anywhere", 14);
  ASSERT_TRUE(regular->IsValid());
  ASSERT_TRUE(bold->IsValid());
  EXPECT_TRUE(unknown->IsValid()) << "an unknown face falls back to an installed one";
  EXPECT_GT(measure(*bold, "Bold text").right, measure(*regular, "Bold text").right);
  EXPECT_GT(measure(*makeFont("Verdana", 24), "x").bottom, measure(*regular, "x").bottom);
}

TEST(CachedFont, any_height_gives_a_usable_font) {
  // INT_MIN has no positive counterpart in an int, so negating it would overflow. Zero asks for a
  // default height, and the two extremes must still end in a font that can be created.
  for (int height : {INT_MIN, -20, -1, 0, 1, 20, INT_MAX}) {
    const auto font = makeFont("Verdana", height);
    ASSERT_TRUE(font->IsValid()) << height;
    EXPECT_GT(font->GetLineHeight(), 0) << height;
  }
  EXPECT_GT(makeFont("Verdana", -20)->GetLineHeight(), makeFont("Verdana", 20)->GetLineHeight())
      << "a negative height is the em size, a positive one the whole cell";
}

TEST(CachedFont, a_non_antialiased_font_paints_whole_pixels_only) {
  LOGFONT lf{};
  lf.lfHeight = 14;
  lf.lfQuality = NONANTIALIASED_QUALITY;
  std::strcpy(lf.lfFaceName, "Verdana");
  LICE_CachedFont font;
  // The handle is created in the call and kept nowhere else, so the flag hands its deletion to the
  // font.
  ASSERT_TRUE(font.SetFromHFont(CreateFontIndirect(&lf), LICE_FONT_FLAG_OWNS_HFONT));
  font.SetTextColor(kWhite);
  LICE_MemBitmap bm(100, 30);
  LICE_Clear(&bm, kBlack);
  RECT r{0, 0, 100, 30};
  font.DrawText(&bm, "Round glyphs", -1, &r, 0);
  ASSERT_TRUE(Ink::in(bm).any());
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 100; ++x) {
      // Smoothed edges would show up as greys between the two colours, so the comparison has to be
      // exact.
      const LICE_pixel p = LICE_GetPixel(&bm, x, y);
      ASSERT_TRUE(p == kWhite || p == kBlack) << x << "," << y;
    }
}

TEST(CachedFont, without_a_font_object_nothing_is_drawn) {
  LICE_CachedFont font;
  EXPECT_FALSE(font.SetFromHFont(nullptr));
  EXPECT_FALSE(font.IsValid());
  LICE_MemBitmap bm(10, 10);
  RECT r{0, 0, 10, 10};
  EXPECT_EQ(font.DrawText(&bm, "x", -1, &r, 0), 0);
  EXPECT_EQ(font.GetLineHeight(), 0);
}

TEST(CachedFont, fonts_can_be_made_on_several_threads_at_once) {
  // Sized before the threads start and never grown, so each thread can write its own element
  // without a lock; the results are read after the joins.
  std::vector<long> widths(4, 0);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < widths.size(); ++t) {
    threads.emplace_back([&widths, t] {
      for (int i = 0; i < 5; ++i) {
        // Alternating faces makes the threads create different fonts at the same time. The last
        // round, i = 4, uses DejaVu Sans, so that is the width normally left for comparison.
        auto font = makeFont(i % 2 ? "Verdana" : "DejaVu Sans", 12);
        if (font->IsValid()) widths[t] = measure(*font, "Same width").right;
      }
    });
  }
  for (std::thread& t : threads) t.join();
  for (long w : widths) EXPECT_EQ(w, widths[0]);
  // The right edge starts at 10, so 10 would mean text without width and 0 a thread that never got
  // a valid font.
  EXPECT_GT(widths[0], 10);
}

}  // namespace
