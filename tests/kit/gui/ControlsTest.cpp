/*
 * Checks single controls against the fixture's GUI and its recording plug-in, in both directions.
 * A user's change goes through the control's value to the parameter, the host and the display
 * texts, and a value from the plug-in reaches bound and auxiliary controls normalised to 0..1. The
 * parameterised suites cover clamping, wheel steps, switch clicks and the choice of a bitmap's
 * frame. Controls that need the GUI are attached to it, while the others are locals that are
 * called directly.
 */
#include "kit/IBitmapControl.h"
#include "kit/IPanelControl.h"
#include "kit/IParam.h"
#include "kit/ISwitchControl.h"
#include "kit/ITextControl.h"
#include "platform/lice/lice.h"
#include "tests/CaseName.h"
#include "tests/kit/gui/GuiFixture.h"

namespace {

using Controls = GuiTest;

struct ClampCase {
  double value;
  double stored;
};

void PrintTo(const ClampCase& c, std::ostream* os) { *os << "value " << c.value; }

// GuiTest is already a test fixture, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second testing::Test base.
class Clamping : public GuiTest, public testing::WithParamInterface<ClampCase> {};

TEST_P(Clamping, SetDirtyKeepsTheValueWithinZeroAndOne) {
  ProbeControl* control = Attach("c", IRect(0, 0, 10, 10));
  control->SetValue(GetParam().value);
  // The clamp is only promised once SetDirty has run, so the value is not read between the two
  // calls.
  control->SetDirty(false);
  EXPECT_DOUBLE_EQ(control->GetValue(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Values, Clamping,
                         testing::Values(ClampCase{1.5, 1.0}, ClampCase{-0.2, 0.0}, ClampCase{0.3, 0.3}),
                         gridlark::cases::ByPrintedCase());

TEST_F(Controls, SetDirtyPushesABoundValueToThePlugInAndItsDisplays) {
  ProbeControl* control = Attach("c", IRect(0, 0, 10, 10), KitTestPlug::kGain);
  auto* valueText = new ITextControl(plug, IRect(), IText(), "");
  auto* nameText = new ITextControl(plug, IRect(), IText(), "");
  gui->AttachControl(valueText);
  gui->AttachControl(nameText);
  control->SetValDisplayControl(valueText);
  control->SetNameDisplayControl(nameText);
  control->SetValue(0.75);
  // True asks for the value to be pushed to the plug-in. The normalised 0.75 becomes 1.5 in the
  // parameter's own units, which is also what the display shows as "1.50 x".
  control->SetDirty(true);
  EXPECT_DOUBLE_EQ(plug->GetParam(KitTestPlug::kGain)->Value(), 1.5);
  EXPECT_EQ(plug->paramChanges, (std::vector<int>{KitTestPlug::kGain}));
  // Exactly one call: a second one for the same change would make the host record the automation
  // twice.
  ASSERT_EQ(host.CallsOf(audioMasterAutomate).size(), 1u);
  EXPECT_STREQ(valueText->GetTextForDisplay(), "1.50 x");
  EXPECT_STREQ(nameText->GetTextForDisplay(), "Gain");

  ProbeControl* unbound = Attach("u", IRect(0, 0, 10, 10));
  unbound->SetDirty(true);
  EXPECT_TRUE(unbound->IsDirty());
  // Still the one call from before: a control without a parameter is marked for redrawing, but the
  // host hears nothing of it.
  EXPECT_EQ(host.CallsOf(audioMasterAutomate).size(), 1u);
}

TEST_F(Controls, AnUnchangedDisplayTextDoesNotMarkTheDisplayDirty) {
  ITextControl text(plug, IRect(0, 0, 10, 10), IText(), "same");
  // Clears the flag first, so that IsDirty below answers for SetTextFromPlug alone.
  text.SetClean();
  text.SetTextFromPlug("same");
  EXPECT_FALSE(text.IsDirty());
  text.SetTextFromPlug("other");
  EXPECT_TRUE(text.IsDirty());
}

// The step is the change in normalised value for one notch of the wheel.
struct WheelStepCase {
  IMouseMod mod;
  double step;
};

// Prints the modifier and not the step, since shift and control share the step 0.001 and would
// otherwise get the same case name.
void PrintTo(const WheelStepCase& c, std::ostream* os) {
  *os << (c.mod.S ? "shift" : c.mod.C ? "control" : "no modifier");
}

class WheelSteps : public GuiTest, public testing::WithParamInterface<WheelStepCase> {};

TEST_P(WheelSteps, EachNotchMovesTheValue) {
  // Adds nothing but Draw, so the wheel handling under test is IControl's own.
  struct Plain : IControl {
    using IControl::IControl;
    bool Draw(IGraphics*) override { return true; }
  } control(plug, IRect(0, 0, 10, 10), KitTestPlug::kPan);
  control.SetValue(0.5);
  control.OnMouseWheel(0, 0, GetParam().mod, 3);
  // Three notches move the value from 0.5 to 0.53, or to 0.503 with a modifier. The tolerance
  // allows for floating-point sums that are not exact.
  EXPECT_NEAR(control.GetValue(), 0.5 + 3 * GetParam().step, 1e-12);
  // The three notches arrive in one call and make one parameter change, not three.
  EXPECT_EQ(plug->paramChanges, (std::vector<int>{KitTestPlug::kPan}));
}

INSTANTIATE_TEST_SUITE_P(Modifiers, WheelSteps,
                         testing::Values(WheelStepCase{IMouseMod(), 0.01},
                                         WheelStepCase{IMouseMod(false, false, true), 0.001},
                                         WheelStepCase{IMouseMod(false, false, false, true), 0.001}),
                         gridlark::cases::ByPrintedCase());

TEST_F(Controls, TheFirstValueFromThePlugInBecomesTheDefaultWithoutARedraw) {
  ProbeControl* control = Attach("c", IRect(0, 0, 10, 10));
  control->OnMouseDblClick(0, 0, IMouseMod());  // no default yet: nothing changes
  EXPECT_DOUBLE_EQ(control->GetValue(), 0.0);
  control->SetClean();
  control->SetValueFromPlug(0.3);
  EXPECT_FALSE(control->IsDirty());
  EXPECT_DOUBLE_EQ(control->GetDefaultValue(), 0.3);
  // Only the first value sets the default. This one moves the control and marks it dirty, but the
  // default stays at 0.3, which is where the double click below returns.
  control->SetValueFromPlug(0.6);
  EXPECT_TRUE(control->IsDirty());
  control->SetClean();
  EXPECT_TRUE(control->IsDirty());  // asked for one more redraw
  control->SetClean();
  EXPECT_FALSE(control->IsDirty());
  control->OnMouseDblClick(0, 0, IMouseMod());
  EXPECT_DOUBLE_EQ(control->GetValue(), 0.3);
}

TEST_F(Controls, ParameterValuesReachBoundAndAuxiliaryControlsNormalised) {
  ProbeControl* bound = Attach("b", IRect(), KitTestPlug::kTranspose);
  ProbeControl* aux = Attach("a", IRect());
  aux->AddAuxParam(KitTestPlug::kGain);
  aux->AddAuxParam(KitTestPlug::kTranspose);
  // False marks 6.0 as a value in the parameter's own units; both controls get it as 0.75. The
  // auxiliary gain value has to stay at 0, since only the matching parameter is updated.
  gui->SetParameterFromPlug(KitTestPlug::kTranspose, 6.0, false);
  EXPECT_DOUBLE_EQ(bound->GetValue(), 0.75);
  EXPECT_DOUBLE_EQ(aux->GetAuxParam(1)->mValue, 0.75);
  EXPECT_DOUBLE_EQ(aux->GetAuxParam(0)->mValue, 0.0);
  // The answer is the position in the control's own auxiliary list, in the order of the
  // AddAuxParam calls, and not the plug-in's parameter index.
  EXPECT_EQ(aux->AuxParamIdx(KitTestPlug::kTranspose), 1);
  EXPECT_EQ(aux->AuxParamIdx(KitTestPlug::kPan), -1);
  // The way back reverses the normalising: 0.75 has to come out as 6.0 again.
  aux->SetAllAuxParamsFromGUI();
  EXPECT_DOUBLE_EQ(plug->GetParam(KitTestPlug::kTranspose)->Value(), 6.0);
}

struct SwitchCase {
  int frames;
  // The expected values after each click in turn, with the control starting at 0.
  std::vector<double> steps;
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.frames << " frames"; }

class SwitchSteps : public GuiTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchSteps, EachClickMovesToTheNextFrameAndWrapsAfterTheLast) {
  // The bitmap has no pixels; the frame count is all that a click needs, and nothing is drawn
  // here.
  ISwitchControl control(plug, 0, 0, KitTestPlug::kBypass, IBitmap(nullptr, 10, 30, GetParam().frames));
  std::vector<double> seen;
  for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
    control.OnMouseDown(0, 0, IMouseMod(true, false));
    seen.push_back(control.GetValue());
  }
  ASSERT_EQ(seen.size(), GetParam().steps.size());
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], GetParam().steps[i], 1e-9) << i;
}

