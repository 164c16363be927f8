/*
 * Draws controls, bitmaps, text and shapes and compares single pixels with the colours expected
 * there. Some tests open the window and read the screen, while others draw straight into the GUI's
 * bitmap and read that. The bitmap and font caches are shared by the whole process, so their sizes
 * are compared with a count taken at the start of the test. The last tests run a second thread
 * against the control list and a child process that shows what happens to cached bitmaps at exit.
 */
#include "kit/GraphicsCaches.h"
#include "kit/IPanelControl.h"
#include "kit/ISwitchControl.h"
#include "kit/ITextControl.h"
#include "platform/lice/lice.h"
#include "tests/kit/gui/GuiFixture.h"
#include "tests/kit/testplug/KitTestPlugImages.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Colours of the test plug-in's switch image.
constexpr uint32_t kRim = 0x6E7480;
// The centre of the switch image's first frame; kAmberLamp is the centre of the second.
constexpr uint32_t kDarkLamp = 0x283038;
constexpr uint32_t kAmberLamp = 0xE6A01E;

class Drawing : public GuiTest {
 protected:
  // The images have to be registered before Lamp can load them. The module is found through the
  // address of a function that lives beside the images, so the lookup goes to the module that
  // holds them.
  void SetUp() override {
    GuiTest::SetUp();
    kittestplug::RegisterImages();
    gui->SetHInstance(Win32ModuleOfAddress(reinterpret_cast<const void*>(&kittestplug::RegisterImages)));
  }

  // The image is 144 high, so each of its 3 frames is 48 high.
  IBitmap Lamp() { return gui->LoadIBitmap(kittestplug::kSwitchImageId, kittestplug::kSwitchImageName, 3); }

  // Masks off the alpha byte, so the result compares directly with 0xRRGGBB values.
  uint32_t BufferRgb(int x, int y) { return LICE_GetPixel(gui->GetDrawBitmap(), x, y) & 0xFFFFFF; }

  // Counts pixels by their lowest byte, which is blue: white text counts, while the red panel and
  // the dark background do not. The right and bottom edges are left out.
  int BrightScreenPixels(const IRect& area) {
    int bright = 0;
    for (int y = area.T; y < area.B; ++y) {
      for (int x = area.L; x < area.R; ++x) bright += (ScreenRgb(x, y) & 0xFF) > 0x80;
    }
    return bright;
  }
};

// The bytes of a PNG file of a w x h image of one colour.
std::string PngBytes(int w, int h, LICE_pixel color) {
  // LICE writes PNG files only to a path, so the image takes a detour through a temporary file,
  // which is gone again before the bytes are returned.
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "kit-gui-test.png";
  LICE_MemBitmap bitmap(w, h);
  LICE_Clear(&bitmap, color);
  LICE_WritePNG(path.c_str(), &bitmap);
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses keep this from being read as the declaration of a function.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  return bytes;
}

}  // namespace

