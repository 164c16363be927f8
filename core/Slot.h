// One cell of the grid at (row, column): at most one REAPER media item on the
// track of its column's group, the per-slot launch settings, the bookkeeping
// that launching keeps in it, and its recording session.
//
// The item is read only through getItem, which validates it: an item REAPER
// no longer knows is found again by its GUID (REAPER made it anew), and
// empties the slot when it is gone. Only the main thread searches the
// project: elsewhere (the audio thread) the slot waits for it to.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "core/ItemPlacement.h"
#include "core/LoopedTakeEnvelopes.h"
#include "core/MidiTogglable.h"
#include "core/Prefetch.h"
#include "core/SlotState.h"
#include "platform/reaper/ReaperTypes.h"

namespace gridlark {

class Group;
class RecordingSession;

class Slot final : public MidiTogglable {
 public:
  Slot(Gridlark& owner, int row, int column);
  ~Slot();

  int getType() const override { return kSlot; }
  MidiKey getMidiKey() const override;
  // The active take's name; empty without item or take, and while recording.
  std::string getName() override;

  // --- identity
  int getRow() const { return row; }
  int getColumn() const { return column; }
  void setRow(int newRow) { row = newRow; }
  void setColumn(int newColumn) { column = newColumn; }
  // Row-major slot number.
  int getIndex() const;
  Group* getGroup() const;

  // --- item, take and names
  MediaItem* getItem();
  // Whether the item vanished off the main thread and waits for the main
  // thread to find it again (or to empty the slot); getItem finds it there.
  bool isWaitingForItem() const { return waitingForItem.load(std::memory_order_acquire); }
  // Whether the slot holds an item, without asking REAPER that it still exists.
  bool holdsItem() const { return item != nullptr; }
  // The item as stored, not validated: null when there is none.
  MediaItem* getStoredItem() const { return item; }
  // The GUID of the item's active take when it was stored, so that the
  // item can be found again when REAPER makes it anew (undo); null GUID
  // without item.
  const GUID& getStoredItemTakeGuid() const { return storedItemTake; }
  // Stores the item (or none) and forgets a remembered take GUID.
  void setItem(MediaItem* newItem);
  const GUID& getTakeGuid() const { return takeGuid; }
  void setTakeGuid(const GUID& guid) { takeGuid = guid; }
  MediaItem_Take* getTake();
  PCM_source* getSource();
  MediaTrack* getTrack();
  std::string getTrackName();
  std::string getTakeName();
  void setName(std::string name);
  // Project seconds; -1 without item.
  double getItemPosition();
  double getItemLength();
  // Source seconds; -1 without item or take.
  double getStartOffset();
  // Scrolls the arrangement to the item, keeping the edit cursor.
  void scrollToItem();
  void showTrackFx();

  // --- settings, written by the parameter dispatch only
  int getPlayStartTime() const { return playStartTime; }
  void setPlayStartTime(int choice) { playStartTime = choice; }
  int getPlayStopTime() const { return playStopTime; }
  void setPlayStopTime(int choice) { playStopTime = choice; }
  int getOffsetMode() const { return offsetMode; }
  void setOffsetMode(int choice) { offsetMode = choice; }

  // --- tests
  bool isFilled();
  bool isRecording() const { return recordingSession != nullptr; }
  bool isRecordingStarted() const;
  bool isItemLooped();
  bool hasBeatTimebase();
  // Muted at project position 0.
  bool isItemParked();
  bool isItemAtRest();
  bool isStopPending() const { return stopTime > -1.0; }
  bool isPlayingOrScheduled();
  SlotState computeState();
  SlotState computeStateIgnoringTransport();
  // The state with the play position at `position`: a start made together
  // with a seek is judged where the seek goes, before REAPER reports it.
  SlotState computeStateWithPlayAt(double position);

  // --- launch bookkeeping
  bool isOn() const { return on; }
  void setOn(bool value) { on = value; }
  bool isUnparked() const { return unparked; }
  void setUnparked(bool value) { unparked = value; }
  bool getWasOn() const { return wasOn; }
  void setWasOn(bool value) { wasOn = value; }
  bool isEditing() const { return editing; }
  void setEditing(bool value) { editing = value; }
  // -1: no stop scheduled; 0: stop pending (a one-shot runs to its end);
  // otherwise the project time at which the item is cut.
  double getStopTime() const { return stopTime; }
  void setStopTime(double time) { stopTime = time; }
  void setStopPending(bool pending) { stopTime = pending ? 0.0 : -1.0; }
  double getStopOvershoot() const { return stopOvershoot; }
  void setStopOvershoot(double seconds) { stopOvershoot = seconds; }
  double getInitialOffset() const { return initialOffset; }
  // The offset the take started from: the one kept when it moved, else the
  // take's own (`takeOffset`).
  double initialOffsetOr(double takeOffset) const { return initialOffset != -1.0 ? initialOffset : takeOffset; }
  void setInitialOffset(double offset) { initialOffset = offset; }
  void setNextStartOffset(double offset);
  double getNextStartOffset(double shift);
  double getRawNextStartOffset() const { return nextStartOffset; }