INSTANTIATE_TEST_SUITE_P(Frames, SwitchSteps,
                         testing::Values(SwitchCase{3, {0.5, 1.0, 0.0, 0.5}}, SwitchCase{2, {1.0, 0.0}},
                                         SwitchCase{1, {1.0, 0.0}}, SwitchCase{5, {0.25, 0.5, 0.75, 1.0, 0.0}}),
                         gridlark::cases::ByPrintedCase());

struct FrameCase {
  int frames;
  double value;
  // Frames count from 1.
  int frame;
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.frames << " frames at " << c.value; }

class BitmapFrames : public GuiTest, public testing::WithParamInterface<FrameCase> {};

TEST_P(BitmapFrames, TheValuePicksTheNearestFrame) {
  IBitmapControl control(plug, 0, 0, IBitmap(nullptr, 10, 30, GetParam().frames));
  control.SetValue(GetParam().value);
  EXPECT_EQ(control.FrameForValue(), GetParam().frame);
}

// The frame is 1 + value * (frames - 1), rounded: with 3 frames 0.74 gives 1 + 1.48, so frame 2,
// and 0.76 gives 1 + 1.52, so frame 3. A bitmap with one frame or none shows frame 1 for the
// values tried.
INSTANTIATE_TEST_SUITE_P(Values, BitmapFrames,
                         testing::Values(FrameCase{3, 0.5, 2}, FrameCase{3, 0.0, 1}, FrameCase{3, 1.0, 3},
                                         FrameCase{3, 0.74, 2}, FrameCase{3, 0.76, 3}, FrameCase{1, 0.9, 1},
                                         FrameCase{0, 0.9, 1}),
                         gridlark::cases::ByPrintedCase());

