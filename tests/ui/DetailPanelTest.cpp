/*
 * Checks which controls the panel below the grid shows for the selected cell and settings page,
 * where they stand and what they say. The panel's controls stay in the GUI while hidden, so most
 * tests select a cell, redraw to bring the visibility rules up to date, and then search the GUI's
 * controls by type, by position or by caption. The search depends on the cached top edge of the
 * panel, which has to be read again when the number of displayed rows changes. The last test
 * leaves out that redraw on purpose, to press a control straight after the page has changed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/CellParameterBlock.h"
#include "core/GlobalParameters.h"
#include "kit/IParam.h"
#include "platform/win32/win32.h"
#include "platform/win32/Win32Simulation.h"
#include "tests/ui/UiFixture.h"
#include "ui/Dropdowns.h"
#include "ui/Labels.h"
#include "ui/TextFields.h"
#include "ui/ToolbarBitmapButtons.h"

namespace gridlark {
namespace {

// The page setter takes a step, not a page number, so the current page is subtracted: from page 2
// to page 0 the step is -2. As a free function it can also be called from the table's lambdas,
// which capture nothing.
void showLocalSettings(Gridlark& plug, int page) {
  plug.setSelectedCell(plug.getLocalSettingsCell());
  plug.changeLocalSettingsPage(page - plug.getLocalSettingsPage());
}

class DetailPanel : public test::UiTest {
 protected:
  // The grid comes from the base fixture, so that has to be set up before the panel's top can be
  // read.
  void SetUp() override {
    UiTest::SetUp();
    top = grid().getDetailPanelTop();
  }

  // What a redraw of the whole window shows.
  void redraw() {
    // Marking the controls dirty makes them ask their visibility rules again; without it
    // IsHidden() could still give the answer for the previous selection.
    gui().SetAllControlsDirty();
    drawAll();
  }

  // Redraws first, then collects matches in the GUI's control order. The cast also accepts derived
  // classes. The comparison with top leaves out controls of the same type that stand above the
  // panel, in the toolbar or the grid.
  template <typename Control>
  std::vector<Control*> visible() {
    redraw();
    std::vector<Control*> found;
    for (int i = 0; i < gui().NControls(); ++i) {
      auto* control = dynamic_cast<Control*>(gui().GetControl(i));
      if (control && !control->IsHidden() && control->GetRECT().T >= top) found.push_back(control);
    }
    return found;
  }

  // The captions keep the control order, so the expected lists in the tests depend on the order in
  // which the panel adds its labels.
  std::vector<std::string> visibleCaptions() {
    std::vector<std::string> captions;
    for (DetailCaptionLabel* label : visible<DetailCaptionLabel>()) captions.push_back(label->getText());
    return captions;
  }

  // The visible control of the kind whose top left corner is there.
  template <typename Control>
  Control* visibleAt(int x, int y) {
    for (Control* control : visible<Control>()) {
      // Both coordinates must match exactly. A control one pixel off counts as not found, and the
      // caller gets null.
      if (control->GetRECT().L == x && control->GetRECT().T == y) return control;
    }
    return nullptr;
  }

  void showLocalSettingsPage(int page) { showLocalSettings(grid(), page); }

  // Rows count from 1 and are 55 pixels apart: row 1 is at top + 17, row 2 at top + 72, row 3 at
  // top + 127.
  int rowY(int row) const { return top + 17 + (row - 1) * 55; }

  int top = 0;
};

struct PageCase {
  const char* name;
  std::function<void(Gridlark&)> select;
  std::vector<std::string> captions;
};

TEST_F(DetailPanel, EachSelectionShowsItsOwnPage) {
  const std::vector<PageCase> cases = {
      {"slot page 0", [](Gridlark& g) { g.setSelectedCell(g.getSlot(0, 0)); },
       {"MIDI toggle mode", "MIDI trigger", "Play start time", "Item", "Play stop time", "Track"}},
      {"slot page 1",
       [](Gridlark& g) {
         // A step of 1 reaches page 1 only because the loop below has gone back to page 0 before
         // calling this.
         g.setSelectedCell(g.getSlot(0, 0));
         g.changeSlotSettingsPage(1);
       },
       {"Offset mode"}},
      {"scene", [](Gridlark& g) { g.setSelectedCell(g.getScene(2)); },
       {"MIDI toggle mode", "MIDI trigger"}},
      {"group", [](Gridlark& g) { g.setSelectedCell(g.getGroup(1)); },
       {"Track", "MIDI trigger", "Exclusive Mode"}},
      {"scene group", [](Gridlark& g) { g.setSelectedCell(g.getSceneGroup()); }, {"MIDI trigger"}},
      {"local page 0", [](Gridlark& g) { showLocalSettings(g, 0); },
       {"Default MIDI toggle mode", "Default exclusive mode", "Default play start time", "Play clips with arrangement",
        "Default play stop time", "Play arrangement with clips"}},
      {"local page 1", [](Gridlark& g) { showLocalSettings(g, 1); },
       {"Auto-play recorded clips", "Sluggishness tolerance", "Connected controller", "Trigger action",
        "Default offset mode", "Auto-select mode"}},
      {"local page 2", [](Gridlark& g) { showLocalSettings(g, 2); },
       {"Pool-MIDI-on-write mode", "Default loop fade time", "Record start time", "Use MIDI sections on fill",
        "Record stop time", "Move items between tracks"}},
      {"preferences", [](Gridlark& g) { g.setSelectedCell(g.getPreferencesCell()); },
       {"Prevent media buffering", "Minimum BPM", "Prevent anticipative FX", "Maximum BPM",
        "Preserve item cut on import", "Keyboard control"}},
      {"about", [](Gridlark& g) { g.setSelectedCell(g.getAboutCell()); }, {}},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The slot page outlasts a change of selection, so a case would otherwise inherit the page of
    // the one before. Stepping by minus the current page leads to page 0.
    grid().changeSlotSettingsPage(-grid().getSlotSettingsPage());
    c.select(grid());
    EXPECT_EQ(visibleCaptions(), c.captions);
  }
  // The about page is made of its own texts and the two guide buttons.
  std::vector<std::string> about;
  for (AboutLabel* label : visible<AboutLabel>()) about.push_back(label->getText());
  EXPECT_EQ(about, (std::vector<std::string>{"About", "Gridlark\nVersion 1.14.1", "Help"}));
}

TEST_F(DetailPanel, ANarrowWindowLaysThePanelOutForTheMinimumWidth) {
  grid().setDisplayedCounts(4, 2);
  // Four rows fewer than the default eight, at 26 pixels each, lift the panel by 104 pixels. With
  // the old value the search would pass over controls in the upper part of the panel.
  top = grid().getDetailPanelTop();
  grid().setSelectedCell(grid().getSlot(0, 0));
  // Q = 982 / 4 = 245.
  EXPECT_NE(visibleAt<ParamDropdown>(245, rowY(1)), nullptr);
  EXPECT_NE(visibleAt<ParamDropdown>(245, rowY(3)), nullptr);
  // Guards against an empty pass: without the flag the test would succeed if no label said "Item".
  bool foundItemCaption = false;
  for (DetailCaptionLabel* label : visible<DetailCaptionLabel>()) {
    if (label->getText() != "Item") continue;
    foundItemCaption = true;
    // The right edge, 655, is 3 * 245 - 80, the x at which the fields of the right-hand column
    // start in the tests below.
    EXPECT_EQ(label->GetRECT(), IRect(450, rowY(2), 655, rowY(2) + 38));
  }
  EXPECT_TRUE(foundItemCaption);
  EXPECT_NE(visibleAt<NextSlotSettingsPageButton>(982 - 40, top + 77), nullptr);
}

TEST_F(DetailPanel, PageArrowsShowOnlyWhereThereIsAPageToTurnTo) {
  showLocalSettingsPage(0);
  EXPECT_TRUE(visible<PreviousLocalSettingsPageButton>().empty());
  EXPECT_EQ(visible<NextLocalSettingsPageButton>().size(), 1u);
  showLocalSettingsPage(2);
  EXPECT_EQ(visible<PreviousLocalSettingsPageButton>().size(), 1u);
  EXPECT_TRUE(visible<NextLocalSettingsPageButton>().empty());

  grid().setSelectedCell(grid().getSlot(0, 0));
  // Calls the click handler directly, without a mouse event. The slot page moves from 0 to 1,
  // which is the last one, so the arrows change places.
  visible<NextSlotSettingsPageButton>().front()->onClick();
  EXPECT_EQ(visible<PreviousSlotSettingsPageButton>().size(), 1u);
  EXPECT_TRUE(visible<NextSlotSettingsPageButton>().empty());
  // Another slot keeps the page.
  grid().setSelectedCell(grid().getSlot(3, 2));
  EXPECT_EQ(visibleCaptions(), std::vector<std::string>{"Offset mode"});
}

TEST_F(DetailPanel, TriggerActionOverridesWhatAutoPlayAndExclusiveModeShow) {
  // Values passed here are normalized, so 1.0 picks the last choice of the parameter.
  grid().SetParameterFromGUI(GlobalParam::TriggerAction, 1.0);  // record, play, stop
  grid().SetParameterFromGUI(GlobalParam::AutoPlayRecordedClips, 0.0);
  grid().SetParameterFromGUI(GlobalParam::DefaultExclusiveMode, 1.0);
  showLocalSettingsPage(1);
  // The parameter itself is still off. The text names the stored value first and then what the
  // trigger action makes of it.
  EXPECT_EQ(visibleAt<ParamDropdown>(245, rowY(1))->getText(), "Off (but actually on because of trigger action)");
  showLocalSettingsPage(0);
  EXPECT_EQ(visibleAt<ParamDropdown>(3 * 245 - 80, rowY(1))->getText(),
            "On (but actually off because of trigger action)");
  // A group set to exclusive itself.
  constexpr int kExclusiveOn = 2;
  grid().setGroupExclusiveModeParameter(grid().getGroup(0), kExclusiveOn);
  grid().setSelectedCell(grid().getGroup(0));
  EXPECT_EQ(visibleAt<ParamDropdown>(245, rowY(2))->getText(), "On (but actually off because of trigger action)");

  // With the trigger action back at its first choice the override goes away, and the dropdown must
  // show the parameter's own display text again.
  grid().SetParameterFromGUI(GlobalParam::TriggerAction, 0.0);
  char display[IParam::kDisplaySize] = "";
  grid().GetParam(grid().paramIndexOfCell(GroupParam::ExclusiveMode, grid().getGroup(0)))->GetDisplayForHost(display);
  EXPECT_EQ(visibleAt<ParamDropdown>(245, rowY(2))->getText(), display);
}

// Menus and clicks on these fields are played through the real window in
// the detail pages' scenario; here the fields the panel built are fed text.
TEST_F(DetailPanel, TheBuiltNumberFieldsSetTheirParameterAndSetting) {
  showLocalSettingsPage(1);
  // The right-hand column starts at 3 * 245 - 80 = 655. The type is part of the search, so a
  // different kind of control at that place gives null and stops the test at the assertion.
  NumberParamField* tolerance = visibleAt<NumberParamField>(3 * 245 - 80, rowY(1));
  ASSERT_NE(tolerance, nullptr);
  tolerance->OnTextEntered("250");
  EXPECT_EQ(grid().GetParam(GlobalParam::SluggishnessTolerance)->Int(), 250);

  grid().setSelectedCell(grid().getPreferencesCell());
  MinBpmField* minBpm = visibleAt<MinBpmField>(3 * 245 - 80, rowY(1));
  ASSERT_NE(minBpm, nullptr);
  minBpm->OnTextEntered("70");
  // This field writes to a setting of the grid, not to a parameter as the one above does, so the
  // result is read from the grid.
  EXPECT_EQ(grid().getMinBpm(), 70);
}

// The page a press opens takes presses at once, before the window paints.
TEST_F(DetailPanel, APressRightAfterAPageSwitchReachesTheNewPage) {
  loadDeliverableImages();
  grid().setToolbarEnabled(true);  // built again, with the images' sizes
  openWindow();
  drawAll();
  // Searched for only after the toolbar call has built the controls again, since a pointer taken
  // earlier would belong to the old set. The loop reads the control list directly because
  // visible() would redraw and leave out hidden controls.
  KeyboardControlDropdown* dropdown = nullptr;
  for (int i = 0; i < gui().NControls(); ++i) {
    if (auto* found = dynamic_cast<KeyboardControlDropdown*>(gui().GetControl(i))) dropdown = found;
  }
  ASSERT_NE(dropdown, nullptr);
  // The dropdown has to be hidden at first; otherwise the second press would reach it without any
  // page switch.
  ASSERT_TRUE(dropdown->IsHidden());
  const bool before = grid().isKeyboardControlEnabled();

  press(235, 22);  // the Preferences link
  // Only the scripted answer is set up between the two presses. A draw here would update the
  // visibility and hide the very case being tested.
  Win32ScriptMenuChoiceByText(before ? "Off" : "On");
  press(dropdown->GetRECT().L + 10, dropdown->GetRECT().T + 10);

  EXPECT_EQ(grid().isKeyboardControlEnabled(), !before);
}

}  // namespace
}  // namespace gridlark
