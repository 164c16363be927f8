/*
 * Sends mouse messages at known points and checks which control hears them, who holds the capture
 * and what the host is told about edits. Apart from the overlap cases, the tests share a
 * background and a knob on top of it. They are attached in that order, so the background has index
 * 0 and the knob index 1 in the capture and mouse-over checks, while the 0 in "begin 0" is the
 * knob's parameter. However a press ends, its begin notice must be matched by one end notice.
 */
#include "tests/CaseName.h"
#include "tests/kit/gui/GuiFixture.h"

namespace {

class MouseRouting : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    background = Attach("bg", IRect(0, 0, kWidth, kHeight));
    knob = Attach("knob", IRect(10, 10, 60, 60), KitTestPlug::kGain);
    window = Open();
    Take();
  }
  ProbeControl* background = nullptr;
  ProbeControl* knob = nullptr;
  HWND window = nullptr;
};

}  // namespace

TEST_F(MouseRouting, ThePressedControlHoldsTheMouseAndGetsDragDeltasUntilRelease) {
  Mouse(WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);
  EXPECT_EQ(GetCapture(), window);
  Mouse(WM_MOUSEMOVE, 25, 18, MK_LBUTTON);
  Mouse(WM_MOUSEMOVE, 25, 18, MK_LBUTTON);   // no movement: no drag
  Mouse(WM_MOUSEMOVE, 200, 150, MK_LBUTTON);  // far outside the control: still its drag
  Mouse(WM_LBUTTONUP, 200, 150);
  // Each delta counts from the last drag and not from the press: 200 - 25 = 175 and 150 - 18 =
  // 132.
  EXPECT_EQ(Take(), (Journal{"knob down 20,20", "knob drag 25,18 by 5,-2", "knob drag 200,150 by 175,132",
                             "knob up 200,150"}));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(gui->GetMouseCapture(), -1);
  EXPECT_EQ(EditNotices(), (std::vector<std::string>{"begin 0", "end 0"}));
}

TEST_F(MouseRouting, AReleaseWithoutAPressOrOverAnotherControlKeepsEditNoticesInPairs) {
  // The control hears this release, but no edit is open, so it must not add an "end 0" of its own.
  Mouse(WM_LBUTTONUP, 20, 20);  // no press came first
  Mouse(WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);
  gui->ReleaseMouseCapture();  // as a drag source does
  // The release reaches the background, which has no parameter, yet the edit begun on the knob
  // still has to end.
  Mouse(WM_LBUTTONUP, 150, 150);
  EXPECT_EQ(Take(), (Journal{"knob up 20,20", "knob down 20,20", "bg up 150,150"}));
  EXPECT_EQ(EditNotices(), (std::vector<std::string>{"begin 0", "end 0"}));
}

TEST_F(MouseRouting, AClickWhereNoControlQualifiesChangesNothingButReleasesTheCapture) {
  // With the background hidden, (250, 150) belongs to no control, as the knob only reaches to 60.
  background->Hide(true);
  Mouse(WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);
  // A second press while the knob still holds the capture. It finds no control and drops the
  // capture, so the knob never hears the release, but its edit is closed all the same.
  gui->OnMouseDown(250, 150, IMouseMod());
  EXPECT_EQ(gui->GetMouseCapture(), -1);
  Mouse(WM_LBUTTONUP, 250, 150);
  EXPECT_EQ(Take(), (Journal{"knob down 20,20"}));
  EXPECT_EQ(EditNotices(), (std::vector<std::string>{"begin 0", "end 0"}));
}

struct OverlapCase {
  const char* name;
  bool hideTop, grayTop, hideBottom;
  const char* receiver;  // null: nobody
};

// GoogleTest picks this overload to print a case by its name; without it a failure would show the
// raw bytes of the struct.
void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class Overlap : public GuiTest, public testing::WithParamInterface<OverlapCase> {};