TEST_F(Controls, ABitmapControlIsOneFrameHigh) {
  IBitmapControl control(plug, 5, 7, KitTestPlug::kMode, IBitmap(nullptr, 40, 120, 3));
  // The image is 120 high with 3 frames, so the control is 40 high and ends at 7 + 40 = 47.
  EXPECT_EQ(control.GetRECT(), IRect(5, 7, 45, 47));
  EXPECT_EQ(control.ParamIdx(), KitTestPlug::kMode);
}

TEST_F(Controls, AGrayedControlDrawsAtAQuarterOfItsWeightAndIsNotHit) {
  auto* panel = new IPanelControl(plug, IRect(0, 0, 10, 10), COLOR_WHITE);
  gui->AttachControl(panel);
  panel->GrayOut(true);
  EXPECT_FLOAT_EQ(panel->GetBlend().mWeight, 0.25f);
  LICE_Clear(gui->GetDrawBitmap(), LICE_RGBA(0, 0, 0, 255));
  gui->Draw(IRect(0, 0, 10, 10));
  const LICE_pixel pixel = LICE_GetPixel(gui->GetDrawBitmap(), 5, 5);
  // White at a quarter of its weight over black is 255 * 0.25, about 64. The margin of 2 leaves
  // room for rounding in the blend.
  EXPECT_NEAR(static_cast<int>(LICE_GETR(pixel)), 64, 2);
  gui->OnMouseDown(5, 5, IMouseMod(true, false));
  // -1 means that no control took the press, although the panel covers that point.
  EXPECT_EQ(gui->GetMouseCapture(), -1);
  panel->GrayOut(false);
  EXPECT_FLOAT_EQ(panel->GetBlend().mWeight, 1.0f);
}

TEST_F(Controls, PromptsAreDisabledUntilAllowed) {
  ProbeControl* control = Attach("c", IRect(0, 0, 10, 10), KitTestPlug::kGain);
  // The window is open from here on, so a missing edit field can only come from the prompt being
  // refused.
  Open();
  control->PromptUserInput();
  EXPECT_EQ(gui->GetParamEditWindow(), nullptr);
  control->DisablePrompt(false);
  ProbeControl* unbound = Attach("u", IRect(0, 0, 10, 10));
  unbound->DisablePrompt(false);
  // Allowing the prompt is not enough: without a parameter there is nothing to edit, so no field
  // appears.
  unbound->PromptUserInput();
  EXPECT_EQ(gui->GetParamEditWindow(), nullptr);
  control->PromptUserInput();
  EXPECT_NE(gui->GetParamEditWindow(), nullptr);
}

}  // namespace
