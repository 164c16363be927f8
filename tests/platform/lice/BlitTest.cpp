/*
 * Exercises the copy from one bitmap to another: placement, clipping, blending and overlap. Each
 * fixture test starts with an 8 x 8 destination in one flat colour and a small source, so a pixel
 * read back tells whether it was written and from where. Tests that need particular colours or
 * alphas build their own source.
 */
#include "platform/lice/Blit.h"
#include "platform/lice/Draw.h"

#include "PixelAssertions.h"

#include <gtest/gtest.h>

namespace {

constexpr LICE_pixel kDest = LICE_RGBA(100, 50, 200, 255);

// A 4 x 2 source whose pixels are all different: (x, y) -> red 10x+1, green 10y+1.
LICE_MemBitmap numberedSource() {
  LICE_MemBitmap src(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) LICE_PutPixel(&src, x, y, LICE_RGBA(10 * x + 1, 10 * y + 1, 0, 255));
  return src;
}

struct Blit : ::testing::Test {
  LICE_MemBitmap dest{8, 8};
  LICE_MemBitmap src = numberedSource();
  void SetUp() override { LICE_Clear(&dest, kDest); }
};

TEST_F(Blit, copies_the_source_rectangle_to_the_destination_position) {
  LICE_Blit(&dest, &src, 5, 6, 1, 0, 2, 2);
  // The copy covers columns 5 and 6 and rows 6 and 7, so columns 4 and 7 must keep the background.
  EXPECT_EQ(LICE_GetPixel(&dest, 5, 6), LICE_GetPixel(&src, 1, 0));
  EXPECT_EQ(LICE_GetPixel(&dest, 6, 7), LICE_GetPixel(&src, 2, 1));
  EXPECT_EQ(LICE_GetPixel(&dest, 4, 6), kDest);
  EXPECT_EQ(LICE_GetPixel(&dest, 7, 6), kDest);
}

TEST_F(Blit, clipping_either_side_keeps_every_pixel_where_it_belongs) {
  // Source rectangle starts 2 left of the source; destination 1 above the top.
  LICE_Blit(&dest, &src, 3, -1, -2, 0, 6, 2);
  // Destination column 3 pairs with source column -2, so source column 0 lands at 5. Row -1 pairs
  // with source row 0, so row 0 shows source row 1.
  EXPECT_EQ(LICE_GetPixel(&dest, 5, 0), LICE_GetPixel(&src, 0, 1));
  EXPECT_EQ(LICE_GetPixel(&dest, 7, 0), LICE_GetPixel(&src, 2, 1));
  EXPECT_EQ(LICE_GetPixel(&dest, 4, 0), kDest);  // would come from outside the source
  EXPECT_EQ(LICE_GetPixel(&dest, 5, 1), kDest);
  // Destination left of the bitmap: the source moves along.
  LICE_Blit(&dest, &src, -3, 4);
  // Column 0 is three to the right of -3, so it shows source column 3, the last one.
  EXPECT_EQ(LICE_GetPixel(&dest, 0, 4), LICE_GetPixel(&src, 3, 0));
  EXPECT_EQ(LICE_GetPixel(&dest, 0, 5), LICE_GetPixel(&src, 3, 1));
  EXPECT_EQ(LICE_GetPixel(&dest, 1, 4), kDest);
}

TEST_F(Blit, weight_and_modes_blend_as_the_fills_do) {
  LICE_MemBitmap one(1, 1);
  LICE_Clear(&one, LICE_RGBA(100, 200, 40, 255));
  LICE_Blit(&dest, &one, 0, 0, 0.5f, LICE_BLIT_MODE_COPY);
  LICE_Blit(&dest, &one, 1, 0, 1.0f, LICE_BLIT_MODE_ADD);
  LICE_Blit(&dest, &one, 2, 0, 1.0f, LICE_BLIT_MODE_DODGE);
  LICE_Blit(&dest, &one, 3, 0, 0.0f, LICE_BLIT_MODE_COPY);
  // Taking green, 50 below and 200 on top: half a copy gives 125, add gives 250, and the expected
  // dodge is 50 * 256 / (256 - 200), about 228.
  EXPECT_TRUE(PixelNear(LICE_GetPixel(&dest, 0, 0), LICE_RGBA(100, 125, 120, 255)));
  EXPECT_TRUE(PixelNear(LICE_GetPixel(&dest, 1, 0), LICE_RGBA(200, 250, 240, 255)));
  EXPECT_TRUE(PixelNear(LICE_GetPixel(&dest, 2, 0), LICE_RGBA(164, 228, 237, 255)));
  EXPECT_EQ(LICE_GetPixel(&dest, 3, 0), kDest);
}

TEST_F(Blit, source_alpha_weights_each_pixel_by_its_own_alpha) {
  LICE_MemBitmap shaded(3, 1);
  LICE_PutPixel(&shaded, 0, 0, LICE_RGBA(0, 0, 0, 0));
  LICE_PutPixel(&shaded, 1, 0, LICE_RGBA(0, 0, 0, 128));
  LICE_PutPixel(&shaded, 2, 0, LICE_RGBA(0, 0, 0, 255));
  LICE_Blit(&dest, &shaded, 0, 0, 1.0f, LICE_BLIT_MODE_COPY | LICE_BLIT_USE_ALPHA);
  EXPECT_EQ(LICE_GetPixel(&dest, 0, 0), kDest);
  // Alpha 128 is about half, so red falls from 100 to 50. The destination's alpha is blended the
  // same way: halfway from 255 to 128 is 191.
  EXPECT_TRUE(PixelNear(LICE_GetPixel(&dest, 1, 0), LICE_RGBA(50, 25, 100, 191)));
  EXPECT_EQ(LICE_GetPixel(&dest, 2, 0), LICE_RGBA(0, 0, 0, 255));
  // Weight and source alpha multiply.
  LICE_Blit(&dest, &shaded, 0, 1, 0.5f, LICE_BLIT_MODE_COPY | LICE_BLIT_USE_ALPHA);
  EXPECT_TRUE(PixelNear(LICE_GetPixel(&dest, 2, 1), LICE_RGBA(50, 25, 100, 255)));
  // Half weight times half alpha is a quarter, so three quarters of the destination remain: 100
  // becomes 75.
  EXPECT_TRUE(PixelNear(LICE_GetPixel(&dest, 1, 1), LICE_RGBA(75, 37, 150, 223), 2));
  // Without the flag the transparent pixel is copied as it is.
  LICE_Blit(&dest, &shaded, 0, 2);
  EXPECT_EQ(LICE_GetPixel(&dest, 0, 2), LICE_RGBA(0, 0, 0, 0));
}

TEST_F(Blit, onto_itself_overlapping_moves_the_pixels_intact) {
  LICE_MemBitmap strip(6, 1);
  for (int x = 0; x < 6; ++x) LICE_PutPixel(&strip, x, 0, LICE_RGBA(x, 0, 0, 255));
  // Pixels 1 to 4 are both read and written. A plain left-to-right copy in place would spread
  // pixel 0 over the strip; the result must be 0 0 1 2 3 4.
  LICE_Blit(&strip, &strip, 1, 0, 0, 0, 5, 1);
  for (int x = 1; x < 6; ++x) EXPECT_EQ(LICE_GETR(LICE_GetPixel(&strip, x, 0)), unsigned(x - 1)) << x;
  // Shifting the other way needs the opposite copying order, so both directions are tried.
  LICE_Blit(&strip, &strip, 0, 0, 1, 0, 5, 1);
  for (int x = 0; x < 5; ++x) EXPECT_EQ(LICE_GETR(LICE_GetPixel(&strip, x, 0)), unsigned(x)) << x;
}

}  // namespace