TEST_F(Drawing, StockControlsDrawWhereTheyShould) {
  // Controls are drawn in the order they are attached, so the background has to come first or it
  // would cover the rest.
  gui->AttachControl(new IPanelControl(plug, IRect(0, 0, kWidth, kHeight), IColor(255, 20, 20, 20)));
  gui->AttachControl(new IPanelControl(plug, IRect(10, 10, 60, 60), COLOR_RED));
  auto* lamp = new ISwitchControl(plug, 100, 10, KitTestPlug::kMode, Lamp());
  lamp->SetValue(0.5);
  gui->AttachControl(lamp);
  IText style(24, COLOR_WHITE);
  gui->AttachControl(new ITextControl(plug, IRect(10, 100, 290, 140), style, "Hello"));
  Open();
  Tick();

  EXPECT_EQ(ScreenRgb(35, 35), 0xFF0000u);
  EXPECT_EQ(ScreenRgb(101, 34), kRim);
  EXPECT_EQ(ScreenRgb(124, 34), kAmberLamp);  // frame 2 of 3 for the value 0.5
  // The lamp starts at 10 and one frame is 48 high, so at 62 the background shows again; a whole
  // image would reach down to 154.
  EXPECT_EQ(ScreenRgb(124, 62), 0x141414u);   // one frame high
  EXPECT_EQ(ScreenRgb(250, 180), 0x141414u);
  // Asks for a number of bright pixels and not for exact ones, as the shapes of the letters depend
  // on the font.
  EXPECT_GT(BrightScreenPixels(IRect(10, 100, 290, 140)), 30);
  EXPECT_EQ(BrightScreenPixels(IRect(10, 150, 290, 190)), 0);

  const std::string shot = (std::filesystem::temp_directory_path() / "kit-gui-screenshot.png").string();
  ASSERT_TRUE(Win32SaveScreenshot(gui->GetWindow(), shot.c_str()));
  std::unique_ptr<LICE_IBitmap> read(LICE_LoadPNG(shot.c_str()));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(LICE_GetPixel(read.get(), 124, 34) & 0xFFFFFF, kAmberLamp);
  std::filesystem::remove(shot);
}

TEST_F(Drawing, BitmapsPaintOnlyInsideTheRectangleBeingRedrawn) {
  auto* lamp = new ISwitchControl(plug, 100, 10, KitTestPlug::kMode, Lamp());
  gui->AttachControl(lamp);
  // Redraws only the left half of the lamp, which is 48 wide. The pixel at 130 belongs to the lamp
  // too, yet it has to stay untouched.
  gui->Draw(IRect(100, 10, 124, 58));
  EXPECT_EQ(BufferRgb(101, 34), kRim);
  EXPECT_EQ(BufferRgb(130, 34), 0u);
}

TEST_F(Drawing, FrameNumbersBelowOneAndSingleFrameBitmapsShowTheFirstFrame) {
  IBitmap lamp = Lamp();
  gui->Draw(IRect(0, 0, kWidth, kHeight));  // without controls nothing happens,
  gui->AttachControl(new IPanelControl(plug, IRect(), COLOR_BLACK));
  gui->Draw(IRect(0, 0, kWidth, kHeight));  // with one the whole surface may be painted
  gui->DrawBitmap(lamp, IRect(0, 0, 48, 48), 0);
  EXPECT_EQ(BufferRgb(24, 24), kDarkLamp);
  // The copy shares the pixels but has its own frame count. With N at 1 the frame number 3 below
  // has no effect.
  IBitmap single = lamp;
  single.N = 1;
  gui->DrawBitmap(single, IRect(100, 0, 148, 48), 3);
  EXPECT_EQ(BufferRgb(124, 24), kDarkLamp);
  lamp.N = 0;
  // A count of 0 is read as 1, so dividing a height by Frames() can't divide by zero.
  EXPECT_EQ(lamp.Frames(), 1);
}

TEST_F(Drawing, AMissingImageIsNotCachedAndDrawsNothing) {
  constexpr int kId = 4242;
  const int cached = kit::BitmapCache::Instance().Size();
  IBitmap missing = gui->LoadIBitmap(kId, "img/Later.png");
  EXPECT_EQ(missing.mData, nullptr);
  EXPECT_EQ(kit::BitmapCache::Instance().Size(), cached);
  gui->Draw(IRect(0, 0, 10, 10));
  // Drawing a missing bitmap counts as success, so a control without its image does not make the
  // drawing fail.
  EXPECT_TRUE(gui->DrawBitmap(missing, IRect(0, 0, 10, 10)));

  const std::string png = PngBytes(4, 6, LICE_RGBA(1, 2, 3, 255));
  // The image turns up only after the first load has failed. The second load can find it only
  // because the failure was not remembered.
  Win32RegisterResource(gui->GetHInstance(), "PNG", kId, png.data(), png.size());
  IBitmap found = gui->LoadIBitmap(kId, "img/Later.png");
  ASSERT_NE(found.mData, nullptr);
  EXPECT_EQ(found.W, 4);
  EXPECT_EQ(found.H, 6);
  EXPECT_EQ(gui->LoadIBitmap(kId, "img/Later.png").mData, found.mData);  // shared from now on
  EXPECT_EQ(kit::BitmapCache::Instance().Size(), cached + 1);
}

