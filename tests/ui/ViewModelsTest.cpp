/*
 * Tests the small models that sit between grid cells and the buttons showing them. A button holds
 * its model and reads the cell through it, while the model points back at the buttons to redraw,
 * so scrolling only has to change the model's cell. The tests follow both directions, then cut
 * them by detaching the models or deleting a scene. The last two tests run the grid on the audio
 * thread, where buttons must stay untouched until the main thread or the window's tick picks the
 * change up.
 */
#include <gtest/gtest.h>

#include "tests/ui/UiFixture.h"
#include "ui/MainButtons.h"
#include "ui/MidiControlButton.h"
#include "ui/TransportButtons.h"

namespace gridlark {
namespace {

// One displayed slot position and its three buttons, bound the way the grid
// layout binds them.
struct SlotPosition {
  // Shared with the buttons and the cell, so the model can outlive its place in the grid's list.
  std::shared_ptr<SlotModel> model;
  // The three buttons are plain pointers handed to the window by attach.
  SlotTransportButton* transport;
  SlotMainButton* main;
  MidiControlButton* midi;
};

class ViewModels : public test::UiTest {
 protected:
  // Lays the buttons out from left to right, each starting at the right edge of the one before.
  // The model gets its pointers back to the transport and MIDI buttons, without which a change in
  // the cell would have nothing to mark dirty. It is then added to the grid's list as a row of
  // one, where detaching and redrawing can find it.
  SlotPosition showSlot(int row, int column, int x, int y) {
    SlotPosition position;
    position.model = slotModelFor(row, column);
    position.transport = attach(new SlotTransportButton(&grid(), position.model, x, y));
    position.main = attach(new SlotMainButton(&grid(), position.model, position.transport->GetRECT().R, y));
    position.midi = attach(new MidiControlButton(&grid(), position.model, position.main->GetRECT().R, y));
    position.model->transportButton = position.transport;
    position.model->midiControlButton = position.midi;
    GridlarkTestPeer::slotModels(grid()).push_back({position.model});
    return position;
  }