TEST_P(Overlap, TheTopMostVisibleEnabledControlTakesTheClick) {
  const OverlapCase& c = GetParam();
  ProbeControl* bottom = Attach("bottom", IRect(0, 0, 100, 100));
  ProbeControl* top = Attach("top", IRect(50, 50, 150, 150));
  top->Hide(c.hideTop);
  top->GrayOut(c.grayTop);
  bottom->Hide(c.hideBottom);
  Open();
  Take();
  // The point lies in the square from 50 to 100 that both rectangles cover. The later attached
  // control is on top and wins unless it is hidden or grayed.
  Click(75, 75);
  Journal expected;
  // Without a receiver the expected journal stays empty: neither the press nor the release may
  // reach a control.
  if (c.receiver) expected = {std::string(c.receiver) + " down 75,75", std::string(c.receiver) + " up 75,75"};
  EXPECT_EQ(Take(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Overlap,
                         testing::Values(OverlapCase{"BothVisible", false, false, false, "top"},
                                         OverlapCase{"TopHidden", true, false, false, "bottom"},
                                         OverlapCase{"TopGrayed", false, true, false, "bottom"},
                                         OverlapCase{"BothGone", true, false, true, nullptr}),
                         [](const testing::TestParamInfo<OverlapCase>& info) { return info.param.name; });

TEST_F(MouseRouting, ADoubleClickGoesToTheControlWithoutNoticesOrCapture) {
  knob->SetValueFromPlug(0.4);  // its default from now on
  // The value moves away from 0.4, so finding 0.4 again shows that the double click restored it.
  knob->SetValue(0.9);
  Mouse(WM_LBUTTONDBLCLK, 20, 20, MK_LBUTTON);
  EXPECT_EQ(GetCapture(), nullptr);
  // Nothing is captured, so this release goes to the control under the mouse. It must not send an
  // end notice, as no begin came before it.
  Mouse(WM_LBUTTONUP, 20, 20);
  EXPECT_EQ(Take(), (Journal{"knob dblclick", "knob up 20,20"}));
  EXPECT_DOUBLE_EQ(knob->GetValue(), 0.4);
  EXPECT_DOUBLE_EQ(plug->GetParam(KitTestPlug::kGain)->GetNormalized(), 0.4);
  EXPECT_EQ(EditNotices(), std::vector<std::string>{});
}

TEST_F(MouseRouting, ADoubleClickTakenAsAClickCapturesAndNotifiesInPairs) {
  // The double-click message now counts as a press: the control notes "down" in place of
  // "dblclick", and the edit opens with a begin notice.
  knob->SetDblAsSingleClick(true);
  Mouse(WM_LBUTTONDBLCLK, 20, 20, MK_LBUTTON);
  EXPECT_EQ(GetCapture(), window);
  EXPECT_EQ(gui->GetMouseCapture(), 1);
  Mouse(WM_LBUTTONUP, 20, 20);
  EXPECT_EQ(Take(), (Journal{"knob down 20,20", "knob up 20,20"}));
  EXPECT_EQ(EditNotices(), (std::vector<std::string>{"begin 0", "end 0"}));
}

TEST_F(MouseRouting, TheMiddleButtonReleasesItsCaptureOnButtonUp) {
  Mouse(WM_MBUTTONDOWN, 20, 20, MK_MBUTTON);
  EXPECT_EQ(GetCapture(), window);
  Mouse(WM_MBUTTONUP, 20, 20);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Take(), (Journal{"knob down 20,20", "knob up 20,20"}));
  EXPECT_EQ(EditNotices(), (std::vector<std::string>{"begin 0", "end 0"}));
}

struct WheelCase {
  int delta;
  int notches;
};

void PrintTo(const WheelCase& c, std::ostream* os) { *os << "delta " << c.delta; }

class Wheel : public MouseRouting, public testing::WithParamInterface<WheelCase> {};

// A delta of less than one notch still reaches the control, with 0 notches.
TEST_P(Wheel, NotchesAreTheDeltaOver120TruncatedTowardsZero) {
  Win32SendMouseWheel(kHostX + 20, kHostY + 20, GetParam().delta, 0);
  EXPECT_EQ(Take(), (Journal{"knob wheel " + std::to_string(GetParam().notches)}));
}

// The values sit around whole notches: 359 / 120 is 2.99 and gives 2, and -119 gives 0 where
// rounding down would give -1.
INSTANTIATE_TEST_SUITE_P(Deltas, Wheel,
                         testing::Values(WheelCase{119, 0}, WheelCase{120, 1}, WheelCase{359, 2}, WheelCase{-119, 0},
                                         WheelCase{-240, -2}),
                         gridlark::cases::ByPrintedCase());

TEST_F(MouseRouting, ADroppedFileGoesToTheControlUnderTheDropAndTheDropIsReleased) {
  const char* paths[] = {"/tmp/a.wav", "/tmp/b.wav"};
  ASSERT_TRUE(Win32DropFiles(window, paths, 2, 30, 30));
  // Only the first of the two paths is passed on.
  EXPECT_EQ(Take(), (Journal{"knob drop /tmp/a.wav"}));
  EXPECT_EQ(Win32OpenDropCount(), 0);
}

TEST_F(MouseRouting, ADroppedPathBeyondAsciiArrivesAsWritten) {
  // The escapes are the UTF-8 bytes of an accented e and a note sign; the control must get the
  // same bytes.
  const char* paths[] = {"/tmp/Caf\xC3\xA9 \xE2\x99\xAB/a.wav"};
  ASSERT_TRUE(Win32DropFiles(window, paths, 1, 30, 30));
  EXPECT_EQ(Take(), (Journal{"knob drop /tmp/Caf\xC3\xA9 \xE2\x99\xAB/a.wav"}));
}

TEST_F(MouseRouting, MouseOverMovesBetweenControlsAndLeavingTheWindowEndsIt) {
  gui->HandleMouseOver(true);
  Mouse(WM_MOUSEMOVE, 20, 20);
  Mouse(WM_MOUSEMOVE, 150, 150);
  // The newly entered control hears "over" before the one left behind hears "out".
  EXPECT_EQ(Take(), (Journal{"knob over", "bg over", "knob out"}));
  EXPECT_EQ(gui->GetMouseOver(), 0);
  Mouse(WM_MOUSEMOVE, 500, 500);  // outside the host window: the window hears that the mouse left
  // Leaving the window sends "out" to both controls in the order they were attached, so the knob
  // hears it a second time.
  EXPECT_EQ(Take(), (Journal{"bg out", "knob out"}));
  EXPECT_EQ(gui->GetMouseOver(), -1);
}

TEST_F(MouseRouting, WithoutMouseOverHandlingNobodyHearsOfMoves) {
  Mouse(WM_MOUSEMOVE, 20, 20);
  EXPECT_EQ(Take(), Journal{});
}

TEST_F(MouseRouting, ATooltipShowsOnHoverAndHidesOnAPress) {
  // The window is closed first so that the tooltip settings are in place when it opens again.
  gui->CloseWindow();
  gui->HandleMouseOver(true);
  gui->EnableTooltips(true);
  static const char kTip[] = "Gain of the signal";
  knob->SetTooltip(kTip);
  window = Open();
  Mouse(WM_MOUSEMOVE, 20, 20);
  EXPECT_EQ(gui->GetTooltipIndex(), 1);
  // The move has set the tooltip index to the knob; the hover that brings up the tip is then
  // raised by hand.
  Win32FireMouseHover();
  Win32TooltipState state{};
  Win32GetTooltipState(gui->GetTooltipWindow(), &state);
  EXPECT_TRUE(state.showing);
  EXPECT_EQ(state.text, kTip);
  Mouse(WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);
  Win32GetTooltipState(gui->GetTooltipWindow(), &state);
  EXPECT_FALSE(state.showing);
}

TEST_F(MouseRouting, ModifiersComeFromTheMessageAndAltFromTheKeyboard) {
  // Keeps the modifiers of the last press, of which ProbeControl would note only the right button.
  struct ModProbe : IControl {
    using IControl::IControl;
    IMouseMod seen;
    void OnMouseDown(int, int, const IMouseMod& mod) override { seen = mod; }
    bool Draw(IGraphics*) override { return true; }
  };
  auto* probe = new ModProbe(plug, IRect(200, 10, 250, 60));
  gui->AttachControl(probe);
  // Mouse messages have no flag for Alt, so the key has to be down while the press is handled. It
  // is let go right after.
  Win32SetKeyState(VK_MENU, TRUE);
  Mouse(WM_RBUTTONDOWN, 220, 20, MK_RBUTTON | MK_SHIFT | MK_CONTROL);
  Win32SetKeyState(VK_MENU, FALSE);
  EXPECT_FALSE(probe->seen.L);
  EXPECT_TRUE(probe->seen.R);
  EXPECT_TRUE(probe->seen.S);
  EXPECT_TRUE(probe->seen.C);
  EXPECT_TRUE(probe->seen.A);
}
