/*
 * Keeps the clip of one grid cell: the REAPER item it plays, the offsets and times around its
 * playing, and the session while it records. Methods that touch the item go through getItem, which
 * checks the handle and, when REAPER has remade the item, finds it again by the stored GUID of its
 * take; off the main thread that search is only requested. The play state is not stored but worked
 * out from a position, the item's place and fields such as on and stopTime. Playing may move the
 * take's start offset, and initialOffset then keeps the one to return to.
 */
#include "core/Slot.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/Anacrusis.h"
#include "core/CellView.h"
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Guids.h"
#include "core/ItemAttributes.h"
#include "core/ItemCheckStep.h"
#include "core/ReaperSources.h"
#include "core/RecordingSession.h"
#include "core/TrackHelpers.h"
#include "kit/PluginLock.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

// REAPER's action that scrolls the selected tracks into view.
constexpr int kScrollSelectedTracksIntoView = 40913;

double takeStartOffset(MediaItem_Take* take) { return GetMediaItemTakeInfo_Value(take, "D_STARTOFFS"); }

// An offset moved by `shift` within the take's source.
double shiftedWithinSource(MediaItem_Take* take, double base, double shift) {
  // Without a shift the offset comes back exactly as it was, not wrapped, so that later
  // comparisons for equality with the take's offset still hold.
  if (shift == 0.0) return base;
  return wrapIntoLength(base + shift, getTakeSourceLength(take, false));
}

// Gives the take its new start offset; the first move away from the take's
// own offset (`current`) keeps that one as the initial offset.
void storeStartOffset(MediaItem_Take* take, double current, double offset, double& initialOffset) {
  // The value -1 means that the take still has its own offset. With 0.5 as that offset, storing
  // 1.5 sets initialOffset to 0.5; storing 0.5 again matches it here and sets it back to -1.
  if (initialOffset != -1.0 && offset == initialOffset) {
    // Back to the take's own offset, exactly as it was.
    initialOffset = -1.0;
  } else {
    const double length = getTakeSourceLength(take, false);
    // A source without length leaves the offset unwrapped. The wrap comes before the comparison
    // with current, so an offset that wraps back onto the current one does not count as a move.
    if (length > 0.0) offset = wrapIntoLength(offset, length);
    if (initialOffset == -1.0 && offset != current) initialOffset = current;
  }
  SetMediaItemTakeInfo_Value(take, "D_STARTOFFS", offset);
}

}  // namespace

Slot::Slot(Gridlark& owner, int row, int column) : MidiTogglable(owner), row(row), column(column) {}

Slot::~Slot() = default;

MidiKey Slot::getMidiKey() const {
  if (!getOwner().areTriggersFixed()) return getLearnedMidiKey();
  return getOwner().getFixedSlotMidiKey(row, column);
}

// Counts row by row: with 8 groups, row 2 and column 1 give 17.
int Slot::getIndex() const { return row * getOwner().getGroupCount() + column; }

Group* Slot::getGroup() const { return getOwner().getGroup(column); }

// ------------------------------------------------------------ item and take

MediaItem* Slot::getItem() {
  if (!item) return nullptr;
  // The thread decides what a vanished item leads to: the main thread searches for it at once,
  // while another thread gets null and leaves a request.
  const bool onMainThread = GetCurrentThreadId() == Gridlark::getMainThreadId();
  if (isWaitingForItem()) return onMainThread ? findVanishedItem() : nullptr;
  ReaProject* project = getOwner().getProject();
  const ItemCheckStep* step = getOwner().getItemCheckStep();
  // An item already checked in the running step is returned without asking REAPER again. Code that
  // sets a new handle puts 0 in itemCheckedInStep to forget the check of the old one.
  if (step && itemCheckedInStep == step->number()) return item;
  const bool projectIsCurrent = step ? step->projectIsCurrent() : EnumProjects(-1, nullptr, 0) == project;
  if (projectIsCurrent) {
    if (!ValidatePtr(item, "MediaItem*")) {
      if (onMainThread) return findVanishedItem();
      waitForVanishedItem();
      return nullptr;
    }
  } else if (!ValidatePtr(project, "ReaProject*")) {
    // REAPER validates items only in the current project; the slot keeps it.
    return nullptr;
  }
  // Reached only when the checks above let the item through, so a failed check is not remembered
  // and the next call makes it again.
  if (step) itemCheckedInStep = step->number();
  return item;
}

