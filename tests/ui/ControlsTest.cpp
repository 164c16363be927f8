/*
 * Attaches single controls at fixed coordinates to the fixture's GUI and plays mouse events, typed
 * text and scripted menu choices into them. The checks then read what came of it on both sides:
 * the control's own rectangle, text, colour or tooltip, and the selection, parameter or setting
 * that the grid holds. Grid and GUI are shared within a test, so the order of steps matters: a
 * control attached later lies above an earlier one, and a menu choice is scripted before the press
 * that opens the menu. Two small subclasses, a number field and a menu control, record calls
 * instead of changing the grid.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/reaper/ReaperApi.h"
#include "platform/win32/Win32Simulation.h"
#include "tests/ui/UiFixture.h"
#include "ui/ContextMenuDecorator.h"
#include "ui/Dropdowns.h"
#include "ui/LinkButtons.h"
#include "ui/MidiControlButton.h"
#include "ui/TextFields.h"
#include "ui/ToggleButton.h"
#include "ui/ToolbarBitmapButtons.h"
#include "ui/TransportButtons.h"

namespace gridlark {
namespace {

// The first component is the opacity. Hovering halves the others: 204 becomes 102 and 66 becomes
// 33, so a test can tell state and hovering apart by the colour alone.
const IColor kOn(255, 204, 0, 0);
const IColor kOnHovered(255, 102, 0, 0);
const IColor kOff(255, 66, 66, 66);
const IColor kOffHovered(255, 33, 33, 33);

class Controls : public test::UiTest {
 protected:
  // Moves the pointer with no button held, so a test can raise the hovered look without a click.
  void hover(int x, int y) { gui().OnMouseOver(x, y, IMouseMod()); }
};

TEST_F(Controls, AToggleButtonShowsItsNewStateRightAfterAClick) {
  auto* write = attach(new WriteModeButton(&grid(), 80, 8));
  EXPECT_EQ(write->GetRECT(), IRect(80, 8, 141, 46));
  EXPECT_EQ(write->getText(), "Write");
  EXPECT_EQ(write->getBackgroundColor(), kOff);

  hover(90, 20);
  EXPECT_TRUE(write->isHovered());
  EXPECT_EQ(write->getBackgroundColor(), kOffHovered);

  press(90, 20);
  EXPECT_TRUE(grid().isWriteModeEnabled());
  EXPECT_EQ(write->getBackgroundColor(), kOn);  // not the hovered colour

  // The press has dropped the hovered look although the pointer is still there. It has to leave
  // and come back before the hovered colour of the new state shows.
  gui().OnMouseOut();
  hover(90, 20);
  EXPECT_EQ(write->getBackgroundColor(), kOnHovered);

  // Only the left button clicks.
  gui().OnMouseDown(90, 20, IMouseMod(false, true));
  EXPECT_TRUE(grid().isWriteModeEnabled());
  press(90, 20);
  EXPECT_FALSE(grid().isWriteModeEnabled());
}

TEST_F(Controls, HoveringMarksTheButtonForRedrawing) {
  auto* write = attach(new WriteModeButton(&grid(), 80, 8));
  // Clears the mark left by attaching, so that the dirty flag read below can come from the hover
  // alone.
  write->SetClean();
  hover(90, 20);
  EXPECT_TRUE(write->IsDirty());
  write->SetClean();
  hover(91, 21);  // still over it: nothing changes
  EXPECT_FALSE(write->IsDirty());
  gui().OnMouseOut();
  EXPECT_FALSE(write->isHovered());
  EXPECT_TRUE(write->IsDirty());
}

TEST_F(Controls, AVisibilityRuleTakesEffectAtTheNextRedrawRequest) {
  auto* under = attach(new LearnMidiButton(&grid(), 80, 8));
  // Same corner as the button before it. Being attached second, it lies on top and takes the
  // clicks for as long as it is visible.
  auto* over = attach(new WriteModeButton(&grid(), 80, 8));
  bool visible = true;
  // The rule holds a reference to the local flag, so flipping the flag changes its answer without
  // touching the control.
  over->isVisible = [&visible] { return visible; };

  visible = false;
  // The flag is already false here, but the control keeps its old state until a redraw request
  // makes it ask the rule again.
  EXPECT_FALSE(over->IsHidden());
  gui().SetAllControlsDirty();
  EXPECT_TRUE(over->IsHidden());

  // Hidden controls are not hit: the click reaches the button beneath.
  grid().selectCell(grid().getSlot(0, 0));
  press(90, 20);
  EXPECT_FALSE(grid().isWriteModeEnabled());
  EXPECT_EQ(grid().getMidiLearnCell(), grid().getSlot(0, 0));
  EXPECT_TRUE(under->isOn());

  visible = true;
  gui().SetAllControlsDirty();
  EXPECT_FALSE(over->IsHidden());
}

TEST_F(Controls, TheMidiControlButtonStartsAndCancelsLearningForItsCell) {
  auto model = slotModelFor(0, 1);
  auto* midi = attach(new MidiControlButton(&grid(), model, 78, 80));
  // The point lies inside the button at (78, 80). The first press starts learning for the model's
  // own cell, slot (0, 1), without that cell being selected first; the same press again cancels
  // it.
  press(80, 90);
  EXPECT_EQ(grid().getMidiLearnCell(), grid().getSlot(0, 1));
  EXPECT_EQ(midi->getText(), "L");
  EXPECT_STREQ(midi->GetTooltip(), "Learning");
  press(80, 90);
  EXPECT_EQ(grid().getMidiLearnCell(), nullptr);
  EXPECT_NE(midi->getText(), "L");
}

TEST_F(Controls, LinkButtonsDimTheirTextOnlyWhileInactive) {
  auto* settings = attach(new LocalSettingsButton(&grid(), 160, 19));
  auto* preferences = attach(new PreferencesButton(&grid(), 230, 19));
  EXPECT_EQ(settings->GetRECT(), IRect(160, 19, 220, 34));
  EXPECT_EQ(settings->getText(), "Settings");

  // With a slot selected neither link's page is open, so both links are inactive and may dim.
  grid().selectCell(grid().getSlot(0, 0));
  hover(240, 25);
  // Dimming lowers the opacity from 255 to 200 and leaves the colour white.
  EXPECT_EQ(preferences->GetText().mColor, IColor(200, 255, 255, 255));
  gui().OnMouseOut();
  EXPECT_EQ(preferences->GetText().mColor, COLOR_WHITE);

  press(165, 25);
  EXPECT_EQ(grid().getSelectedCell(), grid().getLocalSettingsCell());
  EXPECT_TRUE(settings->isActive());
  // The pointer is over the link again, but its page is now open, and an active link stays fully
  // opaque.
  hover(165, 25);
  EXPECT_EQ(settings->GetText().mColor, COLOR_WHITE);
}

TEST_F(Controls, PageButtonsDrawTheirActiveFrameFivePixelsOutside) {
  auto* settings = attach(new LocalSettingsButton(&grid(), 160, 19));
  // The button covers (160, 19) to (220, 34). Five pixels outwards gives 155 and 14 on the left
  // and top, but 224 and 38 on the right and bottom, one less than 225 and 39, because the frame's
  // last pixel is counted in.
  EXPECT_EQ(settings->getActiveRect(), IRect(155, 14, 224, 38));
  grid().selectCell(grid().getLocalSettingsCell());
  // The frame belongs to the active state, so the cell is selected before drawing. The two pixels
  // read are the frame's top left corner and a point further down its left edge.
  drawAll();
  EXPECT_EQ(pixel(155, 14), 0xffffffu);
  EXPECT_EQ(pixel(155, 30), 0xffffffu);
}

TEST_F(Controls, AParamDropdownFollowsTheSelectedCell) {
  constexpr int kPlayStartTime = SlotParam::PlayStartTime;
  grid().selectCell(grid().getSlot(0, 0));
  // The dropdown gets a function instead of a fixed index, so the parameter it stands for can
  // change with the selection. The lambda can name kPlayStartTime without capturing it because
  // that is a compile-time constant. The second function returns no override text, which leaves
  // the parameter's own display text showing.
  auto* dropdown = attach(new ParamDropdown(
      &grid(), 20, 300, [this] { return grid().paramIndexOfCell(kPlayStartTime, grid().getSelectedCell()); },
      [] { return std::optional<std::string>(); }));
  const int first = grid().paramIndexOfCell(kPlayStartTime, grid().getSlot(0, 0));
  EXPECT_EQ(dropdown->ParamIdx(), first);

  // Gives the second slot a value of its own and notes it before the selection moves. If the
  // dropdown wrote its old value into the new parameter, the comparison below would show it.
  grid().setSlotPlayStartTimeParameter(grid().getSlot(1, 1), 2);
  const int second = grid().paramIndexOfCell(kPlayStartTime, grid().getSlot(1, 1));
  const double secondValue = grid().GetParam(second)->GetNormalized();
  grid().selectCell(grid().getSlot(1, 1));
  drawAll();
  // Re-bound, the control takes the new parameter's value and gives it
  // nothing of the old one, not even when it is marked for redrawing.
  dropdown->SetDirty(true);
  EXPECT_DOUBLE_EQ(grid().GetParam(second)->GetNormalized(), secondValue);
  EXPECT_NE(second, first);
  EXPECT_EQ(dropdown->ParamIdx(), second);
  char display[IParam::kDisplaySize] = "";
  grid().GetParam(second)->GetDisplayForHost(display);
  EXPECT_EQ(dropdown->getText(), display);
  EXPECT_DOUBLE_EQ(dropdown->GetValue(), grid().GetParam(second)->GetNormalized());
}

TEST_F(Controls, AParamDropdownShowsItsOverrideTextWhenThereIsOne) {
  // The index is fixed, so the parameter has a display text of its own; the override has to win
  // over it in both the text and the tooltip.
  auto* dropdown = attach(new ParamDropdown(&grid(), 20, 300, [] { return 1; },
                                            [] { return std::optional<std::string>("Varies"); }));
  EXPECT_EQ(dropdown->getText(), "Varies");
  EXPECT_STREQ(dropdown->GetTooltip(), "Varies");
}

// Stands in for a field with a real setting behind it. setValue() only notes what it is given, and
// getValue() returns a constant, so the shown text is known and a typed number does not change it.
class RecordingNumberField : public NumberField {
 public:
  using NumberField::NumberField;
  void setValue(int value) override { values.push_back(value); }
  int getValue() override { return -42; }
  std::vector<int> values;
};

TEST_F(Controls, ANumberFieldTakesTheLeadingDecimalNumberOfWhatWasTyped) {
  auto* field = attach(new RecordingNumberField(&grid(), 20, 300));
  EXPECT_EQ(field->getText(), "-42");
  // Leading blanks and a sign are accepted and trailing text is dropped, so "12abc" gives 12. A
  // text without a leading number gives nothing, and so does 99999999999, which is beyond the
  // 2147483647 a 32-bit int can hold: it is refused, not clamped.
  const std::vector<std::pair<std::string, std::optional<int>>> cases = {
      {"12abc", 12}, {"  -7", -7}, {"+3", 3}, {"abc", std::nullopt}, {"", std::nullopt},
      {"99999999999", std::nullopt}, {"-", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    // The same field serves all cases, so the calls of the previous one must go first.
    field->values.clear();
    field->OnTextEntered(text.c_str());
    if (expected) {
      // Comparing the whole vector also proves that setValue() was called exactly once.
      EXPECT_EQ(field->values, std::vector<int>{*expected}) << text;
    } else {
      EXPECT_TRUE(field->values.empty()) << text;
    }
  }
}

TEST_F(Controls, ANumberParamFieldSetsItsParameterThroughTheHost) {
  // The status byte sits above the note number: 144 * 256 + 60 = 36924, the number typed below.
  constexpr int kNoteOnC4 = 0x90 * 256 + 60;
  grid().selectCell(grid().getSlot(0, 0));
  auto* field = attach(new NumberParamField(
      &grid(), 20, 300, [this] { return grid().paramIndexOfCell(SlotParam::AssignMidi, grid().getSelectedCell()); }));
  field->OnTextEntered("36924");
  EXPECT_EQ(field->getValue(), kNoteOnC4);
  EXPECT_EQ(grid().GetParam(field->ParamIdx())->Int(), kNoteOnC4);
  // The dispatch gave the cell its key.
  EXPECT_EQ(grid().getSlot(0, 0)->getLearnedMidiKey().toInt(), kNoteOnC4);
}

TEST_F(Controls, AnOnOffDropdownSetsItsLocalSettingFromItsMenu) {
  openWindow();
  loadDeliverableImages();
  auto* dropdown = attach(new KeyboardControlDropdown(&grid(), 20, 300));
  EXPECT_EQ(dropdown->GetRECT(), IRect(20, 300, 231, 338));
  const bool before = grid().isKeyboardControlEnabled();
  // The press opens the menu and needs the answer ready. Choosing the opposite of the current
  // state makes sure that there is a change to see.
  Win32ScriptMenuChoiceByText(before ? "Off" : "On");
  press(30, 310);
  EXPECT_EQ(grid().isKeyboardControlEnabled(), !before);
  EXPECT_EQ(dropdown->getText(), before ? "Off" : "On");
}

// A control whose menu has a submenu.
class MenuProbe : public IControl, public ContextMenuDecorator {
 public:
  // The member is a reference to the test's own vector, so that vector has to exist for as long as
  // menu entries can run.
  MenuProbe(Gridlark* owner, std::vector<std::string>& ran)
      : IControl(owner, IRect(0, 0, 50, 50)), ContextMenuDecorator(this, owner->GetGUI()), ran(ran) {}
  void OnMouseDown(int x, int y, const IMouseMod& mod) override { onMouseDown(x, y, mod); }
  bool Draw(IGraphics*) override { return true; }
  std::vector<ContextMenuItem> buildContextMenu() override {
    // Counts the menus built, which lets a test prove that a click did not open one.
    ++built;
    ContextMenuItem top;
    top.label = "Top";
    top.action = [this] { ran.push_back("Top"); };
    ContextMenuItem inner;
    inner.label = "Inner";
    inner.action = [this] { ran.push_back("Inner"); };
    ContextMenuItem submenu;
    submenu.label = "More";
    // The submenu's entry has an action too. Were it run in place of the inner entry's, "More"
    // would turn up in the list.
    submenu.action = [this] { ran.push_back("More"); };
    submenu.subItems = {ContextMenuItem("Current"), inner};
    return {top, ContextMenuItem::makeSeparator(), submenu};
  }
  std::vector<std::string>& ran;
  int built = 0;
};

TEST_F(Controls, AContextMenuRunsTheChosenEntryEvenInsideASubmenu) {
  openWindow();
  std::vector<std::string> ran;
  auto* probe = attach(new MenuProbe(&grid(), ran));

  press(10, 10);  // left button: no menu
  EXPECT_EQ(probe->built, 0);

  // Positions count from 0 and include the separator: 2 is "More", after "Top" and the separator,
  // and 1 inside it is "Inner", after "Current".
  Win32ScriptMenuChoiceByPath("2/1");
  gui().OnMouseDown(10, 10, IMouseMod(false, true));
  EXPECT_EQ(ran, std::vector<std::string>{"Inner"});
  EXPECT_FALSE(probe->isMenuOpen());

  Win32ScriptMenuCancel();
  gui().OnMouseDown(10, 10, IMouseMod(false, true));
  // Still the one entry from the first menu: a cancelled menu runs nothing, and it counts as
  // closed afterwards.
  EXPECT_EQ(ran.size(), 1u);
  EXPECT_FALSE(probe->isMenuOpen());
}

TEST_F(Controls, ImageButtonsTakeTheirImagesSizeAndHalveItWhileHovered) {
  loadDeliverableImages();
  int runs = 0;
  // The constructor gets only a corner. The size, 12 x 14, comes from the image, which is why the
  // images are loaded first.
  auto* plus = attach(new IncreaseButton(&grid(), 46, 20, false, [&runs] { ++runs; }));
  EXPECT_EQ(plus->GetRECT(), IRect(46, 20, 58, 34));

  hover(50, 25);
  EXPECT_FLOAT_EQ(plus->GetBlend().mWeight, 0.5f);
  press(50, 25);
  EXPECT_FLOAT_EQ(plus->GetBlend().mWeight, 1.0f);
  // The action waits for the main thread's next turn.
  EXPECT_EQ(runs, 0);
  reaper.runMainThread();
  EXPECT_EQ(runs, 1);
  gui().OnMouseOut();
  EXPECT_FLOAT_EQ(plus->GetBlend().mWeight, 1.0f);
}

TEST_F(Controls, TheEditModeButtonLightsUpWhileAClipIsOutOfPlace) {
  loadDeliverableImages();
  auto* broom = attach(new EditModeButton(&grid(), 700, 12));
  // A copy taken while nothing is out of place, kept to compare its image data with that of the
  // lit button.
  const IBitmap off = broom->getBitmap();
  EXPECT_STREQ(broom->GetTooltip(), "This button lights up as soon as you start editing clips.");
  hover(705, 20);  // nothing to leave: no dimming
  EXPECT_FLOAT_EQ(broom->GetBlend().mWeight, 1.0f);

  // An unmuted item away from the project start is out of place.
  grid().putItemIntoSlot(grid().getSlot(0, 0), addItem(8.0, 2.0, 2.0));
  // Checks the precondition: were the clip at rest, the button would rightly stay dark and the
  // checks below would mean nothing.
  ASSERT_FALSE(grid().getSceneGroup()->allSlotsAtRest());
  EXPECT_NE(broom->getBitmap().mData, off.mData);
  EXPECT_STREQ(broom->GetTooltip(), "Leave edit mode. Stow away non-playing clips to start of project.");
}

TEST_F(Controls, TransportButtonsLaunchTheirScene) {
  auto model = sceneModelFor(0);
  attach(new SceneTransportButton(&grid(), model, 4, 80));
  press(10, 90);
  // A scene's parameters lie in one block, so the index is the block's base plus the offset of the
  // trigger.
  EXPECT_EQ(paramValue(grid().getSceneParamBase(grid().getScene(0)) + SceneParam::Trigger), 1.0);
}

}  // namespace
}  // namespace gridlark
