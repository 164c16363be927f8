// REAPER's item, take, source and take-envelope functions as the simulator
// answers them, with track selection and the project's play state. Each has
// REAPER's exact signature and works on the active Reaper's model; a handle
// that is not live is answered as REAPER answers null (0, null, false).
#include "sim/reaper/ItemFunctions.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/reaper/ReaperFunctions.h"
#include "sim/reaper/ApiTable.h"
#include "sim/reaper/Guids.h"
#include "sim/reaper/InfoKeyCache.h"
#include "sim/reaper/MediaSource.h"
#include "sim/reaper/Reaper.h"

namespace sim {

namespace {

// Asked anew on each call, so the functions follow whichever simulator is running and keep no
// state of their own.
Reaper& reaper() { return Reaper::running(); }

// Inline wherever used: most item and take calls are little more than these.
[[gnu::always_inline]] inline Item* itemOf(MediaItem* handle) { return reaper().item(handle); }
[[gnu::always_inline]] inline Take* takeOf(MediaItem_Take* handle) { return reaper().take(handle); }
Envelope* envelopeOf(TrackEnvelope* handle) { return reaper().envelope(handle); }

// The items of a track as the API orders them; none on the master track.
const std::vector<Item*>& trackItems(Track* track) {
  // Static because a reference is returned: both branches must give a list that outlives the call.
  static const std::vector<Item*> none;
  return track->isMaster ? none : track->itemsByPosition();
}

// The item's place among its track's items as the API orders them.
int itemNumber(Item* item) {
  // The number is a zero-based place found by search, so it changes when items move. It is -1 for
  // an item on the master track, whose list is empty here.
  const std::vector<Item*>& all = trackItems(item->track);
  auto found = std::find(all.begin(), all.end(), item);
  return found == all.end() ? -1 : static_cast<int>(found - all.begin());
}

// Finds the take by its address in its item's list, so the number follows the takes' present
// order.
int takeNumber(Take* take) {
  for (size_t i = 0; i < take->item->takes.size(); ++i) {
    if (take->item->takes[i].get() == take) return static_cast<int>(i);
  }
  return -1;
}

// Built anew on each call, in the order of the project's items, so the result never lags behind a
// change of selection.
std::vector<Item*> selectedItems(ReaProject* proj) {
  std::vector<Item*> found;
  for (Item* candidate : reaper().items(proj)) {
    if (candidate->selected()) found.push_back(candidate);
  }
  return found;
}

// Turns any index outside the list, negative ones included, into null, which the callers pass on
// as a null handle.
template <typename T>
T* at(const std::vector<T*>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : nullptr;
}

// ------------------------------------------------------------------- items

MediaItem* AddMediaItemToTrack(MediaTrack* tr) {
  if (!reaper().track(tr)) return nullptr;
  // The new item starts at 0 with no length and no source given; the caller sets its position,
  // length and takes afterwards.
  return reaper().addItem(tr, 0.0, 0.0);
}

int CountMediaItems(ReaProject* proj) { return static_cast<int>(reaper().items(proj).size()); }

MediaItem* GetMediaItem(ReaProject* proj, int itemidx) {
  Item* found = at(reaper().items(proj), itemidx);
  return found ? handleOf(found) : nullptr;
}

int CountSelectedMediaItems(ReaProject* proj) { return static_cast<int>(selectedItems(proj).size()); }

MediaItem* GetSelectedMediaItem(ReaProject* proj, int selitem) {
  // The index counts selected items only: with the first and third of three items selected, index
  // 1 gives the third. Deselecting an item moves the later ones down by one, so a loop that
  // deselects as it goes must keep asking for index 0 or run backwards.
  Item* found = at(selectedItems(proj), selitem);
  return found ? handleOf(found) : nullptr;
}

int CountTrackMediaItems(MediaTrack* handle) {
  Track* track = reaper().track(handle);
  return track ? static_cast<int>(track->items.size()) : 0;
}

MediaItem* GetTrackMediaItem(MediaTrack* handle, int itemidx) {
  Track* track = reaper().track(handle);
  // The index is a place in order of position and not of creation, so moving an item in time can
  // change which one an index gives.
  Item* found = track ? at(trackItems(track), itemidx) : nullptr;
  return found ? handleOf(found) : nullptr;
}

bool DeleteTrackMediaItem(MediaTrack* tr, MediaItem* it) {
  Item* item = itemOf(it);
  // The item must lie on the given track; a live item with another track's handle is refused and
  // stays.
  if (!item || handleOf(item->track) != tr) return false;
  reaper().deleteItem(it);
  return true;
}

bool MoveMediaItemToTrack(MediaItem* item, MediaTrack* desttr) { return reaper().moveItem(item, desttr); }

GRIDLARK_SIM_INLINE MediaTrack* GetMediaItem_Track(MediaItem* handle) {
  // Follows the item's track without a null test, here and in the functions below, since only a
  // deleted item has none and its handle no longer finds an item.
  Item* item = itemOf(handle);
  return item ? handleOf(item->track) : nullptr;
}

GRIDLARK_SIM_INLINE ReaProject* GetItemProjectContext(MediaItem* handle) {
  Item* item = itemOf(handle);
  return item ? handleOf(item->track->project) : nullptr;
}

// The names of the key table first: the item's number is not one of them.
GRIDLARK_SIM_INLINE double GetMediaItemInfo_Value(MediaItem* handle, const char* parmname) {
  Item* item = itemOf(handle);
  if (!item || !parmname) return 0.0;
  if (std::optional<InfoKey> key = InfoKeyCache::find(parmname)) return item->info.get(*key);
  // Worked out at each call and not stored among the info values, since it depends on the other
  // items of the track.
  if (std::strcmp(parmname, "IP_ITEMNUMBER") == 0) return itemNumber(item);
  // Names outside the key table are looked up by their text.
  return item->info.get(parmname);
}

// The item's own custom colour; takes keep no colour of their own here.
int GetDisplayedMediaItemColor(MediaItem* handle) {
  Item* item = itemOf(handle);
  return item ? static_cast<int>(item->info.get("I_CUSTOMCOLOR")) : 0;
}

GRIDLARK_SIM_INLINE bool SetMediaItemInfo_Value(MediaItem* handle, const char* parmname, double newvalue) {
  Item* item = itemOf(handle);
  if (!item || !parmname) return false;
  const std::optional<InfoKey> key = InfoKeyCache::find(parmname);
  // A name outside the key table is stored by its text, and the result of that call is the answer.
  if (!key) return item->info.set(parmname, newvalue);
  if (*key == infoKey("I_CURTAKE")) {
    // The index is cut to a whole number before the check. With two takes, 1.9 counts as 1 and is
    // accepted, while 2 is refused and the current take stays. An item without takes refuses every
    // index.
    const int index = static_cast<int>(newvalue);
    if (index < 0 || index >= static_cast<int>(item->takes.size())) return false;
  }
  return item->info.set(*key, newvalue);
}

void* GetSetMediaItemInfo(MediaItem* handle, const char* parmname, void* setNewValue) {
  Item* item = itemOf(handle);
  if (!item || !parmname) return nullptr;
  const std::string_view name = parmname;
  // Only read here: a new value passed for the track is ignored, as moving an item goes through
  // MoveMediaItemToTrack.
  if (name == "P_TRACK") return handleOf(item->track);
  if (name == "GUID") {
    // The GUID is copied in, and the answer points into the item itself, so it is of use only
    // while the item lives.
    if (setNewValue) item->guid = *static_cast<const GUID*>(setNewValue);
    return &item->guid;
  }
  // The number itself is carried in the pointer's bits, so the caller must convert it back and
  // never follow it.
  if (name == "IP_ITEMNUMBER") return reinterpret_cast<void*>(static_cast<intptr_t>(itemNumber(item)));
  // Set before the lookup, so that the pointer returned shows the new value.
  if (setNewValue) item->info.setFrom(name, setNewValue);
  return item->info.find(name);
}

bool SetMediaItemPosition(MediaItem* handle, double position, bool) {
  Item* item = itemOf(handle);
  // The unnamed last argument has no effect. A handle that is not live gives false, without
  // touching anything.
  return item && item->info.set("D_POSITION", position);
}

void SetMediaItemSelected(MediaItem* handle, bool selected) {
  if (Item* item = itemOf(handle)) item->setSelected(selected);
}

void SelectAllMediaItems(ReaProject* proj, bool selected) {
  for (Item* item : reaper().items(proj)) item->setSelected(selected);
}

// Does nothing, but stays in the table so that callers find it. UpdateTimeline, in contrast, is
// passed on to the simulator.
void UpdateItemInProject(MediaItem*) {}

void UpdateArrange() {}

void UpdateTimeline() { reaper().updateTimeline(); }

// ------------------------------------------------------------------- takes

int CountTakes(MediaItem* handle) {
  Item* item = itemOf(handle);
  return item ? static_cast<int>(item->takes.size()) : 0;
}

MediaItem_Take* GetMediaItemTake(MediaItem* handle, int tk) {
  Item* item = itemOf(handle);
  // The range check lies in takeAt, so an index outside the list gives null just as a dead item
  // does.
  Take* take = item ? item->takeAt(tk) : nullptr;
  return take ? handleOf(take) : nullptr;
}

GRIDLARK_SIM_INLINE MediaItem_Take* GetActiveTake(MediaItem* handle) {
  Item* item = itemOf(handle);
  Take* take = item ? item->activeTake() : nullptr;
  // Tells the registry of the take before its handle goes out. The take can be null here, for a
  // dead handle or an item without takes, so remember must accept null.
  ObjectRegistry<Take>::remember(take);
  return take ? handleOf(take) : nullptr;
}

MediaItem* GetMediaItemTake_Item(MediaItem_Take* handle) {
  Take* take = takeOf(handle);
  return take ? handleOf(take->item) : nullptr;
}

GRIDLARK_SIM_INLINE PCM_source* GetMediaItemTake_Source(MediaItem_Take* handle) {
  Take* take = takeOf(handle);
  // Gives the object itself and not a copy; it still belongs to the take, so the caller must not
  // delete it.
  return take ? take->source() : nullptr;
}

// The parent of a section; null for a root source (and for a source that
// is not the simulator's: REAPER knows only its own).
PCM_source* GetMediaSourceParent(PCM_source* src) {
  const SectionSource* section = simulatorSectionSource(src);
  return section ? section->parent() : nullptr;
}

// False, and nothing written, for a source that is no section.
bool PCM_Source_GetSectionInfo(PCM_source* src, double* offsOut, double* lenOut, bool* revOut) {
  SectionSource* section = simulatorSectionSource(src);
  if (!section) return false;
  // Each output is optional, and a null pointer is passed over. The section is always reported as
  // not reversed.
  if (offsOut) *offsOut = section->startOffset();
  if (lenOut) *lenOut = section->GetLength();
  if (revOut) *revOut = false;
  return true;
}

MediaItem_Take* GetMediaItemTakeByGUID(ReaProject* project, const GUID* guid) {
  return guid ? reaper().takeByGuid(project, *guid) : nullptr;
}

// The names of the key table first: the take's number is not one of them.
GRIDLARK_SIM_INLINE double GetMediaItemTakeInfo_Value(MediaItem_Take* handle, const char* parmname) {
  Take* take = takeOf(handle);
  if (!take || !parmname) return 0.0;
  if (std::optional<InfoKey> key = InfoKeyCache::find(parmname)) return take->info.get(*key);
  if (std::strcmp(parmname, "IP_TAKENUMBER") == 0) return takeNumber(take);
  return take->info.get(parmname);
}

bool SetMediaItemTakeInfo_Value(MediaItem_Take* handle, const char* parmname, double newvalue) {
  Take* take = takeOf(handle);
  if (!take || !parmname) return false;
  const std::optional<InfoKey> key = InfoKeyCache::find(parmname);
  // Unlike the item's setter there is no index to check here, so the value goes straight to the
  // take's info values.
  return key ? take->info.set(*key, newvalue) : take->info.set(parmname, newvalue);
}

void* GetSetMediaItemTakeInfo(MediaItem_Take* handle, const char* parmname, void* setNewValue) {
  Take* take = takeOf(handle);
  if (!take || !parmname) return nullptr;
  const std::string_view name = parmname;
  if (name == "P_NAME") {
    // The text is copied into the take. The pointer returned is the take's own buffer and can go
    // stale with the next change of name.
    if (setNewValue) take->name = static_cast<const char*>(setNewValue);
    return const_cast<char*>(take->name.c_str());
  }
  if (name == "P_SOURCE") {
    // The old source is not deleted here, and the answer is already the new one, so a caller must
    // ask for the old source before replacing it. A null value only reads and cannot take the
    // source away.
    if (setNewValue) take->replaceSource(static_cast<PCM_source*>(setNewValue));
    return take->source();
  }
  if (name == "GUID") {
    if (setNewValue) take->guid = *static_cast<const GUID*>(setNewValue);
    return &take->guid;
  }
  // The item, its track and the take's number are answered only; a new value given for them is
  // ignored.
  if (name == "P_ITEM") return handleOf(take->item);
  if (name == "P_TRACK") return handleOf(take->item->track);
  if (name == "IP_TAKENUMBER") return reinterpret_cast<void*>(static_cast<intptr_t>(takeNumber(take)));
  if (setNewValue) take->info.setFrom(name, setNewValue);
  return take->info.find(name);
}

// ---------------------------------------------------------- take envelopes

int CountTakeEnvelopes(MediaItem_Take* handle) {
  Take* take = takeOf(handle);
  return take ? static_cast<int>(take->envelopes.size()) : 0;
}

TrackEnvelope* GetTakeEnvelope(MediaItem_Take* handle, int envidx) {
  Take* take = takeOf(handle);
  // The envelope index follows the take's list, which applying a chunk can reorder; the name is
  // the steadier way to find one.
  if (!take || envidx < 0 || envidx >= static_cast<int>(take->envelopes.size())) return nullptr;
  return handleOf(take->envelopes[static_cast<size_t>(envidx)].get());
}

TrackEnvelope* GetTakeEnvelopeByName(MediaItem_Take* handle, const char* envname) {
  Take* take = takeOf(handle);
  // A null name is answered as not found before the take is asked.
  Envelope* found = take && envname ? take->envelopeNamed(envname) : nullptr;
  return found ? handleOf(found) : nullptr;
}

int CountEnvelopePoints(TrackEnvelope* handle) {
  Envelope* envelope = envelopeOf(handle);
  return envelope ? static_cast<int>(envelope->points.size()) : 0;
}

// Shared by the getter and the setter. The pointer leads into the envelope's list, so it must not
// be kept across an insertion, a deletion or a sort.
EnvelopePoint* pointOf(TrackEnvelope* handle, int ptidx) {
  Envelope* envelope = envelopeOf(handle);
  if (!envelope || ptidx < 0 || ptidx >= static_cast<int>(envelope->points.size())) return nullptr;
  return &envelope->points[static_cast<size_t>(ptidx)];
}

bool GetEnvelopePoint(TrackEnvelope* handle, int ptidx, double* timeOut, double* valueOut, int* shapeOut,
                      double* tensionOut, bool* selectedOut) {
  EnvelopePoint* point = pointOf(handle, ptidx);
  if (!point) return false;
  if (timeOut) *timeOut = point->time;
  if (valueOut) *valueOut = point->value;
  if (shapeOut) *shapeOut = point->shape;
  if (tensionOut) *tensionOut = point->tension;
  if (selectedOut) *selectedOut = point->selected;
  return true;
}

bool SetEnvelopePoint(TrackEnvelope* handle, int ptidx, double* timeIn, double* valueIn, int* shapeIn,
                      double* tensionIn, bool* selectedIn, bool* noSortIn) {
  EnvelopePoint* point = pointOf(handle, ptidx);
  if (!point) return false;
  // A null input leaves its field as it is, so a caller can change the value alone.
  if (timeIn) point->time = *timeIn;
  if (valueIn) point->value = *valueIn;
  if (shapeIn) point->shape = *shapeIn;
  if (tensionIn) point->tension = *tensionIn;
  if (selectedIn) point->selected = *selectedIn;
  // Sorts unless told not to, so a null noSortIn sorts. The point's index may change: with points
  // at 0, 1 and 2, moving the first to 1.5 makes it index 1. Nothing may use the point pointer
  // after this.
  if (!(noSortIn && *noSortIn)) envelopeOf(handle)->sortPoints();
  return true;
}

bool InsertEnvelopePoint(TrackEnvelope* handle, double time, double value, int shape, double tension, bool selected,
                         bool* noSortIn) {
  Envelope* envelope = envelopeOf(handle);
  if (!envelope) return false;
  const bool noSort = noSortIn && *noSortIn;
  // Filled by position, so the order here must match the fields of EnvelopePoint.
  const EnvelopePoint point{time, value, shape, tension, selected};
  // The place matters only without sorting. A test can ask for the front to show callers that
  // count on the new point being last.
  if (noSort && envelope->unsortedPointsGoFirst) {
    envelope->points.insert(envelope->points.begin(), point);
  } else {
    envelope->points.push_back(point);
  }
  // The sort is stable and the point was appended, so it lands after points already at the same
  // time.
  if (!noSort) envelope->sortPoints();
  return true;
}

bool DeleteEnvelopePointRange(TrackEnvelope* handle, double time_start, double time_end) {
  Envelope* envelope = envelopeOf(handle);
  // The end is not included: with points at 0, 1 and 2, a range from 0 to 2 removes the first two.
  // False also when the range held no point.
  return envelope && envelope->deleteRange(time_start, time_end);
}

bool Envelope_SortPoints(TrackEnvelope* handle) {
  Envelope* envelope = envelopeOf(handle);
  if (!envelope) return false;
  // Ends a run of insertions or changes made with noSort, which leave the points in the order they
  // were put in.
  envelope->sortPoints();
  return true;
}

// --------------------------------------------------------- track selection

MediaTrack* GetSelectedTrack(ReaProject* proj, int seltrackidx) {
  Project* project = reaper().project(proj);
  if (!project) return nullptr;
  // The index counts selected tracks only, in the project's track order, and the list is built
  // anew on each call.
  std::vector<Track*> selected;
  for (auto& track : project->tracks) {
    if (track->info.getInt("I_SELECTED") != 0) selected.push_back(track.get());
  }
  Track* found = at(selected, seltrackidx);
  return found ? handleOf(found) : nullptr;
}

void SetOnlyTrackSelected(MediaTrack* track) {
  // A dead handle is dropped here, so the present selection stays as it was and is not cleared.
  if (reaper().track(track)) reaper().selectOnlyTrack(track);
}

bool IsTrackSelected(MediaTrack* handle) {
  Track* track = reaper().track(handle);
  return track && track->info.getInt("I_SELECTED") != 0;
}

// -------------------------------------------------- play state and cursor

GRIDLARK_SIM_INLINE Playback* playbackOf(ReaProject* proj) {
  // Leads into the project, so changes made through it are seen by later calls. Null for an
  // unknown project, which the getters answer with zero.
  Project* project = reaper().project(proj);
  return project ? &project->playback : nullptr;
}

GRIDLARK_SIM_INLINE int GetPlayStateEx(ReaProject* proj) {
  Playback* playback = playbackOf(proj);
  return playback ? playback->state : 0;
}

GRIDLARK_SIM_INLINE double GetPlayPosition2Ex(ReaProject* proj) {
  Playback* playback = playbackOf(proj);
  // The position as the engine holds it, without the output latency that GetPlayPositionEx takes
  // off.
  return playback ? playback->playPosition : 0.0;
}

// What the user hears: the block being processed leaves the device one
// block later (the simulated device's whole output latency).
double GetPlayPositionEx(ReaProject* proj) {
  Playback* playback = playbackOf(proj);
  if (!playback) return 0.0;
  const bool running = (playback->state & Playback::kPlaying) && !(playback->state & Playback::kPaused);
  // Stopped or paused, there is no sound on its way out, so the position is given as it stands.
  if (!running) return playback->playPosition;
  const Host& host = reaper().host();
  // With blocks of 512 samples at 48000 Hz the latency is about 0.0107 seconds, so a position of
  // 1.0 is answered as about 0.9893.
  return playback->playPosition - host.blockSize() / host.sampleRate();
}

double GetCursorPositionEx(ReaProject* proj) {
  Playback* playback = playbackOf(proj);
  return playback ? playback->editCursor : 0.0;
}

void SetEditCurPos2(ReaProject* proj, double time, bool, bool seekplay) {
  Playback* playback = playbackOf(proj);
  if (!playback) return;
  // The cursor moves in any state. The play position follows only when asked and while playing or
  // paused; when stopped, it keeps its old value.
  playback->editCursor = time;
  if (seekplay && (playback->state & (Playback::kPlaying | Playback::kPaused)) != 0) playback->playPosition = time;
}

}  // namespace

namespace {

// Sources and take envelopes carry no owner: they are found by a walk of the
// project's takes (in place, allocating nothing).
template <typename Match>
bool anyTakeIn(Project& project, Match match) {
  // Stops at the first take that matches, so the cost grows with the project's takes only when the
  // pointer is found late or not at all.
  for (auto& track : project.tracks) {
    for (auto& member : track->items) {
      for (auto& take : member->takes) {
        if (match(*take)) return true;
      }
    }
  }
  return false;
}

}  // namespace

// Items and takes on the master track do not validate, as they never lie on
// one in REAPER.
bool validatesInItemModel(Reaper& r, ReaProject* proj, void* pointer, std::string_view name) {
  Project* project = r.project(proj);
  if (!project || !pointer) return false;
  // Requires an item that is live and lies in this very project; one from another open project
  // does not validate.
  auto inProject = [&](Item* item) { return item && item->track->project == project && !item->track->isMaster; };
  if (name == "MediaItem*") return inProject(r.item(static_cast<MediaItem*>(pointer)));
  if (name == "MediaItem_Take*") {
    Take* take = r.take(static_cast<MediaItem_Take*>(pointer));
    return take && inProject(take->item);
  }
  if (name == "PCM_source*") {
    // Only the addresses are compared and the pointer is never followed, so one to a source
    // already deleted can be asked about.
    return anyTakeIn(*project, [&](Take& take) { return take.source() == pointer; });
  }
  if (name == "TrackEnvelope*") {
    return anyTakeIn(*project, [&](Take& take) {
      for (auto& envelope : take.envelopes) {
        // Compares handles, since the caller holds a handle and not the envelope's own type.
        if (handleOf(envelope.get()) == pointer) return true;
      }
      return false;
    });
  }
  // The type name must match exactly, with its "*"; any other name is answered false here.
  return false;
}

// A function above reaches callers by name only through its line here, so a new one needs both.
// Helpers such as pointOf and playbackOf are left out, as they are not part of REAPER's interface.
void installItemFunctions(ApiTable& table) {
  GRIDLARK_SIM_DEFINE(table, AddMediaItemToTrack);
  GRIDLARK_SIM_DEFINE(table, CountEnvelopePoints);
  GRIDLARK_SIM_DEFINE(table, CountMediaItems);
  GRIDLARK_SIM_DEFINE(table, CountSelectedMediaItems);
  GRIDLARK_SIM_DEFINE(table, CountTakeEnvelopes);
  GRIDLARK_SIM_DEFINE(table, CountTakes);
  GRIDLARK_SIM_DEFINE(table, CountTrackMediaItems);
  GRIDLARK_SIM_DEFINE(table, DeleteEnvelopePointRange);
  GRIDLARK_SIM_DEFINE(table, DeleteTrackMediaItem);
  GRIDLARK_SIM_DEFINE(table, Envelope_SortPoints);
  GRIDLARK_SIM_DEFINE(table, GetActiveTake);
  GRIDLARK_SIM_DEFINE(table, GetCursorPositionEx);
  GRIDLARK_SIM_DEFINE(table, GetEnvelopePoint);
  GRIDLARK_SIM_DEFINE(table, GetItemProjectContext);
  GRIDLARK_SIM_DEFINE(table, GetMediaItem);
  GRIDLARK_SIM_DEFINE(table, GetDisplayedMediaItemColor);
  GRIDLARK_SIM_DEFINE(table, GetMediaItemInfo_Value);
  GRIDLARK_SIM_DEFINE(table, GetMediaItemTake);
  GRIDLARK_SIM_DEFINE(table, GetMediaItemTakeByGUID);
  GRIDLARK_SIM_DEFINE(table, GetMediaItemTakeInfo_Value);
  GRIDLARK_SIM_DEFINE(table, GetMediaItemTake_Item);
  GRIDLARK_SIM_DEFINE(table, GetMediaItemTake_Source);
  GRIDLARK_SIM_DEFINE(table, GetMediaItem_Track);
  GRIDLARK_SIM_DEFINE(table, GetPlayPosition2Ex);
  GRIDLARK_SIM_DEFINE(table, GetPlayPositionEx);
  GRIDLARK_SIM_DEFINE(table, GetPlayStateEx);
  GRIDLARK_SIM_DEFINE(table, GetSelectedMediaItem);
  GRIDLARK_SIM_DEFINE(table, GetSelectedTrack);
  GRIDLARK_SIM_DEFINE(table, GetSetMediaItemInfo);
  GRIDLARK_SIM_DEFINE(table, GetSetMediaItemTakeInfo);
  GRIDLARK_SIM_DEFINE(table, GetTakeEnvelope);
  GRIDLARK_SIM_DEFINE(table, GetTakeEnvelopeByName);
  GRIDLARK_SIM_DEFINE(table, GetTrackMediaItem);
  GRIDLARK_SIM_DEFINE(table, InsertEnvelopePoint);
  GRIDLARK_SIM_DEFINE(table, IsTrackSelected);
  GRIDLARK_SIM_DEFINE(table, MoveMediaItemToTrack);
  GRIDLARK_SIM_DEFINE(table, SelectAllMediaItems);
  GRIDLARK_SIM_DEFINE(table, SetEditCurPos2);
  GRIDLARK_SIM_DEFINE(table, SetEnvelopePoint);
  GRIDLARK_SIM_DEFINE(table, SetMediaItemInfo_Value);
  GRIDLARK_SIM_DEFINE(table, SetMediaItemPosition);
  GRIDLARK_SIM_DEFINE(table, SetMediaItemSelected);
  GRIDLARK_SIM_DEFINE(table, SetMediaItemTakeInfo_Value);
  GRIDLARK_SIM_DEFINE(table, SetOnlyTrackSelected);
  GRIDLARK_SIM_DEFINE(table, UpdateArrange);
  GRIDLARK_SIM_DEFINE(table, UpdateItemInProject);
  GRIDLARK_SIM_DEFINE(table, GetMediaSourceParent);
  GRIDLARK_SIM_DEFINE(table, PCM_Source_GetSectionInfo);
  GRIDLARK_SIM_DEFINE(table, UpdateTimeline);
}

}  // namespace sim
