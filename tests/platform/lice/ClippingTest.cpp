// Every primitive, given coordinates far outside its bitmap, writes only
// inside it. The bitmap under test lies inside a larger buffer whose margin
// (including the padding at the end of each row) must stay untouched.
#include "platform/lice/Blit.h"
#include "platform/lice/CachedFont.h"
#include "platform/lice/Draw.h"

#include "FontFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

namespace {

// Differs from both the cleared inside, 0, and the ink, so a stray write of either value into the
// margin is noticed.
constexpr LICE_pixel kGuard = 0xdeadbeefu;
constexpr LICE_pixel kInk = LICE_RGBA(255, 255, 255, 255);

// A bitmap that is a window into a larger buffer. For 16 x 16 pixels the span is 22 and the buffer
// holds 22 * 22 = 484 pixels, with the first visible one at index 3 * 22 + 3 = 69. A write that
// runs past a row's end lands in the six guard pixels before the next row.
class GuardedBitmap : public LICE_IBitmap {
public:
  static constexpr int kMargin = 3;

  GuardedBitmap(int width, int height)
      : m_width(width), m_height(height), m_span(width + 2 * kMargin),
        m_buffer(static_cast<size_t>(m_span) * (height + 2 * kMargin), kGuard) {
    // The inside starts at 0 so that inkedPixels can count every non-zero pixel as painted.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) getBits()[y * m_span + x] = 0;
  }

  LICE_pixel* getBits() override { return m_buffer.data() + kMargin * m_span + kMargin; }
  const LICE_pixel* getBits() const override { return m_buffer.data() + kMargin * m_span + kMargin; }
  int getWidth() const override { return m_width; }
  int getHeight() const override { return m_height; }
  int getRowSpan() const override { return m_span; }
  // The size is fixed; growing the buffer would move the pixels and lose the margin.
  bool resize(int, int) override { return false; }

  // Walks the whole buffer in buffer coordinates, which are kMargin larger than bitmap
  // coordinates, and skips the visible part.
  bool marginIntact() const {
    for (int y = 0; y < m_height + 2 * kMargin; ++y)
      for (int x = 0; x < m_span; ++x) {
        const bool inside = y >= kMargin && y < kMargin + m_height && x >= kMargin && x < kMargin + m_width;
        if (!inside && m_buffer[static_cast<size_t>(y) * m_span + x] != kGuard) return false;
      }
    return true;
  }

  int inkedPixels() const {
    int count = 0;
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x) count += getBits()[y * m_span + x] != 0;
    return count;
  }

private:
  // Members are initialised in the order declared here, and m_buffer is sized from m_span, so it
  // has to stay last.
  int m_width, m_height, m_span;
  std::vector<LICE_pixel> m_buffer;
};

// The flag keeps a case from passing merely because nothing was drawn, and also catches ink where
// there should be none.
struct Draw {
  const char* name;
  std::function<void(LICE_IBitmap*)> draw;
  bool inks;  // whether some of it lands inside
};

// At 40 x 40 it is larger than the 16 x 16 target, so one copy can hang over all four sides. Its
// colour is not 0, so copied pixels count as ink. The image is built once and shared, so a test
// must leave it unchanged.
LICE_MemBitmap& sourceImage() {
  static LICE_MemBitmap image = [] {
    LICE_MemBitmap bm(40, 40);
    LICE_Clear(&bm, LICE_RGBA(10, 20, 30, 200));
    return bm;
  }();
  return image;
}

const int kMax = INT_MAX, kMin = INT_MIN;

// The font is made on first use and kept for all text cases. The opaque background sends the fill
// behind the text through clipping as well as the glyphs.
void text(LICE_IBitmap* b, const char* s, RECT r, unsigned flags) {
  static const auto font = makeFont("Verdana", 14);
  font->SetTextColor(kInk);
  font->SetBkMode(OPAQUE);
  font->DrawText(b, s, -1, &r, flags);
}