  // --- start offset and anacrusis (source seconds unless said)
  double shiftedInitialOffset(double shift);
  void setStartOffset(double offset);
  void resetStartOffset(double shift);
  void applyNextStartOffset(double shift);
  void resetPlayState();
  // Beats.
  double getAnacrusisLength();
  int getAnacrusisBeats();
  bool isInAnacrusis(MediaItem* item, double time, double itemStart);
  // Project seconds; -1 without item.
  double getAnacrusisEndPosition();
  void setAnacrusis(int beats);
  void clearAnacrusis() { setAnacrusis(0); }
  // Source seconds; -1 without item, take or source.
  double getSourcePositionAt(double projectTime);

  // --- take envelopes copied over further loop cycles
  void loopTakeEnvelopes();
  // The same for an item just given this length.
  void loopTakeEnvelopes(double itemLength);
  void unloopTakeEnvelopes();
  // Main thread: room for looping every envelope of the take from the audio thread.
  void reserveTakeEnvelopeRoom();
  const LoopedTakeEnvelopes& getLoopedTakeEnvelopes() const { return loopedTakeEnvelopes; }

  // --- where the clip engine last put the item
  // Read from the stored item after the engine moved, lengthened or cut it.
  void notePlacement() { placementKnown = ItemPlacement::read(item, placement); }
  // False while the engine has not placed the item it holds now.
  bool getPlacement(ItemPlacement& out) const {
    if (placementKnown) out = placement;
    return placementKnown;
  }

  // --- recording session
  RecordingSession* getRecordingSession() const { return recordingSession.get(); }
  void setRecordingSession(const RecordingSession& session);
  void clearRecordingSession();

  // --- copy and swap
  void copySettingsTo(Slot& target);
  void swapWith(Slot& other);
  // What launching and recording keep in a slot (play state, recording
  // session, looped envelopes) moves here from a slot that leaves the grid;
  // the slot holds `playedItem` (the old slot's item, or the item REAPER
  // made anew for its take). The old slot is left at rest and empty.
  void takePlayStateFrom(Slot& old, MediaItem* playedItem);

  // --- drawing
  void redrawControl() const;
  // A redraw asked for from another thread, done by the main thread. The
  // mark is ordered by the queued-flag exchange that follows it (see
  // Gridlark::queueRequestedRedraws), so that a column's marks share one.
  void requestRedraw() { redrawRequested.store(true, std::memory_order_relaxed); }
  bool takeRedrawRequest() { return redrawRequested.exchange(false); }

  // Asks the cache for what untriggering an idle slot reads, and not for the
  // rest of the slot: a press stops a whole column of them.
  void prefetchIdleUntriggerFields() const {
    prefetchLineOf(&item);
    prefetchLineOf(&on);
    prefetchLineOf(&recordingSession);
  }

 private:
  // What belongs to the clip the slot holds rather than to its place: a swap
  // exchanges these, a slot taking over from one that leaves the grid
  // receives them. `takeGuid` and `nextStartOffset` stay with the place.
  template <class Each>
  static void forEachClipField(Slot& a, Slot& b, Each each) {
    each(a.item, b.item);
    each(a.storedItemTake, b.storedItemTake);
    each(a.itemCheckedInStep, b.itemCheckedInStep);
    each(a.recordingSession, b.recordingSession);
    each(a.stopTime, b.stopTime);
    each(a.stopOvershoot, b.stopOvershoot);
    each(a.wasOn, b.wasOn);
    each(a.editing, b.editing);
    each(a.unparked, b.unparked);
    each(a.on, b.on);
    each(a.initialOffset, b.initialOffset);
    each(a.loopedTakeEnvelopes, b.loopedTakeEnvelopes);
    each(a.placement, b.placement);
    each(a.placementKnown, b.placementKnown);
  }
  // The settings that only the slot's parameters write, each with the call
  // that sets it through them: copies and swaps go through that call.
  struct ParameterSetting {
    int Slot::*field;
    void (Gridlark::*set)(Slot*, int);
  };
  static const ParameterSetting kParameterSettings[3];

  // The item that plays the stored take now, null when there is none.
  MediaItem* itemOfStoredTake() const;
  // Main thread: the vanished item's take found again, or the slot emptied.
  MediaItem* findVanishedItem();
  // Off the main thread: no search there, the main thread is asked to.
  void waitForVanishedItem();
  void exchangeWaitingForItem(Slot& other);
  double getPlayPosition() const;
  bool isTransportMoving() const;
  SlotState computeStateAt(double position);

  // What launching and stopping read comes first, close together: a press
  // on an exclusive column goes through every slot of the column.
  int row;
  int column;
  MediaItem* item = nullptr;
  // The beat step (ItemCheckStep) in which REAPER last validated the item.
  std::uint64_t itemCheckedInStep = 0;
  int playStartTime = 0;
  int playStopTime = 0;
  int offsetMode = 0;
  bool on = false;
  bool wasOn = false;
  bool unparked = false;
  bool editing = false;
  std::atomic<bool> redrawRequested{false};
  // Set off the main thread, under the plug-in lock; read and cleared by the
  // main thread.
  std::atomic<bool> waitingForItem{false};
  std::unique_ptr<RecordingSession> recordingSession;
  double stopTime = -1.0;
  double stopOvershoot = 0.0;
  double nextStartOffset = -1.0;
  double initialOffset = -1.0;
  LoopedTakeEnvelopes loopedTakeEnvelopes;
  GUID takeGuid{};
  GUID storedItemTake{};
  ItemPlacement placement;
  bool placementKnown = false;
};

}  // namespace gridlark