TEST_F(Drawing, OnlyPngNamesLoadFromTheResources) {
  // The id is valid in all three calls, so the ending of the name alone decides, in either case of
  // letters.
  EXPECT_EQ(gui->OSLoadBitmap(kittestplug::kSwitchImageId, "img/Switch.bmp"), nullptr);
  EXPECT_EQ(gui->OSLoadBitmap(kittestplug::kSwitchImageId, "Switch"), nullptr);
  // Calling OSLoadBitmap directly hands the bitmap to the caller, who has to delete it.
  std::unique_ptr<LICE_IBitmap> upper(gui->OSLoadBitmap(kittestplug::kSwitchImageId, "img/Switch.PNG"));
  ASSERT_NE(upper, nullptr);
  EXPECT_EQ(upper->getHeight(), 144);
}

TEST_F(Drawing, MeasuringPlacesTheTextsExtentByItsAlignment) {
  IText text(12);
  text.mAlign = IText::kAlignNear;
  IRect near(10, 5, 200, 25);
  // The rectangle goes in as the space available and comes back as the text's extent, so each
  // alignment needs a fresh one.
  ASSERT_TRUE(gui->MeasureIText(text, "Hello", near));
  const int w = near.W();
  EXPECT_GT(w, 10);
  EXPECT_EQ(near.L, 10);
  EXPECT_GT(near.H(), 8);
  text.mAlign = IText::kAlignCenter;
  IRect centre(0, 0, 100, 20);
  gui->MeasureIText(text, "Hello", centre);
  // The middle of 0..100 less half the text's width, with the half cut to a whole number.
  EXPECT_EQ(centre.L, 50 - w / 2);
  EXPECT_EQ(centre.W(), w);
  text.mAlign = IText::kAlignFar;
  IRect far(0, 0, 100, 20);
  gui->MeasureIText(text, "Hello", far);
  EXPECT_EQ(far.R, 100);
  EXPECT_EQ(far.L, 100 - w);
  IRect untouched(1, 2, 3, 4);
  // True asks for measuring only. An empty text succeeds without changing the rectangle.
  EXPECT_TRUE(gui->DrawIText(text, "", untouched, true));
  EXPECT_EQ(untouched, IRect(1, 2, 3, 4));
}

TEST_F(Drawing, FontsAreMadeOncePerFaceSizeStyleAndOrientation) {
  const int before = kit::FontCache::Instance().Size();
  // No other test in this file uses size 17. If this font were cached already, the count below
  // would grow by less than 2.
  IText first(17, COLOR_WHITE);
  IText sameButOtherQuality(17, COLOR_RED);
  sameButOtherQuality.mQuality = IText::kQualityNonAntiAliased;
  IText bold(17, COLOR_WHITE, nullptr, IText::kStyleBold);
  IRect r(0, 0, 100, 20);
  gui->MeasureIText(first, "a", r);
  gui->MeasureIText(sameButOtherQuality, "a", r);
  gui->MeasureIText(bold, "a", r);
  EXPECT_NE(first.mCached, nullptr);
  EXPECT_EQ(first.mCached, sameButOtherQuality.mCached);
  EXPECT_NE(first.mCached, bold.mCached);
  // Three texts make two fonts: colour and quality take no part in the choice, but the bold style
  // does.
  EXPECT_EQ(kit::FontCache::Instance().Size(), before + 2);
}