const std::vector<Draw>& draws() {
  // The coordinates assume a 16 x 16 bitmap. A rectangle ends at x + width: rect_everything ends
  // at INT_MIN + INT_MAX = -1 and leaves no ink, while rect_overflowing_edges ends at INT_MAX - 5
  // and covers everything. rect_from_far_right starts at INT_MAX - 1 with width INT_MAX, a sum
  // that does not fit an int. The line and circle cases near 3e38 are close to the largest float,
  // so differences and squares of them overflow in float.
  static const std::vector<Draw> list = {
      {"rect_everything", [](LICE_IBitmap* b) { LICE_FillRect(b, kMin, kMin, kMax, kMax, kInk); }, false},
      {"rect_overflowing_edges", [](LICE_IBitmap* b) { LICE_FillRect(b, -5, -5, kMax, kMax, kInk); }, true},
      {"rect_from_far_right", [](LICE_IBitmap* b) { LICE_FillRect(b, kMax - 1, 2, kMax, 2, kInk); }, false},
      {"rect_straddling_top_left", [](LICE_IBitmap* b) { LICE_FillRect(b, -3, -3, 5, 5, kInk); }, true},
      {"line_extreme", [](LICE_IBitmap* b) { LICE_Line(b, -3e38f, 5, 3e38f, 7, kInk); }, true},
      {"line_extreme_aa",
       [](LICE_IBitmap* b) { LICE_Line(b, 5, -3e38f, 6, 3e38f, kInk, 1, LICE_BLIT_MODE_COPY, true); }, true},
      {"line_on_the_edge_aa",
       [](LICE_IBitmap* b) { LICE_Line(b, -4, 15.5f, 40, 15.7f, kInk, 1, LICE_BLIT_MODE_COPY, true); }, true},
      {"line_outside", [](LICE_IBitmap* b) { LICE_Line(b, -10, -10, -10, 50, kInk); }, false},
      {"line_along_the_right_edge_aa",
       [](LICE_IBitmap* b) { LICE_Line(b, 15.5f, -10, 15.5f, 30, kInk, 1, LICE_BLIT_MODE_COPY, true); }, true},
      {"triangle_extreme", [](LICE_IBitmap* b) { LICE_FillTriangle(b, kMin, kMin, kMax, 0, 0, kMax, kInk); }, true},
      {"triangle_outside", [](LICE_IBitmap* b) { LICE_FillTriangle(b, -50, -50, -20, -50, -30, -10, kInk); }, false},
      {"triangle_straddling", [](LICE_IBitmap* b) { LICE_FillTriangle(b, -8, 8, 24, -8, 24, 24, kInk); }, true},
      {"circle_huge_offcentre",
       [](LICE_IBitmap* b) { LICE_FillCircle(b, -1e9f, 8, 1e9f + 3, kInk, 1, LICE_BLIT_MODE_COPY, true); }, true},
      {"circle_at_corner", [](LICE_IBitmap* b) { LICE_FillCircle(b, 15, 15, 4, kInk); }, true},
      {"circle_at_corner_aa",
       [](LICE_IBitmap* b) { LICE_FillCircle(b, 0, 0, 4, kInk, 1, LICE_BLIT_MODE_COPY, true); }, true},
      {"circle_far_away", [](LICE_IBitmap* b) { LICE_FillCircle(b, 3e38f, -3e38f, 1e30f, kInk); }, false},
      {"pixel_outside", [](LICE_IBitmap* b) { LICE_PutPixel(b, -1, 16, kInk); }, false},
      {"blit_overlapping_all_sides", [](LICE_IBitmap* b) { LICE_Blit(b, &sourceImage(), -12, -12); }, true},
      {"blit_from_negative_source",
       [](LICE_IBitmap* b) { LICE_Blit(b, &sourceImage(), 0, 0, -10, -10, 40, 40); }, true},
      {"blit_extreme",
       [](LICE_IBitmap* b) { LICE_Blit(b, &sourceImage(), kMin, kMax, kMax, kMin, kMax, kMax); }, false},
      {"blit_huge_size",
       [](LICE_IBitmap* b) {
         // INT_MIN + INT_MAX is -1, so the area ends just left of and above the bitmap.
         LICE_Blit(b, &sourceImage(), kMin, kMin, 0, 0, kMax, kMax, 0.5f, LICE_BLIT_MODE_ADD | LICE_BLIT_USE_ALPHA);
       },
       false},
      {"text_straddling_noclip", [](LICE_IBitmap* b) { text(b, "Wide gj text", {-4, -6, 2, 2}, DT_NOCLIP); }, true},
      {"text_from_far_away_aligned_far",
       [](LICE_IBitmap* b) { text(b, "Far\naway", {kMin, kMin, 5, 8}, DT_NOCLIP | DT_RIGHT | DT_BOTTOM); }, true},
      {"text_at_the_far_end",
       [](LICE_IBitmap* b) { text(b, "End", {kMax - 10, kMax - 10, kMax, kMax}, DT_NOCLIP | DT_CENTER); }, false},
      {"text_inverted_rect_ellipsis",
       [](LICE_IBitmap* b) { text(b, "Ellipsis", {8, 4, 2, 0}, DT_NOCLIP | DT_END_ELLIPSIS | DT_VCENTER); }, true},
      {"blit_onto_itself_shifted", [](LICE_IBitmap* b) {
         // Painted first so that the copy has ink to move.
         LICE_FillRect(b, 0, 0, 16, 16, kInk);
         // Source column 0 lands at column 7 and source row 7 at row 0, so after clipping a 9 x 9
         // block is left, overlapping its own source.
         LICE_Blit(b, b, 5, -3, -2, 4, 30, 30);
       }, true},
  };
  return list;
}

