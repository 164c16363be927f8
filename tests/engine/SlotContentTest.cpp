// Slot content commands: filling, clearing, copying and converting slots,
// each one undo point, and no item left playing outside the grid.
#include <functional>

#include "core/GlobalParameters.h"
#include "core/RecordingSession.h"
#include "tests/engine/ContentFixture.h"

namespace gridlark::test {
namespace {

using SlotContentTest = ContentTest;

// Checks what the content commands do to a slot, to the item it held and to the item it receives,
// and which undo points and message boxes they cause. A test puts items into slots or the
// arrangement, scripts the answers to coming boxes, runs a command and looks at the slot and the
// simulated project. Answers have to be scripted before the command, since a box is answered while
// the command runs. Layout and replacement of playing items are checked after runMainThread(),
// which finishes that work.
TEST_F(SlotContentTest, everyCommandIsOneUndoPointNamedAfterIt) {
  fill(0, 0, addAudioItem(2.0));
  fill(0, 1, addAudioItem(2.0));
  MediaItem* selected = arrangementItem(6.0, 2.0, 2.0);
  const std::string file = waveFile(1.0);
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  // The order matters, because the cases work on one shared grid: the copies and conversions need
  // slot (0, 0) still filled, so the command that deletes its item comes last.
  const std::vector<Case> cases = {
      {"Fill slot with selected item", [&] { plug->fillSlotWithSelectedItem(plug->getSlot(1, 0), selected); }},
      {"Fill slot with copy of selected item", [&] { plug->fillSlotWithCopyOfSelectedItem(plug->getSlot(1, 1), selected); }},
      {"Fill slot with empty MIDI clip", [&] { plug->fillSlotWithEmptyMidiClip(plug->getSlot(2, 0), track); }},
      {"Fill slot with file", [&] { plug->fillSlotWithFile(plug->getSlot(2, 1), track, file, false); }},
      {"Copy slot", [&] { plug->copySlot(plug->getSlot(0, 0), plug->getSlot(3, 0), false); }},
      {"Copy scene", [&] { plug->copyScene(plug->getScene(0), plug->getScene(4), false); }},
      {"Copy group", [&] { plug->copyGroup(plug->getGroup(0), plug->getGroup(5), false); }},
      {"Convert clip to loop", [&] { plug->convertClipToLoop(plug->getSlot(0, 0)); }},
      {"Convert clip to one shot", [&] { plug->convertClipToOneShot(plug->getSlot(0, 0)); }},
      {"Clear slot and keep item", [&] { plug->clearSlotAndKeepItem(plug->getSlot(0, 1)); }},
      {"Clear slot and delete item", [&] { plug->clearSlotAndDeleteItem(plug->getSlot(0, 0)); }},
  };
  // Reading the undo points also uses them up. This call drops those made by the setup, so that
  // each case sees only its own.
  newUndoPoints();
  for (const Case& c : cases) {
    c.run();
    // The comparison is with a list of exactly one name, so a command that opens a second, nested
    // undo point fails as well.
    EXPECT_EQ(newUndoPoints(), std::vector<std::string>{std::string("Gridlark - ") + c.name});
  }
  EXPECT_TRUE(plug->getSlot(2, 1)->isFilled());
  // Slot (0, 0) was deleted by the last case, yet its copy is untouched: a copied slot has an item
  // of its own.
  EXPECT_EQ(plug->getSlot(3, 0)->getItemLength(), 2.0);

  // Commands on slots without items open no undo block.
  Slot* empty = plug->getSlot(7, 7);
  plug->clearSlotAndKeepItem(empty);
  EXPECT_FALSE(plug->clearSlotAndDeleteItem(empty));
  plug->convertClipToLoop(empty);
  plug->convertClipToOneShot(empty);
  EXPECT_TRUE(newUndoPoints().empty());
}

TEST_F(SlotContentTest, aFilledSlotHoldsItsItemParkedStoppedAndInItsLane) {
  MediaItem* item = arrangementItem(6.0, 2.0, 2.0);
  Slot* slot = plug->getSlot(2, 3);
  plug->fillSlotWithSelectedItem(slot, item);
  EXPECT_EQ(slot->getItem(), item);
  EXPECT_TRUE(isParked(item));
  EXPECT_EQ(slot->computeState(), SlotState::STOPPED);
  EXPECT_FALSE(slot->isEditing());
  // The track is already in free positioning mode when the fill returns, while the item's place
  // within the track is checked after the main thread has run.
  EXPECT_EQ(GetMediaTrackInfo_Value(track, "I_FREEMODE"), 1.0);
  runMainThread();
  EXPECT_DOUBLE_EQ(model(item).info.get("F_FREEMODE_Y"), 0.0);
  EXPECT_NEAR(model(item).info.get("F_FREEMODE_H"), 1.0 - 11.0 / 100.0, 1e-6);
}

TEST_F(SlotContentTest, aReaperWithoutIFreemodeGetsFreePositioningThroughTheOlderName) {
  // Withheld before the fill, so that the plug-in meets the missing name at the moment it sets up
  // the track.
  reaper.api().withholdInfoName("I_FREEMODE");
  plug->fillSlotWithSelectedItem(plug->getSlot(0, 0), arrangementItem(6.0, 2.0, 2.0));
  EXPECT_EQ(reaper.track(track)->info.get("B_FREEMODE"), 1.0);
}

TEST_F(SlotContentTest, fillingPreparesAnItemToLastOnePassOfItsSource) {
  // The parameter counts in milliseconds and the item chunk in seconds, so 20 has to appear as
  // 0.02 further down.
  setGlobal(GlobalParam::DefaultLoopFadeTime, 20);
  Slot* slot = plug->getSlot(0, 0);

  // The item plays 1.0 s of a 4.0 s source, from 0.5 to 1.5. Looping it as it is would run on into
  // the rest of the source, so a section of just that stretch takes the source's place.
  MediaItem* shorter = arrangementItem(6.0, 1.0, 4.0);
  model(shorter).activeTake()->info.set("D_STARTOFFS", 0.5);
  plug->fillSlotWithSelectedItem(slot, shorter);
  PCM_source* section = GetMediaItemTake_Source(GetActiveTake(slot->getItem()));
  ASSERT_STREQ(section->GetType(), "SECTION");
  EXPECT_DOUBLE_EQ(section->GetLength(), 1.0);
  EXPECT_DOUBLE_EQ(sim::simulatorSectionSource(section)->startOffset(), 0.5);
  EXPECT_EQ(lineValue(chunk(slot->getItem()), "OVERLAP"), "0.02");
  // The section already begins at 0.5. If the take kept its offset as well, the lead of 0.5 s
  // would be skipped twice.
  EXPECT_EQ(startOffset(slot->getItem()), 0.0);

  // At 6.0 s the item is longer than its 4.0 s source, so no section of the source can hold it. It
  // is glued into a new item, and the old pointer is dead afterwards.
  MediaItem* longer = arrangementItem(10.0, 6.0, 4.0);
  plug->fillSlotWithSelectedItem(slot, longer);
  EXPECT_FALSE(live(longer));
  ASSERT_NE(slot->getItem(), nullptr);
  EXPECT_EQ(slot->getTakeName(), "Clip");
  EXPECT_TRUE(messageBoxCaptions().empty());

  // With the setting off, the same kind of short item as above goes in unchanged and keeps its
  // plain wave source.
  plug->setGlueBeforeFillEnabled(false);
  MediaItem* asItIs = arrangementItem(20.0, 1.0, 4.0);
  plug->fillSlotWithSelectedItem(slot, asItIs);
  EXPECT_EQ(slot->getItem(), asItIs);
  EXPECT_STREQ(GetMediaItemTake_Source(GetActiveTake(asItIs))->GetType(), "WAVE");
}

TEST_F(SlotContentTest, onlyFillingWithTheSelectedItemAsksAboutAnAnacrusis) {
  // One pass long, beat timebase, a lead-in of one beat (0.5 s) before the loop.
  const auto leadInItem = [&] {
    MediaItem* item = arrangementItem(6.0, 2.0, 2.0);
    // The source lasts 2.0 s, so an offset of 1.5 leaves 0.5 s until it wraps to its beginning:
    // one beat of lead-in.
    model(item).activeTake()->info.set("D_STARTOFFS", 1.5);
    setTimebase(item, 1);
    return item;
  };
  MediaItem* kept = leadInItem();
  // Yes means that the offset is a lead-in, so the item must stay as it is; gluing would turn the
  // offset into the start of the loop.
  Win32ScriptMessageBox(IDYES);
  plug->fillSlotWithSelectedItem(plug->getSlot(0, 0), kept);
  EXPECT_EQ(plug->getSlot(0, 0)->getItem(), kept);

  MediaItem* glued = leadInItem();
  Win32ScriptMessageBox(IDNO);
  plug->fillSlotWithSelectedItem(plug->getSlot(1, 0), glued);
  // After No the item is glued, which replaces it, so the slot no longer holds the pointer that
  // was passed in.
  EXPECT_FALSE(live(glued));
  EXPECT_EQ(messageBoxCaptions(), (std::vector<std::string>{"Anacrusis?", "Anacrusis?"}));

  plug->fillSlotWithCopyOfSelectedItem(plug->getSlot(2, 0), leadInItem());
  plug->fillSlotWithFile(plug->getSlot(3, 0), track, waveFile(2.0), true);
  // The count is still two, so neither the copy nor the file fill asked. The copy keeps its offset
  // of 1.5 without a question.
  EXPECT_EQ(messageBoxCaptions().size(), 2u);
  EXPECT_EQ(plug->getSlot(2, 0)->getStartOffset(), 1.5);
}

TEST_F(SlotContentTest, anItemOfAnotherSlotIsFilledInAsADuplicateAfterOk) {
  MediaItem* item = addAudioItem(2.0);
  Slot* holder = fill(0, 0, item);
  Slot* target = plug->getSlot(1, 0);
  newUndoPoints();

  // Two slots must not share one item, so the command asks first. Cancel leaves the target empty
  // and makes no undo point.
  Win32ScriptMessageBox(IDCANCEL);
  plug->fillSlotWithSelectedItem(target, item);
  EXPECT_FALSE(target->isFilled());
  EXPECT_TRUE(newUndoPoints().empty());

  Win32ScriptMessageBox(IDOK);
  plug->fillSlotWithSelectedItem(target, item);
  EXPECT_EQ(holder->getItem(), item);
  ASSERT_TRUE(target->isFilled());
  EXPECT_NE(target->getItem(), item);
  // The duplicate is booked under the name of the copy command, although the other fill command
  // was called.
  EXPECT_EQ(newUndoPoints(), std::vector<std::string>{"Gridlark - Fill slot with copy of selected item"});
  EXPECT_EQ(messageBoxCaptions(), (std::vector<std::string>{"Item already in use", "Item already in use"}));

  // The slot that holds the item is simply filled again.
  plug->fillSlotWithSelectedItem(holder, item);
  EXPECT_EQ(holder->getItem(), item);
  EXPECT_EQ(messageBoxCaptions().size(), 2u);
}

// A press of a fill parameter reaches the plug-in inside its lock; the
// question it asks waits until the lock is free, so that the audio thread,
// which waits for the lock, runs on while the user looks at the box.
TEST_F(SlotContentTest, aParameterPressAsksOutsideThePluginLock) {
  MediaItem* item = addAudioItem(2.0);
  fill(0, 0, item);
  // The parameter carries no item, so the command takes the selected one. That item sits in slot
  // (0, 0), which is what brings up the question.
  select(item);
  // Keeps the scripted box open for a while, so that a lock held during the question would show up
  // in the checks at the end.
  Win32ScriptModalWait(0.1);
  Win32ScriptMessageBox(IDOK);
  const int press = plug->getSlotParamBaseAt(1, 0) + SlotParam::FillWithSelectedItem;
  // A press is the value going to 1.0 and back to 0.0. No main thread run follows, so the fill
  // must be done when these calls return.
  plug->SetParameterFromGUI(press, 1.0);
  plug->SetParameterFromGUI(press, 0.0);
  // No scripted answer is left, which proves that the box was really shown. Without this the test
  // could pass with no question asked.
  EXPECT_EQ(Win32PendingScriptCount(), 0);
  EXPECT_TRUE(plug->getSlot(1, 0)->isFilled());
  EXPECT_EQ(reaper.checks().failures(), std::vector<std::string>{});
}

TEST_F(SlotContentTest, selectedItemsFillTheNextEmptySlotsDownTheColumns) {
  // An occupied slot on the way, which the fill has to step over without replacing its item.
  fill(1, 3, addAudioItem(2.0));
  std::vector<MediaItem*> items;
  // Clears whatever the setup left selected, so that exactly the four items below take part.
  SelectAllMediaItems(project, false);
  for (int i = 0; i < 4; ++i) {
    items.push_back(arrangementItem(10.0 + 4 * i, 2.0, 2.0));
    SetMediaItemSelected(items.back(), true);
  }
  // Starting at row 6 of column 2, two items fit before the column ends after row 7. The third
  // goes to the top of column 3, and the fourth skips the occupied row 1 and lands in row 2.
  plug->fillSlotsWithSelectedItems(plug->getSlot(6, 2), false);
  EXPECT_EQ(plug->getSlot(6, 2)->getItem(), items[0]);
  EXPECT_EQ(plug->getSlot(7, 2)->getItem(), items[1]);
  EXPECT_EQ(plug->getSlot(0, 3)->getItem(), items[2]);
  EXPECT_EQ(plug->getSlot(2, 3)->getItem(), items[3]);
}

TEST_F(SlotContentTest, clearingAndDeleting) {
  MediaItem* item = addAudioItem(2.0);
  Slot* slot = fill(0, 0, item);
  slot->setRecordingSession(RecordingSession{});
  // While a recording session is set the item survives, yet the call still returns true. The
  // result therefore does not tell whether the item was deleted.
  EXPECT_TRUE(plug->clearSlotAndDeleteItem(slot));
  EXPECT_TRUE(live(item));
  slot->clearRecordingSession();

  EXPECT_TRUE(plug->clearSlotAndDeleteItem(slot));
  EXPECT_FALSE(live(item));
  EXPECT_EQ(slot->getItem(), nullptr);

  MediaItem* kept = addAudioItem(2.0);
  Slot* other = fill(1, 0, kept);
  plug->clearSlotAndKeepItem(other);
  EXPECT_EQ(other->getItem(), nullptr);
  EXPECT_TRUE(live(kept));
}

TEST_F(SlotContentTest, copyingAnEmptySlotEmptiesTheTargetAndKeepsItsItemInTheProject) {
  Slot* from = plug->getSlot(0, 0);
  // Changes a setting of the empty slot, to show that copying carries over the settings even when
  // there is no item to copy.
  plug->setSlotPlayStartTimeParameter(from, Start::Immediately);
  MediaItem* old = addAudioItem(2.0);
  Slot* to = fill(0, 1, old);
  plug->copySlot(from, to, false);
  EXPECT_EQ(to->getItem(), nullptr);
  EXPECT_TRUE(live(old));
  EXPECT_EQ(to->getPlayStartTime(), Start::Immediately);
}

TEST_F(SlotContentTest, copiesStayOnTheSourceTrackUnlessItemsMoveBetweenTracks) {
  MediaItem* item = addAudioItem(2.0);
  fill(0, 0, item);
  // The target column starts on another track. Since items may not move between tracks here, the
  // column has to take over the source's track instead.
  plug->getGroup(1)->setTrack(otherTrack());

  plug->copyGroup(plug->getGroup(0), plug->getGroup(1), false);
  EXPECT_EQ(plug->getGroup(1)->getTrack(), track);
  MediaItem* copied = plug->getSlot(0, 1)->getItem();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, item);
  EXPECT_EQ(GetMediaItem_Track(copied), track);
  EXPECT_TRUE(muted(copied));
  EXPECT_DOUBLE_EQ(length(copied), 2.0);  // parked by the fill

