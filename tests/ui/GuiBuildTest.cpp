/*
 * Checks the layout that the grid builds: window size, strip positions, toolbar places and the
 * number of controls, in normal and full screen mode. Tests change the displayed counts or view
 * flags through the grid, which builds its controls again, and then compare rectangles with sums
 * written out from the pitch and the margins. Scrolling is the exception: the controls stay and
 * their models are bound to other cells. Pointers to controls and models therefore hold across a
 * scroll, but have to be fetched again after a rebuild.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Scene.h"
#include "core/Slot.h"
#include "tests/ui/UiFixture.h"
#include "ui/BirdsView.h"
#include "ui/InteractiveBackground.h"
#include "ui/Labels.h"
#include "ui/MainButtons.h"
#include "ui/MidiControlButton.h"
#include "ui/ToolbarBitmapButtons.h"
#include "ui/TransportButtons.h"

namespace gridlark {
namespace {

class GuiBuild : public test::UiTest {
 protected:
  // Hidden controls are included, so the counts say what was built, not what can be seen. Derived
  // classes match as well.
  template <typename Control>
  std::vector<Control*> controlsOf() {
    std::vector<Control*> found;
    for (int i = 0; i < gui().NControls(); ++i) {
      if (auto* control = dynamic_cast<Control*>(gui().GetControl(i))) found.push_back(control);
    }
    return found;
  }

  template <typename Control>
  Control* only() {
    std::vector<Control*> found = controlsOf<Control>();
    // A failed count does not end the test, since the fatal assertions of GoogleTest need a
    // function that returns void. The caller gets the first match, or null when there is none.
    EXPECT_EQ(found.size(), 1u);
    return found.empty() ? nullptr : found.front();
  }

  // The strip of three buttons whose transport button starts at (x, y).
  void expectStrip(int x, int y, int transportWidth, int mainWidth, int midiWidth, int rowHeight) {
    const IRect transport(x, y, x + transportWidth, y + rowHeight);
    const IRect main(transport.R, y, transport.R + mainWidth, y + rowHeight);
    const IRect midi(main.R, y, main.R + midiWidth, y + rowHeight);
    bool foundTransport = false, foundMain = false, foundMidi = false;
    for (int i = 0; i < gui().NControls(); ++i) {
      const IRect& rect = gui().GetControl(i)->GetRECT();
      foundTransport |= rect == transport;
      foundMain |= rect == main;
      foundMidi |= rect == midi;
    }
    EXPECT_TRUE(foundTransport && foundMain && foundMidi) << "strip at " << x << ", " << y;
  }

  void display(int rows, int columns) { grid().setDisplayedCounts(rows, columns); }
};

// One combination of view flags and displayed counts, with the window size and the two top edges
// it must lead to.
struct NormalCase {
  bool toolbar;
  bool detail;
  int rows;
  int columns;
  int width;
  int height;
  int gridTop;
  int detailTop;
};

TEST_F(GuiBuild, NormalModeSizesFollowTheDisplayedCountsAndTheViewFlags) {
  // The width is 108 per column plus 118, so 8 columns give 982. The detail top is the grid top
  // plus 26 for each row and the group row, plus 4: 54 + 9 * 26 + 4 = 292. The detail panel adds
  // 192 to the height, giving 484.
  const NormalCase cases[] = {
      {true, true, 8, 8, 982, 484, 54, 292},
      {false, true, 8, 8, 982, 432, 2, 240},
      {true, false, 8, 8, 982, 292, 54, 292},
      {false, false, 3, 2, 334, 110, 2, 110},
      {true, true, 0, 0, 118, 276, 54, 84},
  };
  for (const NormalCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << "x" << c.columns << " toolbar " << c.toolbar << " detail " << c.detail);
    grid().setToolbarEnabled(c.toolbar);
    grid().setDetailViewEnabled(c.detail);
    display(c.rows, c.columns);
    EXPECT_EQ(grid().getGuiWidth(), c.width);
    EXPECT_EQ(grid().getGuiHeight(), c.height);
    // The size worked out by the grid and the real size of the GUI are checked separately, as a
    // rebuild has to carry the one over to the other.
    EXPECT_EQ(gui().Width(), c.width);
    EXPECT_EQ(gui().Height(), c.height);
    EXPECT_EQ(grid().getGridTop(), c.gridTop);
    EXPECT_EQ(grid().getDetailPanelTop(), c.detailTop);
    // The background lies under everything and covers the window.
    auto* background = dynamic_cast<InteractiveBackground*>(gui().GetControl(0));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetRECT(), IRect(0, 0, c.width, c.height));
    EXPECT_EQ(controlsOf<MessageLabel>().size(), c.toolbar ? 1u : 0u);
  }
}

TEST_F(GuiBuild, NormalModePlacesGroupSlotAndSceneStripsOnTheGrid) {
  // 8 x 8 grid, 8 x 8 shown, toolbar on: grid top 54.
  expectStrip(4, 56, 21, 53, 32, 24);                // group 0
  expectStrip(4 + 7 * 108, 56, 21, 53, 32, 24);      // group 7
  expectStrip(8 + 8 * 108, 56, 21, 53, 32, 24);      // scene group
  expectStrip(4, 82, 21, 53, 32, 24);                // slot (0, 0)
  expectStrip(4 + 3 * 108, 82 + 5 * 26, 21, 53, 32, 24);  // slot (5, 3)
  expectStrip(8 + 8 * 108, 82 + 7 * 26, 21, 53, 32, 24);  // scene 7
  EXPECT_EQ(controlsOf<SlotTransportButton>().size(), 64u);
  EXPECT_EQ(controlsOf<SceneTransportButton>().size(), 8u);
  // Eight groups and the scene group, which has a strip like theirs but no entry among the group
  // models counted below.
  EXPECT_EQ(controlsOf<GroupTransportButton>().size(), 9u);
  EXPECT_EQ(GridlarkTestPeer::groupModels(grid()).size(), 8u);
}

TEST_F(GuiBuild, HiddenMidiControlButtonsWidenTheMainButtonsWithoutMovingColumns) {
  grid().setMidiControlButtonsEnabled(false);
  // The main button takes over the 32 pixels of the MIDI button, 53 + 32 = 85, so the pitch stays
  // 108.
  EXPECT_EQ(grid().getMainButtonWidth(), 85);
  EXPECT_EQ(grid().getColumnPitch(), 108);
  EXPECT_EQ(grid().getGuiWidth(), 982);
  // The hidden MIDI button is still found, because the search ignores visibility: it lies right of
  // the widened main button, from 218 to 250.
  expectStrip(4 + 108, 82, 21, 85, 32, 24);
  for (MidiControlButton* button : controlsOf<MidiControlButton>()) EXPECT_TRUE(button->IsHidden());
  drawAll();
}

TEST_F(GuiBuild, MoreDisplayedColumnsThanGroupsLeaveTheSceneColumnAtTheDisplayedWidth) {
  display(10, 12);
  EXPECT_EQ(controlsOf<GroupMainButton>().size(), 9u);  // 8 groups and the scene group
  EXPECT_EQ(controlsOf<SceneMainButton>().size(), 8u);
  // The scene column stands after 12 displayed columns, at 8 + 1296 = 1304, although the grid has
  // only 8 groups to fill them.
  expectStrip(8 + 12 * 108, 56, 21, 53, 32, 24);
  expectStrip(8 + 12 * 108, 82 + 7 * 26, 21, 53, 32, 24);
  EXPECT_EQ(grid().getGuiWidth(), 108 * 12 + 118);
  // Nothing is hidden, so there is no bird's-eye view.
  EXPECT_TRUE(controlsOf<BirdsView>().empty());
}

TEST_F(GuiBuild, ToolbarKeepsItsRightHandButtonsAtTheMinimumWidth) {
  // Two columns would need 2 * 108 + 118 = 334 pixels. The toolbar keeps the window at 982, and
  // its right-hand buttons are measured from that edge.
  display(4, 2);
  EXPECT_EQ(only<AboutButton>()->GetRECT().L, 982 - 105);
  EXPECT_EQ(only<FullScreenButton>()->GetRECT().L, 982 - 157);
  EXPECT_EQ(only<EditModeButton>()->GetRECT().L, 982 - 197);
  EXPECT_EQ(only<TempoDetectionModeButton>()->GetRECT().L, 982 - 237);
  EXPECT_EQ(only<MessageLabel>()->GetRECT(), IRect(360, 8, 730, 46));
  // Part of the grid is hidden: the bird's-eye view shows it, 8 x 4 = 32 high.
  BirdsView* view = only<BirdsView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetRECT().L, 335);
  // The view is centred in a height of 37, and the integer division rounds down: 5 / 2 = 2, so the
  // top is 11.
  EXPECT_EQ(view->GetRECT().T, 2 + 7 + (37 - 32) / 2);
  EXPECT_EQ(controlsOf<IncreaseButton>().size(), 4u);
}

TEST_F(GuiBuild, FullScreenDividesTheMonitorAmongTheDisplayedCells) {
  // The simulated screen is one 1920 x 1080 monitor; 8 rows and 4 columns.
  GridlarkTestPeer::setFullScreen(grid(), true);
  // The peer sets the mode without building the layout again, so the rebuild has to be asked for.
  grid().rebuildGui();
  // The 250 pixels taken off are 54 above the grid, 192 for the detail panel and 4 more. Nine rows
  // share the rest, the group row among them: 830 / 9 = 92, less a gap of 2.
  EXPECT_EQ(grid().getRowHeight(), (1080 - 250) / 9 - 2);  // 90
  EXPECT_EQ(grid().getTransportButtonWidth(), 75);          // trunc(380 x 21 / 106)
  EXPECT_EQ(grid().getMainButtonWidth(), 190);
  // The 380 pixels of a column are shared out in the ratio 21 : 53 : 32 and cut to whole pixels:
  // 380 * 32 / 106 = 114.7 gives 114. The three widths and the gap of 2 make the pitch of 381.
  EXPECT_EQ(grid().getMidiControlButtonWidth(), 114);
  EXPECT_EQ(grid().getColumnPitch(), 381);
  EXPECT_EQ(gui().Width(), 1920);
  EXPECT_EQ(gui().Height(), 1080);
  expectStrip(4 + 3 * 381, 56, 75, 190, 114, 90);
  expectStrip(4, 56 + 92, 75, 190, 114, 90);
  expectStrip(8 + 4 * 381, 56 + 92 + 7 * 92, 75, 190, 114, 90);
  EXPECT_EQ(controlsOf<SlotMainButton>().size(), 32u);

  grid().setToolbarEnabled(false);
  grid().setDetailViewEnabled(false);
  // Without toolbar and detail panel only 2 + 4 pixels are taken off, so a row is 1074 / 9 - 2 =
  // 117 high.
  EXPECT_EQ(grid().getRowHeight(), (1080 - 6) / 9 - 2);
  grid().setMidiControlButtonsEnabled(false);
  EXPECT_EQ(grid().getMainButtonWidth(), 190 + 114);
  drawAll();
}

TEST_F(GuiBuild, ScrollingRebindsTheDisplayedPositionsWithoutNewControls) {
  display(3, 2);
  const int controls = gui().NControls();
  auto slotModel = GridlarkTestPeer::slotModels(grid())[1][0];
  // The row comes first, then the column. The model at displayed position (1, 0) now stands for
  // slot (1 + 4, 0 + 5), and the links are checked in both directions.
  grid().scrollTo(4, 5);
  EXPECT_EQ(gui().NControls(), controls);
  EXPECT_EQ(slotModel->slot, grid().getSlot(5, 5));
  EXPECT_EQ(grid().getSlot(5, 5)->getModel(), slotModel);
  EXPECT_EQ(GridlarkTestPeer::sceneModels(grid())[2]->scene, grid().getScene(6));
  EXPECT_EQ(GridlarkTestPeer::groupModels(grid())[1]->group, grid().getGroup(6));
  EXPECT_NE(slotModel->transportButton, nullptr);
  drawAll();
}

TEST_F(GuiBuild, AStructureChangeBuildsNewPositionsForTheNewGrid) {
  display(3, 2);
  // Scrolls away from the corner first, so that the return to row 0 and column 0 after the
  // insertion can be seen.
  grid().scrollTo(2, 2);
  // Taken before the rebuild, to check afterwards that the old model no longer points to a button.
  auto oldModel = GridlarkTestPeer::slotModels(grid())[0][0];
  grid().insertScene(0);
  // The rebuild starts from the top left again and lets the old models go.
  EXPECT_EQ(grid().getUpmostRow(), 0);
  EXPECT_EQ(grid().getLeftmostColumn(), 0);
  EXPECT_EQ(oldModel->transportButton, nullptr);
  EXPECT_EQ(GridlarkTestPeer::sceneModels(grid())[0]->scene, grid().getScene(0));
  EXPECT_EQ(GridlarkTestPeer::slotModels(grid())[1][1]->slot, grid().getSlot(1, 1));
  EXPECT_EQ(grid().getSceneCount(), 9);
  drawAll();
}

TEST_F(GuiBuild, CountButtonsChangeTheDisplayedColumnsFromTheirOwnClick) {
  // The minus button of the columns sits at (20, 20); the old controls, the
  // clicked one among them, outlive the rebuild.
  loadDeliverableImages();
  // Builds the controls again now that the images are loaded, so the button has its real size when
  // the press arrives.
  display(8, 8);
  press(25, 25);
  // The click's action waits for the main thread. The second turn also covers work that the first
  // may have queued.
  reaper.runMainThread();
  reaper.runMainThread();
  EXPECT_EQ(grid().getDisplayedColumnCount(), 7);
  EXPECT_EQ(gui().Width(), 982 - 108);
  display(0, 0);
  // One step below zero: both counts must stop at 0 instead of turning negative.
  grid().changeNumDisplayedColumns(-1);
  grid().changeNumDisplayedRows(-1);
  EXPECT_EQ(grid().getDisplayedColumnCount(), 0);
  EXPECT_EQ(grid().getDisplayedRowCount(), 0);
  // The count may exceed the 8 groups of the grid, and the window grows with it to 2278 pixels.
  grid().changeNumDisplayedColumns(20);
  EXPECT_EQ(grid().getGuiWidth(), 20 * 108 + 118);
  drawAll();
}

}  // namespace
}  // namespace gridlark