// REAPER's undo and a chunk set make items anew from their state: the take's
// GUID finds the same clip under its new handle.
MediaItem* Slot::findVanishedItem() {
  Gridlark& owner = getOwner();
  MediaItem* again = itemOfStoredTake();
  {
    // The audio thread reads the item and plays the clip meanwhile. Without
    // an item found, the vanished one is dropped before the slot is cleared,
    // so that nothing the clearing does can meet it again.
    PluginLockGuard guard(owner.GetLock());
    // Handle, check and waiting flag change together under the plug-in lock, and playing resumes
    // before it is released.
    item = again;
    itemCheckedInStep = 0;
    waitingForItem.store(false, std::memory_order_release);
    if (again) owner.resumeWithItemFoundAgain(this);
  }
  // Runs after the lock is released and with item already null, so a getItem call made while
  // clearing returns at its first line instead of starting this search again.
  if (!again) owner.clearSlot(this);
  return again;
}

// The slot keeps its item, unused, and stays in the engine's lists; the
// clip resumes when the main thread has found the item.
void Slot::waitForVanishedItem() {
  // The exchange returns the flag as it was, so among repeated calls only the first asks the main
  // thread. Until the flag falls, getItem answers null off the main thread.
  if (waitingForItem.exchange(true, std::memory_order_acq_rel)) return;
  getOwner().askMainThreadToFindVanishedItems();
}

void Slot::exchangeWaitingForItem(Slot& other) {
  // An atomic cannot go through std::swap, so swapWith exchanges this flag apart from the other
  // clip fields.
  const bool mine = waitingForItem.load(std::memory_order_relaxed);
  waitingForItem.store(other.waitingForItem.load(std::memory_order_relaxed), std::memory_order_relaxed);
  other.waitingForItem.store(mine, std::memory_order_relaxed);
}

MediaItem* Slot::itemOfStoredTake() const {
  return isNullGuid(&storedItemTake) ? nullptr : getOwner().itemOfSavedTake(storedItemTake);
}

// Binds the slot to an item and notes the GUID of its active take, by which findVanishedItem can
// later recognise the clip. A null item, or one without a take, leaves the null GUID; should such
// an item vanish, the search finds nothing and the slot is cleared.
void Slot::setItem(MediaItem* newItem) {
  item = newItem;
  itemCheckedInStep = 0;
  waitingForItem.store(false, std::memory_order_release);
  placementKnown = false;
  takeGuid = GUID{};
  storedItemTake = GUID{};
  MediaItem_Take* take = newItem ? GetActiveTake(newItem) : nullptr;
  // A null new value makes this REAPER call read the GUID instead of setting it.
  if (const auto* guid = take ? static_cast<const GUID*>(GetSetMediaItemTakeInfo(take, "GUID", nullptr)) : nullptr) {
    storedItemTake = *guid;
  }
}

MediaItem_Take* Slot::getTake() {
  MediaItem* valid = getItem();
  return valid ? GetActiveTake(valid) : nullptr;
}

PCM_source* Slot::getSource() {
  MediaItem_Take* take = getTake();
  return take ? GetMediaItemTake_Source(take) : nullptr;
}

MediaTrack* Slot::getTrack() {
  MediaItem* valid = getItem();
  return valid ? GetMediaItem_Track(valid) : nullptr;
}

std::string Slot::getTrackName() {
  MediaTrack* track = getTrack();
  return track ? getTrackDisplayName(track) : std::string();
}

std::string Slot::getTakeName() {
  MediaItem_Take* take = getTake();
  if (!take) return {};
  const char* name = static_cast<const char*>(GetSetMediaItemTakeInfo(take, "P_NAME", nullptr));
  return name ? name : "";
}

std::string Slot::getName() {
  // While it records, the slot reports an empty name even if the take has one.
  if (isRecording()) return {};
  return getTakeName();
}

void Slot::setName(std::string name) {
  // The name is a copy owned by this method, since the call wants a writable buffer.
  if (MediaItem_Take* take = getTake()) GetSetMediaItemTakeInfo(take, "P_NAME", name.data());
}

double Slot::getItemPosition() {
  MediaItem* valid = getItem();
  return valid ? gridlark::getItemPosition(valid) : -1.0;
}

double Slot::getItemLength() {
  MediaItem* valid = getItem();
  return valid ? gridlark::getItemLength(valid) : -1.0;
}

double Slot::getStartOffset() {
  MediaItem_Take* take = getTake();
  return take ? takeStartOffset(take) : -1.0;
}