  plug->getGroup(2)->setTrack(otherTrack());
  // With this on, the copied item goes to the target column's track and no longer stays on the
  // source's.
  setGlobal(GlobalParam::MoveItemsBetweenTracks, 1);
  plug->copySlot(plug->getSlot(0, 0), plug->getSlot(0, 2), false);
  EXPECT_EQ(GetMediaItem_Track(plug->getSlot(0, 2)->getItem()), otherTrack());
}

TEST_F(SlotContentTest, convertingRetriggersOnlyAClipThatPlaysOrIsAboutTo) {
  MediaItem* stopped = addAudioItem(2.0, false);
  Slot* stoppedSlot = fill(0, 0, stopped);
  plug->convertClipToLoop(stoppedSlot);
  EXPECT_EQ(model(stopped).info.get("B_LOOPSRC"), 1.0);
  // Looping alone is not enough: the converted item must also follow the tempo, or its passes
  // would drift from the measures.
  EXPECT_TRUE(hasBeatTimebase(stopped));
  EXPECT_EQ(stoppedSlot->computeState(), SlotState::STOPPED);
  EXPECT_TRUE(isParked(stopped));

  Slot* playing = fill(1, 0, addAudioItem(2.0));
  play();
  runTo(0.2);
  plug->triggerSlot(playing, false);
  runTo(2.6);
  ASSERT_EQ(playing->computeState(), SlotState::PLAYING);
  // The conversion swaps the slot's item, so the old pointer is kept to find it among the items
  // waiting for deletion.
  MediaItem* played = playing->getItem();
  plug->convertClipToOneShot(playing);
  runMainThread();
  // Retriggered: a fresh one-shot item goes on at the next measure.
  EXPECT_EQ(plug->getItemsToDelete().count(played), 1u);
  ASSERT_NE(playing->getItem(), played);
  EXPECT_EQ(model(playing->getItem()).info.get("B_LOOPSRC"), 0.0);
}

// Replacing or emptying a slot's content never leaves the item it played
// sounding in the arrangement with nobody to stop it.
TEST_F(SlotContentTest, noItemGoesOnPlayingOutsideTheGrid) {
  Slot* a = fill(0, 0, addAudioItem(2.0));
  Slot* b = fill(0, 1, addAudioItem(2.0));
  Slot* c = fill(1, 1, addAudioItem(2.0));
  play();
  runTo(0.2);
  for (Slot* slot : {a, b, c}) plug->triggerSlot(slot, false);
  runTo(3.1);
  // Makes sure that nothing sounds outside the slots beforehand, so that a later count above zero
  // comes from the commands.
  ASSERT_EQ(unmutedItemsOutsideSlots(), 0);
  const int before = itemCount();

  // Copying a slot onto itself must do nothing. Emptying the target first would destroy the source
  // and stop the clip.
  plug->copySlot(a, a, false);
  EXPECT_EQ(a->computeState(), SlotState::PLAYING);
  EXPECT_EQ(itemCount(), before);

  plug->buildSceneFromPlayingClips(plug->getScene(0));
  // Crosses the measure start at 4.0, which gives a quantised stop time to take effect before the
  // count.
  runTo(5.1);
  EXPECT_EQ(unmutedItemsOutsideSlots(), 0);

  // Two ways to empty a playing slot: copying an empty slot over it, and clearing it. Both items
  // stay in the project, so both have to be silenced.
  plug->copySlot(plug->getSlot(5, 5), b, false);
  plug->clearSlotAndKeepItem(a);
  runTo(7.1);
  EXPECT_EQ(unmutedItemsOutsideSlots(), 0);
}

TEST_F(SlotContentTest, editingOpensTheItemWhereItLies) {
  MediaItem* audio = addAudioItem(2.0);
  Slot* slot = fill(0, 0, audio);
  ::gridlark::setItemLength(audio, 1.0);
  reaper.actions().clearLog();
  plug->editSlotItem(slot);
  EXPECT_FALSE(muted(audio));
  // The item was shortened to 1.0 above, so a length of 2.0 shows that editing restores the full
  // item and doesn't merely unmute it.
  EXPECT_DOUBLE_EQ(length(audio), 2.0);
  EXPECT_TRUE(slot->isEditing());
  EXPECT_EQ(GetSelectedMediaItem(project, 0), audio);
  std::vector<int> commands;
  for (const sim::ActionRecord& record : reaper.actions().log()) commands.push_back(record.command);
  EXPECT_EQ(commands, (std::vector<int>{40295, 41622}));

  reaper.actions().clearLog();
  Slot* midi = fill(1, 0, addMidiItem(2.0));
  plug->editSlotItem(midi);
  ASSERT_FALSE(reaper.actions().log().empty());
  // For MIDI only the last command counts; the test leaves open what runs before it.
  EXPECT_EQ(reaper.actions().log().back().command, 40153);
}

}  // namespace
}  // namespace gridlark::test
