// What the window paints: the transport glyphs' geometry, the status line
// going away when its message expires, the bird's-eye view for any number
// of scenes, and every pixel again after a rebuild.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/IGraphics.h"
#include "platform/lice/lice.h"
#include "tests/ui/UiFixture.h"
#include "ui/BirdsView.h"
#include "ui/TransportButtonDecorator.h"

namespace gridlark::test {

namespace {

enum class Glyph { Play, Stop, Record };

// A black box with one glyph in white.
class GlyphProbe : public IControl, public TransportButtonDecorator {
 public:
  GlyphProbe(Gridlark* owner, const IRect& rect, Glyph glyph)
      : IControl(owner, rect), TransportButtonDecorator(this, owner->GetGUI(), nullptr), glyph(glyph) {}
  bool Draw(IGraphics* graphics) override {
    graphics->FillIRect(COLOR_BLACK, mRECT);
    if (glyph == Glyph::Play) drawPlayGlyph(COLOR_WHITE);
    if (glyph == Glyph::Stop) drawStopGlyph(COLOR_WHITE);
    if (glyph == Glyph::Record) drawRecordGlyph(COLOR_WHITE);
    return true;
  }
  Glyph glyph;
};

}  // namespace

using WindowDrawing = UiTest;

TEST_F(WindowDrawing, GlyphsOfATransportButtonSitWhereTheirGeometryPutsThem) {
  // A 21 x 24 button at (100, 400): the triangle spans x 106-114 and y
  // 407-417; the square is {105, 406, 115, 417}; the dot has radius 5
  // around (110, 412).
  struct Case {
    Glyph glyph;
    std::vector<std::pair<int, int>> lit;
    std::vector<std::pair<int, int>> dark;
  };
  const std::vector<Case> cases = {
      {Glyph::Play, {{106, 408}, {108, 412}, {106, 416}}, {{105, 412}, {115, 412}, {108, 406}}},
      {Glyph::Stop, {{105, 406}, {114, 416}, {110, 412}}, {{104, 410}, {115, 410}, {110, 405}, {110, 417}}},
      {Glyph::Record, {{110, 412}, {110, 408}, {106, 412}}, {{110, 418}, {116, 412}, {104, 412}}},
  };
  for (const Case& c : cases) {
    auto* probe = attach(new GlyphProbe(&grid(), IRect(100, 400, 121, 424), c.glyph));
    drawAll();
    const int glyph = static_cast<int>(c.glyph);
    for (const auto& [x, y] : c.lit) EXPECT_EQ(pixel(x, y), 0xffffffu) << glyph << ": " << x << "," << y;
    for (const auto& [x, y] : c.dark) EXPECT_EQ(pixel(x, y), 0u) << glyph << ": " << x << "," << y;
    probe->Hide(true);
  }
}

TEST_F(WindowDrawing, TheStatusLineIsRedrawnEmptyWhenItsMessageExpires) {
  // The status line's area in the toolbar.
  const IRect line(360, 8, 730, 46);
  auto lightPixels = [&] {
    int count = 0;
    for (int y = line.T; y < line.B; ++y) {
      for (int x = line.L; x < line.R; ++x) count += (pixel(x, y) & 0xff) > 128 ? 1 : 0;
    }
    return count;
  };
  drawAll();
  ASSERT_EQ(lightPixels(), 0);

  grid().setStatusMessage("Nothing to record on");
  IRect dirty;
  ASSERT_TRUE(gui().IsDirty(dirty));
  gui().Draw(dirty);
  EXPECT_GT(lightPixels(), 0);
  EXPECT_FALSE(gui().IsDirty(dirty));

  // Three seconds later the message has expired: the timer finds the line
  // dirty by itself, and it is drawn empty.
  GridlarkTestPeer::ageStatusMessage(grid(), 3);
  dirty = IRect();
  ASSERT_TRUE(gui().IsDirty(dirty));
  gui().Draw(dirty);
  EXPECT_EQ(lightPixels(), 0);
  EXPECT_FALSE(gui().IsDirty(dirty));
}

TEST_F(WindowDrawing, TheBirdsEyeViewDrawsForAnyNumberOfScenes) {
  // Up to 37 scenes share 37 pixels in whole pixels each; more scenes keep
  // the view 37 high with columns 2 wide, and the 8 rows on screen keep at
  // least one pixel. Without scenes the view has no height at all.
  struct Case {
    int scenes, height, cellWidth, shownHeight;
  };
  for (const Case c : {Case{0, 0, 74, 0}, Case{1, 37, 74, 37}, Case{9, 36, 8, 32}, Case{37, 37, 2, 8},
                       Case{38, 37, 2, 7}, Case{64, 37, 2, 4}, Case{1000, 37, 2, 1}}) {
    while (grid().getSceneCount() > c.scenes) grid().removeSceneAt(grid().getSceneCount() - 1);
    while (grid().getSceneCount() < c.scenes) grid().insertSceneAt(grid().getSceneCount());
    auto* view = attach(new BirdsView(&grid(), 335, 11));
    EXPECT_EQ(view->GetRECT().H(), c.height) << c.scenes;
    EXPECT_EQ(view->GetRECT().W(), grid().getGroupCount() * c.cellWidth) << c.scenes;
    drawAll();
    if (c.height > 0) {
      EXPECT_EQ(pixel(340, 11), 0x2a9fd6u) << c.scenes;  // the part on screen starts the view
      EXPECT_EQ(pixel(340, 11 + c.shownHeight - 1), 0x2a9fd6u) << c.scenes;
      if (c.shownHeight < c.height) {
        EXPECT_EQ(pixel(340, 11 + c.shownHeight), 0x424242u) << c.scenes;
      }
    }
    view->Hide(true);
  }
}

TEST_F(WindowDrawing, TheFirstRepaintAfterARebuildAtTheSameSizeCoversTheWholeWindow) {
  // A rebuild that keeps the window's size keeps its bitmap too, with
  // whatever the layout before left in it: here a colour no control paints.
  drawAll();
  const int width = gui().Width();
  const int height = gui().Height();
  LICE_Clear(gui().GetDrawBitmap(), LICE_RGBA(255, 0, 255, 255));
  grid().rebuildGui();
  ASSERT_EQ(gui().Width(), width);
  ASSERT_EQ(gui().Height(), height);
  reaper.runMainThread();
  IRect dirty;
  ASSERT_TRUE(gui().IsDirty(dirty));
  gui().Draw(dirty);
  int leftOver = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) leftOver += pixel(x, y) == 0xff00ffu ? 1 : 0;
  }
  EXPECT_EQ(leftOver, 0);
}

}  // namespace gridlark::test
