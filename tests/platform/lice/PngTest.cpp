/*
 * Checks PNG writing and decoding by sending one generated bitmap through a file and back. The
 * fixture gives each test a temporary folder, the pattern to write and a pixel-by-pixel
 * comparison. Decoding is tried from a path and from bytes in memory, into a new bitmap or one
 * supplied by the caller. The last two tests cover input that cannot be decoded and output that
 * cannot be written.
 */
#include "platform/lice/Draw.h"
#include "platform/lice/Png.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

class Png : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    m_dir = fs::temp_directory_path() / ("lice_png_" + std::to_string(getpid()));
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  std::string path(const char* name) const { return (m_dir / name).string(); }

  static std::vector<char> readBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Every channel value and several alphas, transparent pixels included.
  static LICE_MemBitmap pattern() {
    // At this size no product exceeds 255: x * 15 ends at 240 and y * 31 at 248. Pixel (3, 5) gets
    // red 45, green 155, blue 15 and alpha 150.
    LICE_MemBitmap bm(17, 9);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 17; ++x)
        LICE_PutPixel(&bm, x, y, LICE_RGBA(x * 15, y * 31, (x * y) & 0xff, y == 0 ? 255 : 30 * y));
    return bm;
  }

  static void expectSamePixels(const LICE_IBitmap& a, const LICE_IBitmap& b, bool alpha = true) {
    // Sizes come first, as the loops take their limits from a alone. A failed ASSERT leaves only
    // this helper, not the calling test.
    ASSERT_EQ(a.getWidth(), b.getWidth());
    ASSERT_EQ(a.getHeight(), b.getHeight());
    const LICE_pixel mask = alpha ? 0xffffffffu : 0x00ffffffu;
    for (int y = 0; y < a.getHeight(); ++y)
      for (int x = 0; x < a.getWidth(); ++x)
        ASSERT_EQ(LICE_GetPixel(&a, x, y) & mask, LICE_GetPixel(&b, x, y) & mask) << x << "," << y;
  }

  fs::path m_dir;
};

TEST_F(Png, written_then_decoded_gives_back_the_same_pixels) {
  const LICE_MemBitmap original = pattern();
  ASSERT_TRUE(LICE_WritePNG(path("a.png").c_str(), &original));

  std::unique_ptr<LICE_IBitmap> fromFile(LICE_LoadPNG(path("a.png").c_str()));
  ASSERT_NE(fromFile, nullptr);
  expectSamePixels(*fromFile, original);

  const std::vector<char> bytes = readBytes(path("a.png"));
  std::unique_ptr<LICE_IBitmap> fromMemory(LICE_LoadPNGFromMemory(bytes.data(), bytes.size()));
  ASSERT_NE(fromMemory, nullptr);
  expectSamePixels(*fromMemory, original);
}

TEST_F(Png, written_without_alpha_decodes_opaque) {
  const LICE_MemBitmap original = pattern();
  ASSERT_TRUE(LICE_WritePNG(path("rgb.png").c_str(), &original, false));
  std::unique_ptr<LICE_IBitmap> decoded(LICE_LoadPNG(path("rgb.png").c_str()));
  ASSERT_NE(decoded, nullptr);
  expectSamePixels(*decoded, original, false);
  // This pixel was written from one with alpha 150, so 255 shows that alpha was not stored.
  EXPECT_EQ(LICE_GETA(LICE_GetPixel(decoded.get(), 3, 5)), 255u);
}

TEST_F(Png, decodes_into_a_given_bitmap_resizing_it) {
  const LICE_MemBitmap original = pattern();
  ASSERT_TRUE(LICE_WritePNG(path("b.png").c_str(), &original));
  // Starts smaller than the 17 x 9 picture, so decoding has to resize it.
  LICE_MemBitmap target(2, 2);
  EXPECT_EQ(LICE_LoadPNG(path("b.png").c_str(), &target), &target);
  expectSamePixels(target, original);
}

TEST_F(Png, unreadable_input_gives_null_and_leaves_the_target_alone) {
  const LICE_MemBitmap original = pattern();
  ASSERT_TRUE(LICE_WritePNG(path("c.png").c_str(), &original));
  std::vector<char> truncated = readBytes(path("c.png"));
  // Half the file still holds the PNG signature, so decoding gets past that check before the data
  // runs out.
  truncated.resize(truncated.size() / 2);
  const char garbage[] = "not a png at all";

  LICE_MemBitmap target(3, 3);
  EXPECT_EQ(LICE_LoadPNGFromMemory(garbage, sizeof garbage, &target), nullptr);
  EXPECT_EQ(LICE_LoadPNGFromMemory(truncated.data(), truncated.size()), nullptr);
  EXPECT_EQ(LICE_LoadPNGFromMemory(nullptr, 10), nullptr);
  EXPECT_EQ(LICE_LoadPNG(path("missing.png").c_str(), &target), nullptr);
  EXPECT_EQ(LICE_LoadPNG(nullptr), nullptr);
  // Two of the failed calls above were given this target.
  EXPECT_EQ(target.getWidth(), 3);
}

TEST_F(Png, writing_fails_for_an_empty_bitmap_or_an_unwritable_path) {
  LICE_MemBitmap empty;
  const LICE_MemBitmap original = pattern();
  EXPECT_FALSE(LICE_WritePNG(path("e.png").c_str(), &empty));
  EXPECT_FALSE(LICE_WritePNG(path("no/such/folder/f.png").c_str(), &original));
  EXPECT_FALSE(LICE_WritePNG(path("g.png").c_str(), nullptr));
}

}  // namespace