  // Resets the dirty marks that attaching or earlier steps left, so a later mark comes from the
  // step under test.
  void clean(const SlotPosition& position) {
    position.transport->SetClean();
    position.main->SetClean();
    position.midi->SetClean();
  }
};

TEST_F(ViewModels, ButtonsTakeTheGridsCellSizes) {
  const SlotPosition position = showSlot(0, 0, 4, 80);
  // From these edges the widths are 21, 53 and 32, and the height is 24.
  EXPECT_EQ(position.transport->GetRECT(), IRect(4, 80, 25, 104));
  EXPECT_EQ(position.main->GetRECT(), IRect(25, 80, 78, 104));
  EXPECT_EQ(position.midi->GetRECT(), IRect(78, 80, 110, 104));
  EXPECT_EQ(position.main->GetText().mSize, 12);
}

TEST_F(ViewModels, ACellRedrawsTheButtonsThatShowIt) {
  const SlotPosition position = showSlot(0, 0, 4, 80);
  Slot* slot = grid().getSlot(0, 0);
  clean(position);

  // A cell redraw reaches the transport button only; the MIDI light has its own trigger, the held
  // flag tested next.
  slot->redrawControl();
  EXPECT_TRUE(position.transport->IsDirty());
  EXPECT_FALSE(position.midi->IsDirty());

  clean(position);
  slot->setMidiTriggerHeld(true);
  EXPECT_TRUE(position.midi->IsDirty());
  EXPECT_FALSE(position.transport->IsDirty());
}

TEST_F(ViewModels, ButtonsFollowTheirModelWhenItIsPointedAtAnotherCell) {
  const SlotPosition position = showSlot(0, 0, 4, 80);
  grid().getScene(1)->setName("Verse");
  auto sceneModel = sceneModelFor(0);
  auto* sceneButton = attach(new SceneMainButton(&grid(), sceneModel, 200, 80));
  EXPECT_EQ(sceneButton->getText(), grid().getScene(0)->getName());

  // Scrolling only re-points the models.
  position.model->slot = grid().getSlot(2, 1);
  sceneModel->scene = grid().getScene(1);
  // The button was not told about the change: it reads the name through the model on each call,
  // and the tooltip does the same.
  EXPECT_EQ(sceneButton->getText(), "Verse");
  EXPECT_STREQ(sceneButton->GetTooltip(), "Verse");

  // x = 30 falls in the slot's main button, which spans 25 to 78. The click must select the cell
  // the model points at now, not the one it was made with.
  press(30, 90);
  EXPECT_EQ(grid().getSelectedCell(), grid().getSlot(2, 1));
  EXPECT_TRUE(position.main->isActive());
  press(210, 90);
  EXPECT_EQ(grid().getSelectedCell(), grid().getScene(1));
  EXPECT_FALSE(position.main->isActive());
  EXPECT_TRUE(sceneButton->isActive());
}

TEST_F(ViewModels, DetachedModelsLetGoOfTheirControlsButStayWithTheirCells) {
  const SlotPosition position = showSlot(1, 1, 4, 80);
  auto sceneModel = sceneModelFor(1);
  // The back pointer is set by hand, since showSlot only does this for slots.
  sceneModel->transportButton = attach(new SceneTransportButton(&grid(), sceneModel, 200, 80));
  GridlarkTestPeer::sceneModels(grid()).push_back(sceneModel);

  grid().detachViewModels();

  EXPECT_TRUE(GridlarkTestPeer::slotModels(grid()).empty());
  EXPECT_TRUE(GridlarkTestPeer::sceneModels(grid()).empty());
  EXPECT_EQ(position.model->transportButton, nullptr);
  EXPECT_EQ(position.model->midiControlButton, nullptr);
  EXPECT_EQ(sceneModel->transportButton, nullptr);
  // The cell still holds its model, which is why the redraws below pass through it and must find
  // no buttons there.
  EXPECT_EQ(grid().getSlot(1, 1)->getModel(), position.model);

  // Redraws through a detached model reach nothing.
  clean(position);
  grid().getSlot(1, 1)->redrawControl();
  grid().getSlot(1, 1)->setMidiTriggerHeld(true);
  EXPECT_FALSE(position.transport->IsDirty());
  EXPECT_FALSE(position.midi->IsDirty());
}

TEST_F(ViewModels, ACellThatLeavesTheGridLeavesItsModelsEmpty) {
  const SlotPosition position = showSlot(1, 0, 4, 80);
  auto sceneModel = sceneModelFor(1);
  auto* sceneTransport = attach(new SceneTransportButton(&grid(), sceneModel, 200, 80));
  auto* sceneMain = attach(new SceneMainButton(&grid(), sceneModel, 221, 80));
  GridlarkTestPeer::sceneModels(grid()).push_back(sceneModel);

  // Deleting scene 1 takes its row of slots along, so the slot model's cell goes as well as the
  // scene model's.
  grid().deleteScene(1);

  EXPECT_EQ(position.model->slot, nullptr);
  EXPECT_EQ(sceneModel->scene, nullptr);
  // The buttons of the emptied position do nothing, and nothing dangles.
  press(10, 90);
  press(30, 90);
  press(90, 90);
  press(205, 90);
  press(230, 90);
  EXPECT_EQ(sceneMain->getText(), "");
  EXPECT_EQ(position.main->getText(), "");
  EXPECT_FALSE(sceneMain->isActive());
  EXPECT_FALSE(sceneTransport->IsHidden());
}

// The audio thread leaves the window to the main thread: the slots a press
// stops there are redrawn when REAPER's main loop next runs, each once.
TEST_F(ViewModels, SlotsStoppedOnTheAudioThreadAreRedrawnByTheMainThread) {
  const SlotPosition first = showSlot(0, 0, 4, 80);
  const SlotPosition second = showSlot(1, 0, 4, 104);
  // Both slots get an item, so there is something to stop in each.
  for (int row : {0, 1}) grid().getSlot(row, 0)->setItem(addItem(0.0, 2.0, 2.0));
  clean(first);
  clean(second);

  // Both calls run as audio thread work, so the redraws have to be noted for later instead of done
  // on the spot.
  reaper.host().audioThread().run([this] {
    grid().untriggerSlot(grid().getSlot(0, 0));
    grid().untriggerSlot(grid().getSlot(1, 0));
  });
  EXPECT_FALSE(first.transport->IsDirty());
  reaper.runMainThread();
  EXPECT_TRUE(first.transport->IsDirty());
  EXPECT_TRUE(second.transport->IsDirty());

  clean(first);
  clean(second);
  // The first run used up the noted redraws; a second one must find none left.
  reaper.runMainThread();
  EXPECT_FALSE(first.transport->IsDirty());
  EXPECT_FALSE(second.transport->IsDirty());
}

// The window's models and controls belong to the main thread, which may be
// rebinding them while a pad is pressed: the audio thread only records the
// held flag, and the window's next timer tick redraws the light.
TEST_F(ViewModels, APadPressedOnTheAudioThreadIsDrawnHeldAtTheWindowsNextTick) {
  const SlotPosition position = showSlot(0, 0, 4, 80);
  Slot* slot = grid().getSlot(0, 0);
  // Note 36 is tied to the slot, so the message sent below counts as its pad being pressed.
  grid().setCellMidiKeyToNote(slot, 36);
  clean(position);

  reaper.host().audioThread().run([this] { grid().ProcessMidiMsg(IMidiMsg(0, 0x90, 36, 100)); });
  // The flag is already set while the button is still clean: the state changes at once and only
  // the drawing waits.
  EXPECT_TRUE(slot->isMidiTriggerHeld());
  EXPECT_FALSE(position.midi->IsDirty());

  IRect dirty;
  // Asking the window whether it is dirty is the tick itself: the call compares the held flag,
  // marks the button and reports that there is something to draw.
  EXPECT_TRUE(gui().IsDirty(dirty));
  EXPECT_TRUE(position.midi->IsDirty());

  // Nothing changed since: the next tick leaves the button alone.
  position.midi->SetClean();
  gui().IsDirty(dirty);
  EXPECT_FALSE(position.midi->IsDirty());
}

}  // namespace
}  // namespace gridlark