// The parameter is an index into draws(), so the test body and the name generator look up the same
// entry.
class Clipping : public ::testing::TestWithParam<size_t> {};

TEST_P(Clipping, a_primitive_never_writes_outside_its_bitmap) {
  const Draw& d = draws()[GetParam()];
  GuardedBitmap bm(16, 16);
  d.draw(&bm);
  EXPECT_TRUE(bm.marginIntact()) << d.name;
  // Compares in both directions: missing ink fails as well as unexpected ink.
  EXPECT_EQ(bm.inkedPixels() > 0, d.inks) << d.name;
}

// Range leaves out its end, so the last index is size - 1. The names become part of the test names
// and must therefore be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Primitives, Clipping, ::testing::Range<size_t>(0, draws().size()),
                         [](const auto& info) { return std::string(draws()[info.param].name); });

// This shares the name Clipping without clashing, since gtest puts the prefix Primitives/ before
// the parameterised suite.
TEST(Clipping, primitives_on_a_null_or_empty_bitmap_do_nothing) {
  LICE_MemBitmap empty;
  // The casts give both entries one type, which a braced list in a range-based for needs.
  for (LICE_IBitmap* b : {static_cast<LICE_IBitmap*>(nullptr), static_cast<LICE_IBitmap*>(&empty)}) {
    LICE_Clear(b, kInk);
    LICE_FillRect(b, 0, 0, 5, 5, kInk);
    LICE_Line(b, 0, 0, 5, 5, kInk);
    LICE_FillTriangle(b, 0, 0, 5, 0, 0, 5, kInk);
    LICE_FillCircle(b, 2, 2, 2, kInk);
    LICE_Blit(b, &sourceImage(), 0, 0);
    // Here the null or empty bitmap is the source, so both arguments of the copy are covered.
    LICE_Blit(&sourceImage(), b, 0, 0);
    EXPECT_EQ(LICE_GetPixel(b, 0, 0), 0u);
  }
}

}  // namespace