void Slot::scrollToItem() {
  const double position = getItemPosition();
  if (position == -1.0) return;
  ReaProject* project = getOwner().getProject();
  // Needs its matching -1 call at the end, or REAPER's display stays frozen; the early return
  // therefore stands before it.
  PreventUIRefresh(1);
  const double cursor = GetCursorPositionEx(project);
  // Moves the edit cursor to the item with the view following, then puts it back without the view.
  // Neither call seeks, so playback goes on where it is.
  SetEditCurPos2(project, position, true, false);
  SetEditCurPos2(project, cursor, false, false);
  if (MediaTrack* track = getTrack()) {
    SetOnlyTrackSelected(track);
    Main_OnCommandEx(kScrollSelectedTracksIntoView, 0, project);
  }
  PreventUIRefresh(-1);
}

void Slot::showTrackFx() {
  if (MediaTrack* track = getTrack()) showTrackFxChain(track);
}

// -------------------------------------------------------------------- tests

bool Slot::isFilled() { return getItem() != nullptr && !isRecording(); }

bool Slot::isRecordingStarted() const { return recordingSession && recordingSession->hasStarted(); }

bool Slot::isItemLooped() {
  MediaItem* valid = getItem();
  return valid && GetMediaItemInfo_Value(valid, "B_LOOPSRC") != 0.0;
}

bool Slot::hasBeatTimebase() {
  MediaItem* valid = getItem();
  return valid && gridlark::hasBeatTimebase(valid);
}

bool Slot::isItemParked() {
  MediaItem* valid = getItem();
  // Parked means muted and at project position 0; an item that is only muted, or only at 0, does
  // not count.
  return valid && GetMediaItemInfo_Value(valid, "B_MUTE") == 1.0 && GetMediaItemInfo_Value(valid, "D_POSITION") == 0.0;
}

bool Slot::isItemAtRest() {
  if (!getItem() || isRecording()) return true;
  // An unparked item counts as at rest unless it is being edited; with editing on, its mute and
  // position decide.
  if (unparked && !editing) return true;
  return isItemParked();
}

bool Slot::isPlayingOrScheduled() {
  const SlotState state = computeState();
  return state == SlotState::ALMOST_PLAYING || state == SlotState::PLAYING_ANACRUSIS || state == SlotState::PLAYING;
}

double Slot::getPlayPosition() const { return GetPlayPosition2Ex(getOwner().getProject()); }

bool Slot::isTransportMoving() const {
  if (getOwner().isHostTransportRunning()) return true;
  const int playState = GetPlayStateEx(getOwner().getProject());
  // Bit 1 is playing and bit 2 is paused, so a paused project still counts as moving and
  // computeState does not report STOPPED for it.
  return (playState & 1) != 0 || (playState & 2) != 0;
}

SlotState Slot::computeState() {
  if (!isTransportMoving()) return SlotState::STOPPED;
  return computeStateIgnoringTransport();
}

SlotState Slot::computeStateIgnoringTransport() { return computeStateAt(getPlayPosition()); }

SlotState Slot::computeStateWithPlayAt(double position) {
  if (!isTransportMoving()) return SlotState::STOPPED;
  return computeStateAt(position);
}

SlotState Slot::computeStateAt(double p) {
  // Asked before any field is read, because on the main thread this call can find the item gone
  // and clear the slot.
  MediaItem* valid = getItem();
  // A started recording is judged by its session's times alone, before the tests for an item and
  // for on, so it has a state even without an item.
  if (isRecordingStarted()) {
    if (p < recordingSession->getStartPosition()) return SlotState::ALMOST_PLAYING;
    return recordingSession->isStopScheduled() ? SlotState::ALMOST_STOPPING : SlotState::PLAYING;
  }
  if (!valid || !on) return SlotState::STOPPED;
  const double position = gridlark::getItemPosition(valid);
  if (p < position) return SlotState::ALMOST_PLAYING;
  // The overshoot is taken off the item's length: an item at 10 with length 4 and overshoot 0.5
  // ends at 13.5.
  const double end = position + gridlark::getItemLength(valid) - stopOvershoot;
  // Past the end, a stop time still ahead keeps the clip from counting as stopped: with the end at
  // 13.5 and stopTime 14, 13.6 gives ENDED_BEFORE_STOP. With stopTime at -1 it gives STOPPED.
  if (!(p < end)) return p < stopTime ? SlotState::ENDED_BEFORE_STOP : SlotState::STOPPED;
  if (GetMediaItemInfo_Value(valid, "B_MUTE") != 0.0) return SlotState::STOPPED;
  if (stopTime > -1.0) return SlotState::ALMOST_STOPPING;
  return isInAnacrusis(valid, p, position) ? SlotState::PLAYING_ANACRUSIS : SlotState::PLAYING;
}

