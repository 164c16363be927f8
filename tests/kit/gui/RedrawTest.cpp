/*
 * Checks what a timer tick paints and when controls are told that nothing is going on. The setup
 * opens the window, uses up the first full paint and clears the journal, so a test starts with
 * three clean controls that do not overlap. A tick asks the plug-in first, then joins the dirty
 * rectangles into one area and draws the controls it touches.
 */
#include "tests/kit/gui/GuiFixture.h"

namespace {

class Redraw : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    a = Attach("a", IRect(0, 0, 50, 50), -1, COLOR_RED);
    b = Attach("b", IRect(60, 0, 110, 50), -1, COLOR_GREEN);
    c = Attach("c", IRect(0, 100, 50, 150), -1, COLOR_BLUE);
    Open();
    Tick();  // the first tick paints everything
    Take();
  }
  ProbeControl* a = nullptr;
  ProbeControl* b = nullptr;
  ProbeControl* c = nullptr;
};

}  // namespace

TEST_F(Redraw, OpeningPaintsEveryControlOnTheFirstTick) {
  EXPECT_EQ(ScreenRgb(25, 25), 0xFF0000u);
  EXPECT_EQ(ScreenRgb(85, 25), 0x00FF00u);
  EXPECT_EQ(ScreenRgb(25, 125), 0x0000FFu);
  EXPECT_EQ(ScreenRgb(200, 180), 0x000000u);  // no control there
}

TEST_F(Redraw, ATickAsksThePlugInFirstThenDrawsOnlyWhatTheDirtyUnionTouches) {
  plug->onTick = [&] { a->SetDirty(false); };  // marked by the hook, drawn in the same tick
  b->SetValueFromPlug(0.7);
  // Two changes between ticks still give a single draw.
  b->SetValueFromPlug(0.2);
  Tick();
  EXPECT_EQ(Take(true), (Journal{"tick", "a draw", "b draw"}));
  // The union of a, 0 to 50, and b, 60 to 110. Control c starts at y = 100 and stays outside it.
  EXPECT_EQ(gui->GetDrawRect(), IRect(0, 0, 110, 50));
  EXPECT_FALSE(c->IsDirty());
}

TEST_F(Redraw, NothingIsDrawnWhileNothingIsDirty) {
  Tick(5);
  EXPECT_EQ(Take(true), Journal(5, "tick"));
}

TEST_F(Redraw, AControlMarkedForRedrawWhileBeingDrawnIsDrawnAgainNextTick) {
  b->SetDirty(false);
  // The flag asks for one draw more after the next, so three ticks give two draws and the third
  // stays quiet.
  b->mRedraw = true;
  Tick();
  Tick();
  Tick();
  EXPECT_EQ(Take(), (Journal{"b draw", "b draw"}));
}

TEST_F(Redraw, APartialRepaintKeepsTheRedrawOfControlsItDidNotPaint) {
  c->SetDirty(false);
  RECT onlyA{0, 0, 50, 50};
  InvalidateRect(gui->GetWindow(), &onlyA, FALSE);
  // This paints at once, without a tick, and only within a's rectangle. If it cleared c's dirty
  // mark as well, c would keep its old picture.
  UpdateWindow(gui->GetWindow());
  EXPECT_EQ(Take(), (Journal{"a draw"}));
  EXPECT_TRUE(c->IsDirty());
  Tick();
  EXPECT_EQ(Take(), (Journal{"c draw"}));
}

TEST_F(Redraw, HiddenControlsAreNotDrawnButGetClean) {
  b->Hide(true);
  Tick();
  EXPECT_EQ(Take(), Journal{});
  Tick();  // hiding asked for one more redraw
  EXPECT_FALSE(b->IsDirty());
}

TEST_F(Redraw, EveryControlIdlesOnceAfterTwentyOneQuietTicksThenTheCountStartsAgain) {
  Tick(20);
  EXPECT_EQ(Take(), Journal{});
  Tick();
  EXPECT_EQ(Take(), (Journal{"a idle", "b idle", "c idle"}));
  Tick(20);
  a->SetDirty(false);  // a redraw resets the count
  // The first of these 21 ticks draws a and the other 20 are quiet, one short of the idle call.
  Tick(21);
  EXPECT_EQ(Take(), (Journal{"a draw"}));
  Tick();
  EXPECT_EQ(Take(), (Journal{"a idle", "b idle", "c idle"}));
}

TEST_F(Redraw, AControlWithoutAreaNeverHoldsUpTheIdleCount) {
  Attach("empty", IRect());
  Tick(21);
  EXPECT_EQ(Take(), (Journal{"a idle", "b idle", "c idle", "empty idle"}));
}