TEST_F(Drawing, RoundRectanglesAndShapesFillWhereAsked) {
  gui->AttachControl(new IPanelControl(plug, IRect(), COLOR_BLACK));
  gui->Draw(IRect(0, 0, kWidth, kHeight));
  LICE_Clear(gui->GetDrawBitmap(), LICE_RGBA(0, 0, 0, 255));
  gui->FillRoundRect(COLOR_GREEN, IRect(10, 10, 60, 40), nullptr, 8, false);
  EXPECT_EQ(BufferRgb(35, 25), 0x00FF00u);
  EXPECT_EQ(BufferRgb(10, 10), 0u);  // the corner is rounded off
  EXPECT_EQ(BufferRgb(11, 25), 0x00FF00u);
  // Draws the outline only, so the middle stays black.
  gui->DrawRect(COLOR_RED, IRect(100, 10, 120, 30));
  EXPECT_EQ(BufferRgb(110, 10), 0xFF0000u);
  EXPECT_EQ(BufferRgb(120, 20), 0xFF0000u);  // the right edge is drawn at R
  EXPECT_EQ(BufferRgb(110, 20), 0u);
  const IChannelBlend add(IChannelBlend::kBlendAdd, 1.0f);
  // Filling twice tells adding from overwriting: 100 + 100 gives 200, where overwriting would
  // leave 100.
  gui->FillIRect(IColor(255, 0, 0, 100), IRect(200, 10, 210, 20), &add);
  gui->FillIRect(IColor(255, 0, 0, 100), IRect(200, 10, 210, 20), &add);
  EXPECT_EQ(BufferRgb(205, 15), 200u);
}

TEST_F(Drawing, TheHostsThreadsAndTheMainThreadNeverShareTheControlListUnguarded) {
  std::atomic<bool> stop{false};
  // Plays the host, setting a parameter without pause while the main thread keeps changing the
  // control list. There are no expectations: a missing lock shows up as a crash or in a thread
  // checker.
  std::thread hostThread([&] {
    while (!stop) gui->SetParameterFromPlug(KitTestPlug::kGain, 0.5, true);
  });
  for (int round = 0; round < 200; ++round) {
    for (int i = 0; i < 20; ++i) gui->AttachControl(new IPanelControl(plug, IRect(0, 0, 5, 5), COLOR_RED));
    // Resize takes the controls off the GUI and hands them to the caller for deletion. The other
    // thread is still running, so by then it must have no way to reach them.
    for (IControl* control : gui->Resize(kWidth, kHeight, false)) delete control;
  }
  // Has to come before the join, which would otherwise wait forever.
  stop = true;
  hostThread.join();
}

namespace {

// Leaves a mark in a file when it is deleted.
class MarkingBitmap : public LICE_MemBitmap {
 public:
  explicit MarkingBitmap(std::string path) : LICE_MemBitmap(1, 1), path_(std::move(path)) {}
  // Leaves its evidence in a file, since the parent process can't see the child's memory.
  ~MarkingBitmap() override { std::ofstream(path_) << "deleted"; }

 private:
  std::string path_;
};

}  // namespace

TEST(GraphicsCaches, BitmapsLeftInTheCacheAreDeletedWhenTheProcessExits) {
  const std::string mark = (std::filesystem::temp_directory_path() / "kit-gui-cache-mark").string();
  // A mark left by an earlier run would make the test pass without proving anything.
  std::filesystem::remove(mark);
  // Cleanup at exit can only be watched from outside, so a child process does the exiting.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    kit::BitmapCache::Instance().Add(7777, new MarkingBitmap(mark));
    // std::exit runs the destructors of static objects, which _exit would skip. It also keeps the
    // child from going on with the rest of the tests.
    std::exit(0);
  }
  int status = 0;
  // Waits for the child to finish, as the mark is written only while it exits.
  waitpid(child, &status, 0);
  EXPECT_TRUE(std::filesystem::exists(mark));
  std::filesystem::remove(mark);
}