// ------------------------------------------------------------ start offsets

double Slot::shiftedInitialOffset(double shift) {
  MediaItem_Take* take = getTake();
  // Without a take there is nothing to wrap within; the stored value is returned as it is, which
  // may be -1.
  if (!take) return initialOffset;
  return shiftedWithinSource(take, initialOffsetOr(takeStartOffset(take)), shift);
}

void Slot::setStartOffset(double offset) {
  if (MediaItem_Take* take = getTake()) storeStartOffset(take, takeStartOffset(take), offset, initialOffset);
}

void Slot::resetStartOffset(double shift) {
  MediaItem_Take* take = getTake();
  if (!take) return;
  // One read of the take serves both steps: nothing moves its offset between.
  const double current = takeStartOffset(take);
  // A shift of 0 leads back to the take's own offset, and storeStartOffset then also clears
  // initialOffset.
  const double offset = shiftedWithinSource(take, initialOffsetOr(current), shift);
  storeStartOffset(take, current, offset, initialOffset);
}

// An offset equal to the one already stored is kept: only when nothing is
// stored does an offset equal to the initial one leave it unset.
void Slot::setNextStartOffset(double offset) {
  if (nextStartOffset != -1.0) {
    nextStartOffset = offset;
    return;
  }
  // With 0.5 as the initial offset and nothing stored, 0.5 leaves -1 here. After 2.0 has been
  // stored, 0.5 is stored as a value of its own.
  nextStartOffset = offset != shiftedInitialOffset(0.0) ? offset : -1.0;
}

double Slot::getNextStartOffset(double shift) {
  // The shift counts only while nothing is stored; a stored offset is used exactly as it was
  // given.
  return nextStartOffset != -1.0 ? nextStartOffset : shiftedInitialOffset(shift);
}

void Slot::applyNextStartOffset(double shift) { setStartOffset(getNextStartOffset(shift)); }

void Slot::resetPlayState() {
  stopOvershoot = 0.0;
  stopTime = -1.0;
  nextStartOffset = -1.0;
  unparked = false;
  on = false;
  unloopTakeEnvelopes();
  // Writes the take's own offset back into the item, so a clip that was moved for playing does not
  // keep the moved start.
  resetStartOffset(0.0);
}

// ---------------------------------------------------------------- anacrusis

double Slot::getAnacrusisLength() {
  MediaItem* valid = getItem();
  return valid ? gridlark::getAnacrusisBeats(valid, shiftedInitialOffset(0.0)) : 0.0;
}

int Slot::getAnacrusisBeats() {
  MediaItem* valid = getItem();
  return valid ? getAnacrusisWholeBeats(valid, shiftedInitialOffset(0.0)) : 0;
}

// A take without lead-in (offset 0, or an empty source) is never in it.
bool Slot::isInAnacrusis(MediaItem* anItem, double time, double itemStart) {
  MediaItem_Take* take = anItem ? GetActiveTake(anItem) : nullptr;
  if (!take) return false;
  const double initial = shiftedInitialOffset(0.0);
  // A lead-in is heard only when the take starts at its initial offset. The comparison is exact,
  // so a take moved by even a little counts as having none.
  if (initial == 0.0 || takeStartOffset(take) != initial) return false;
  const double length = getItemAnacrusisLength(anItem, initial);
  // The end belongs to the lead-in: with the item at 10 and a length of 0.5, 10.5 is still in it
  // and 10.51 is not.
  return length > 0.0 && time - itemStart <= length;
}

double Slot::getAnacrusisEndPosition() {
  MediaItem* valid = getItem();
  if (!valid) return -1.0;
  const double position = gridlark::getItemPosition(valid);
  // Asked for the item's first moment, so the answer tells whether the item begins with a lead-in
  // at all, wherever the play position is.
  if (!isInAnacrusis(valid, position, position)) return position;
  return position + getItemAnacrusisLength(valid, shiftedInitialOffset(0.0));
}

void Slot::setAnacrusis(int beats) {
  // The helper changes the item and returns the value to keep as the initial offset; without an
  // item that field stays as it is.
  if (MediaItem* valid = getItem()) initialOffset = setAnacrusisBeats(valid, beats);
}

