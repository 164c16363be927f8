/*
 * Tests the drawing primitives on small bitmaps by reading single pixels back. Blending is checked
 * on rectangles with a table of modes, weights and expected colours; lines have a table of shapes,
 * each drawn with and without antialiasing. The remaining tests use a black 32 x 32 canvas that is
 * cleared before each test, and probe pixels just inside and just outside a shape's edge.
 * Degenerate input such as empty sizes, NaN and huge coordinates has its own tests.
 */
#include "platform/lice/Draw.h"

#include "PixelAssertions.h"

#include <gtest/gtest.h>

namespace {

constexpr LICE_pixel kBlack = LICE_RGBA(0, 0, 0, 255);
constexpr LICE_pixel kWhite = LICE_RGBA(255, 255, 255, 255);

// Even a faint antialiased pixel counts as painted, which makes the checks for untouched pixels
// strict.
bool painted(const LICE_IBitmap& bm, int x, int y) {
  return LICE_GetPixel(&bm, x, y) != kBlack;
}

struct Canvas : ::testing::Test {
  LICE_MemBitmap bm{32, 32};
  void SetUp() override { LICE_Clear(&bm, kBlack); }
};

// --- fill rectangle and blend modes ---

struct BlendCase {
  const char* name;
  LICE_pixel color;
  float alpha;
  int mode;
  LICE_pixel expected;
};

// The three colour channels differ, so swapped channels show up in the results.
constexpr LICE_pixel kBase = LICE_RGBA(100, 50, 200, 255);

// Worked on red, green and blue in turn: add_half gives 100 + 50, 50 + 100 and 200 + 20. The
// expected dodge is base * 256 / (256 - colour), so 100 by 100 gives 164, and black divides by 256
// and changes nothing. In copy_colour_alpha an alpha of 128 is about half, which also takes the
// stored alpha from 255 to 191. A NaN weight has to be caught before it becomes an integer, as
// that conversion is undefined.
const BlendCase kBlendCases[] = {
    {"copy", LICE_RGBA(100, 200, 40, 255), 1.0f, LICE_BLIT_MODE_COPY, LICE_RGBA(100, 200, 40, 255)},
    {"copy_half", LICE_RGBA(100, 200, 40, 255), 0.5f, LICE_BLIT_MODE_COPY, LICE_RGBA(100, 125, 120, 255)},
    {"copy_none", LICE_RGBA(100, 200, 40, 255), 0.0f, LICE_BLIT_MODE_COPY, kBase},
    {"copy_keeps_colour_alpha", LICE_RGBA(1, 2, 3, 60), 1.0f, LICE_BLIT_MODE_COPY, LICE_RGBA(1, 2, 3, 60)},
    {"copy_colour_alpha", LICE_RGBA(0, 0, 0, 128), 1.0f, LICE_BLIT_MODE_COPY | LICE_BLIT_USE_ALPHA,
     LICE_RGBA(50, 25, 100, 191)},
    {"copy_transparent_colour", LICE_RGBA(0, 0, 0, 0), 1.0f, LICE_BLIT_MODE_COPY | LICE_BLIT_USE_ALPHA, kBase},
    {"add", LICE_RGBA(100, 200, 40, 255), 1.0f, LICE_BLIT_MODE_ADD, LICE_RGBA(200, 250, 240, 255)},
    {"add_half", LICE_RGBA(100, 200, 40, 255), 0.5f, LICE_BLIT_MODE_ADD, LICE_RGBA(150, 150, 220, 255)},
    {"dodge", LICE_RGBA(100, 200, 40, 255), 1.0f, LICE_BLIT_MODE_DODGE, LICE_RGBA(164, 228, 237, 255)},
    {"dodge_by_black_keeps", LICE_RGBA(0, 0, 0, 255), 1.0f, LICE_BLIT_MODE_DODGE, kBase},
    {"unknown_mode_copies", LICE_RGBA(9, 8, 7, 255), 1.0f, 0x7f, LICE_RGBA(9, 8, 7, 255)},
    {"nan_weight_paints_nothing", LICE_RGBA(9, 8, 7, 255), __builtin_nanf(""), LICE_BLIT_MODE_COPY, kBase},
};

// gtest finds this by argument type and prints the name in messages; without it, it would dump the
// bytes of the struct.
void PrintTo(const BlendCase& c, std::ostream* out) { *out << c.name; }

class FillRectBlend : public ::testing::TestWithParam<BlendCase> {};

TEST_P(FillRectBlend, blends_the_colour_into_every_covered_pixel) {
  const BlendCase& c = GetParam();
  LICE_MemBitmap bm(4, 4);
  LICE_Clear(&bm, kBase);
  // Covers the middle 2 x 2 pixels, so the corners (0, 0) and (3, 3) show whether the fill spilled
  // over.
  LICE_FillRect(&bm, 1, 1, 2, 2, c.color, c.alpha, c.mode);
  EXPECT_TRUE(PixelNear(LICE_GetPixel(&bm, 1, 1), c.expected));
  EXPECT_TRUE(PixelNear(LICE_GetPixel(&bm, 2, 2), c.expected));
  EXPECT_EQ(LICE_GetPixel(&bm, 0, 0), kBase);
  EXPECT_EQ(LICE_GetPixel(&bm, 3, 3), kBase);
}

INSTANTIATE_TEST_SUITE_P(Modes, FillRectBlend, ::testing::ValuesIn(kBlendCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Canvas, a_filled_rectangle_covers_exactly_its_width_and_height) {
  LICE_FillRect(&bm, 3, 4, 5, 2, kWhite);
  EXPECT_TRUE(painted(bm, 3, 4));
  // The last column is 3 + 5 - 1 = 7 and the last row 4 + 2 - 1 = 5; column 8 and row 6 are
  // already outside.
  EXPECT_TRUE(painted(bm, 7, 5));
  EXPECT_FALSE(painted(bm, 8, 4));
  EXPECT_FALSE(painted(bm, 3, 6));
  EXPECT_FALSE(painted(bm, 2, 4));
  EXPECT_FALSE(painted(bm, 3, 3));
}

TEST_F(Canvas, an_empty_or_negative_rectangle_paints_nothing) {
  LICE_FillRect(&bm, 3, 3, 0, 5, kWhite);
  LICE_FillRect(&bm, 3, 3, 5, -1, kWhite);
  // A negative size must not be turned round into a rectangle from 5 to 10.
  LICE_FillRect(&bm, 10, 10, -5, -5, kWhite);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_FALSE(painted(bm, x, y)) << x << "," << y;
}

// --- lines ---

struct LineCase {
  // The ends are chosen so that the midpoint falls on whole pixels: from (30, 10) to (10, 20) it
  // is (20, 15). That is why the middle can be expected in full white even with antialiasing.
  const char* name;
  int x1, y1, x2, y2;
  int midX, midY;
  int pastX, pastY;  // one step beyond the second end
};

const LineCase kLines[] = {
    {"horizontal", 2, 5, 20, 5, 11, 5, 21, 5},
    {"vertical", 7, 3, 7, 25, 7, 14, 7, 26},
    {"diagonal", 1, 1, 21, 21, 11, 11, 22, 22},
    {"shallow_backwards", 30, 10, 10, 20, 20, 15, 9, 20},
    {"steep_upwards", 5, 30, 15, 10, 10, 20, 15, 9},
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class LineShape : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineShape, includes_both_ends_and_the_middle_and_stops_there) {
  const LineCase& c = GetParam();
  // Both ways of drawing must agree on the ends: full colour at the last pixel and nothing one
  // step beyond.
  for (bool aa : {false, true}) {
    LICE_MemBitmap bm(32, 32);
    LICE_Clear(&bm, kBlack);
    LICE_Line(&bm, c.x1, c.y1, c.x2, c.y2, kWhite, 1.0f, LICE_BLIT_MODE_COPY, aa);
    EXPECT_EQ(LICE_GetPixel(&bm, c.x1, c.y1), kWhite) << "antialias " << aa;
    EXPECT_EQ(LICE_GetPixel(&bm, c.x2, c.y2), kWhite) << "antialias " << aa;
    EXPECT_EQ(LICE_GetPixel(&bm, c.midX, c.midY), kWhite) << "antialias " << aa;
    EXPECT_FALSE(painted(bm, c.pastX, c.pastY)) << "antialias " << aa;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LineShape, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Canvas, an_antialiased_line_between_rows_shares_its_ink_between_them) {
  // Halfway between rows 0 and 1 at x = 1.
  LICE_Line(&bm, 0, 0, 10, 5, kWhite, 1.0f, LICE_BLIT_MODE_COPY, true);
  // The line drops half a row per column, so at x = 1 it runs at y = 0.5 and each row gets about
  // half of 255.
  const unsigned upper = LICE_GETR(LICE_GetPixel(&bm, 1, 0));
  const unsigned lower = LICE_GETR(LICE_GetPixel(&bm, 1, 1));
  EXPECT_NEAR(upper, 128, 2);
  EXPECT_NEAR(lower, 128, 2);
  LICE_MemBitmap plain(32, 32);
  LICE_Clear(&plain, kBlack);
  LICE_Line(&plain, 0, 0, 10, 5, kWhite);
  // The two values differ only if exactly one of the pixels is painted.
  EXPECT_NE(painted(plain, 1, 0), painted(plain, 1, 1)) << "without antialiasing one pixel takes it all";
}

TEST_F(Canvas, a_line_of_one_point_paints_that_pixel) {
  LICE_Line(&bm, 4, 4, 4, 4, kWhite);
  EXPECT_TRUE(painted(bm, 4, 4));
  EXPECT_FALSE(painted(bm, 5, 4));
}

TEST_F(Canvas, a_line_reaching_far_outside_paints_the_same_pixels_inside) {
  // Near 1e9 neighbouring floats are 64 apart, so stepping a float by one pixel from that end
  // would not move it at all. The part inside has to be found by clipping, without shifting the
  // line.
  LICE_Line(&bm, -1e9f, -1e9f, 1e9f, 1e9f, kWhite);
  LICE_Line(&bm, -100000, 20, 100000, 20, kWhite, 1.0f, LICE_BLIT_MODE_COPY, true);
  for (int i = 0; i < 32; ++i) {
    EXPECT_TRUE(painted(bm, i, i)) << i;
    EXPECT_TRUE(painted(bm, i, 20)) << i;
  }
  // This pixel is next to the diagonal and away from row 20, so it shows that neither line became
  // thicker.
  EXPECT_FALSE(painted(bm, 5, 6));
}

TEST_F(Canvas, a_line_with_a_non_finite_end_paints_nothing) {
  LICE_Line(&bm, 0, 0, __builtin_inff(), 5, kWhite);
  LICE_Line(&bm, __builtin_nanf(""), 0, 5, 5, kWhite, 1.0f, LICE_BLIT_MODE_COPY, true);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_FALSE(painted(bm, x, y));
}

// --- triangles ---

TEST_F(Canvas, a_triangle_fills_its_inside_and_edges_and_nothing_else) {
  // At column x the inside runs from 2 + (x - 2) / 2 to 22 - (x - 2) / 2. At 12 that is 7 to 17,
  // so rows 8 and 16 are in; at 20 it is 11 to 13, so rows 4 and 20 are out.
  LICE_FillTriangle(&bm, 2, 2, 2, 22, 22, 12, kWhite);
  for (auto [x, y] : {std::pair{2, 2}, {2, 22}, {22, 12}, {2, 12}, {8, 12}, {12, 8}, {12, 16}})
    EXPECT_TRUE(painted(bm, x, y)) << x << "," << y;
  for (auto [x, y] : {std::pair{1, 12}, {23, 12}, {20, 4}, {20, 20}, {2, 23}, {2, 1}})
    EXPECT_FALSE(painted(bm, x, y)) << x << "," << y;
}

TEST_F(Canvas, a_flat_triangle_paints_the_segment_it_collapses_to) {
  // All three corners lie on row 6, so the area is zero and a fill based on area alone would paint
  // nothing.
  LICE_FillTriangle(&bm, 3, 6, 9, 6, 15, 6, kWhite);
  EXPECT_TRUE(painted(bm, 3, 6));
  EXPECT_TRUE(painted(bm, 15, 6));
  EXPECT_FALSE(painted(bm, 16, 6));
  EXPECT_FALSE(painted(bm, 9, 5));
}

TEST_F(Canvas, a_triangle_blends_with_weight_and_mode) {
  LICE_FillTriangle(&bm, 0, 0, 0, 31, 31, 0, LICE_RGBA(200, 100, 50, 255), 0.5f, LICE_BLIT_MODE_ADD);
  // Half of the colour is added to black: 200, 100 and 50 become 100, 50 and 25.
  EXPECT_TRUE(PixelNear(LICE_GetPixel(&bm, 5, 5), LICE_RGBA(100, 50, 25, 255)));
}

// --- circles ---

TEST_F(Canvas, a_circle_fills_around_its_centre_up_to_its_radius) {
  for (bool aa : {false, true}) {
    LICE_Clear(&bm, kBlack);
    LICE_FillCircle(&bm, 15, 15, 6, kWhite, 1.0f, LICE_BLIT_MODE_COPY, aa);
    EXPECT_EQ(LICE_GetPixel(&bm, 15, 15), kWhite);
    // Distances from the centre are 4 here and 7 for the pixels expected to stay black, while the
    // corner (21, 21) is about 8.5 away. The rim at exactly 6 is left unchecked.
    EXPECT_EQ(LICE_GetPixel(&bm, 19, 15), kWhite);
    EXPECT_EQ(LICE_GetPixel(&bm, 15, 11), kWhite);
    EXPECT_FALSE(painted(bm, 22, 15)) << "antialias " << aa;
    EXPECT_FALSE(painted(bm, 15, 8)) << "antialias " << aa;
    EXPECT_FALSE(painted(bm, 21, 21)) << "antialias " << aa;  // the square's corner
  }
}

TEST_F(Canvas, an_antialiased_circle_softens_its_rim_only) {
  LICE_FillCircle(&bm, 15, 15, 6.3f, kWhite, 1.0f, LICE_BLIT_MODE_COPY, true);
  const unsigned rim = LICE_GETR(LICE_GetPixel(&bm, 15 + 6, 15 + 2));  // distance 6.32
  // The pixel's centre is only 0.02 beyond the radius, so roughly half of it is covered; the wide
  // bounds allow for different ways of estimating that.
  EXPECT_GT(rim, 40u);
  EXPECT_LT(rim, 215u);
  LICE_MemBitmap plain(32, 32);
  LICE_Clear(&plain, kBlack);
  LICE_FillCircle(&plain, 15, 15, 6.3f, kWhite);
  const LICE_pixel hard = LICE_GetPixel(&plain, 21, 17);
  EXPECT_TRUE(hard == kWhite || hard == kBlack);
}

TEST_F(Canvas, a_circle_without_radius_paints_nothing) {
  LICE_FillCircle(&bm, 10, 10, 0, kWhite);
  LICE_FillCircle(&bm, 10, 10, -3, kWhite, 1.0f, LICE_BLIT_MODE_COPY, true);
  // Every ordered comparison with NaN is false, so a test for radius <= 0 alone would let it
  // through.
  LICE_FillCircle(&bm, 10, 10, __builtin_nanf(""), kWhite);
  EXPECT_FALSE(painted(bm, 10, 10));
}

TEST_F(Canvas, a_circle_much_larger_than_the_bitmap_fills_all_of_it) {
  // The radius squared is 1e14, far beyond a 32-bit int, while the corners are less than 23 pixels
  // from the centre.
  LICE_FillCircle(&bm, 16, 16, 1e7f, kWhite, 1.0f, LICE_BLIT_MODE_COPY, true);
  EXPECT_EQ(LICE_GetPixel(&bm, 0, 0), kWhite);
  EXPECT_EQ(LICE_GetPixel(&bm, 31, 31), kWhite);
}

}  // namespace