double Slot::getSourcePositionAt(double projectTime) {
  MediaItem* valid = getItem();
  MediaItem_Take* take = valid ? GetActiveTake(valid) : nullptr;
  if (!take || !GetMediaItemTake_Source(take)) return -1.0;
  return getSourcePosition(take, projectTime - gridlark::getItemPosition(valid));
}

// ---------------------------------------------------------- take envelopes

void Slot::loopTakeEnvelopes() {
  if (MediaItem* valid = getItem()) loopTakeEnvelopes(gridlark::getItemLength(valid));
}

void Slot::loopTakeEnvelopes(double itemLength) {
  // Without room made for them no envelope is looped: nothing to ask REAPER.
  if (!loopedTakeEnvelopes.hasRoom()) return;
  MediaItem* valid = getItem();
  if (MediaItem_Take* take = valid ? GetActiveTake(valid) : nullptr) loopedTakeEnvelopes.loop(take, itemLength);
}

void Slot::unloopTakeEnvelopes() {
  // When no envelope is looped, the take is not looked up either, which spares the check of the
  // item.
  if (!loopedTakeEnvelopes.none()) loopedTakeEnvelopes.unloop(getTake());
}

// Has to come before loopTakeEnvelopes, which does nothing while no room is made.
void Slot::reserveTakeEnvelopeRoom() { loopedTakeEnvelopes.reserveFor(getTake(), getOwner().GetLock()); }

// -------------------------------------------------------- recording session

void Slot::setRecordingSession(const RecordingSession& session) {
  // Takes a copy and destroys the session held before, so pointers to the earlier one end here.
  recordingSession = std::make_unique<RecordingSession>(session);
}

void Slot::clearRecordingSession() { recordingSession.reset(); }

// ------------------------------------------------------------ copy and swap

const Slot::ParameterSetting Slot::kParameterSettings[3] = {
    {&Slot::playStartTime, &Gridlark::setSlotPlayStartTimeParameter},
    {&Slot::playStopTime, &Gridlark::setSlotPlayStopTimeParameter},
    {&Slot::offsetMode, &Gridlark::setSlotOffsetModeParameter},
};

void Slot::copySettingsTo(Slot& target) {
  copyMidiToggleModeTo(target);
  Gridlark& owner = getOwner();
  // The settings go through the owner's setters, which are given the target slot, and are not
  // assigned as bare fields. The item and the play state are not copied.
  for (const ParameterSetting& setting : kParameterSettings) (owner.*setting.set)(&target, this->*setting.field);
  target.initialOffset = initialOffset;
}

void Slot::swapWith(Slot& other) {
  MidiTogglable::swapWith(other);
  // Swapping a slot with itself ends here, before the clip fields and the setters.
  if (&other == this) return;
  forEachClipField(*this, other, [](auto& mine, auto& theirs) {
    using std::swap;
    // The unqualified call lets a field type with its own swap use it, and falls back to std::swap
    // for the others.
    swap(mine, theirs);
  });
  exchangeWaitingForItem(other);
  Gridlark& owner = getOwner();
  for (const ParameterSetting& setting : kParameterSettings) {
    // Read first, because the next call overwrites it: with 1 here and 3 in the other, the other
    // gets 1 and this slot gets the saved 3.
    const int othersValue = other.*setting.field;
    (owner.*setting.set)(&other, this->*setting.field);
    (owner.*setting.set)(this, othersValue);
  }
}

void Slot::takePlayStateFrom(Slot& old, MediaItem* playedItem) {
  forEachClipField(*this, old, [](auto& mine, auto& theirs) {
    using std::swap;
    // Exchanges the clip fields whole; the assignments below then correct those that must not
    // simply change places.
    swap(mine, theirs);
  });
  item = playedItem;
  itemCheckedInStep = 0;
  // The item it plays is known again: a wait for it ends here.
  waitingForItem.store(false, std::memory_order_release);
  old.waitingForItem.store(false, std::memory_order_release);
  takeGuid = GUID{};
  nextStartOffset = old.nextStartOffset;
  // The old slot lets go of the item, so its getItem returns null at once and its state is STOPPED
  // unless a recording has started in it.
  old.item = nullptr;
  old.on = false;
  old.unparked = false;
}

// ------------------------------------------------------------------ drawing

void Slot::redrawControl() const {
  // A slot without a view has nothing to redraw.
  if (getModel()) getModel()->redrawTransportButton();
}

}  // namespace gridlark
