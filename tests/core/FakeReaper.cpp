/*
 * Answers REAPER's API calls from plain test structs by pointing the API function pointers at
 * small lambdas. The constructor first saves every slot the two API tables list, then makes itself
 * the current instance and overwrites part of the slots; the destructor writes the saved values
 * back in the same order. Item, take and track handles are the addresses of the test's own
 * structs, so reads and writes go straight to them. Time, GUID, modifier and window calls go
 * through the current instance instead, and slots that install() leaves alone keep their earlier
 * value.
 */
#include "tests/core/FakeReaper.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace gridlark::test {

namespace {

// A lambda converts to a plain function pointer only if it captures nothing, so the lambdas below
// find their instance here. That allows one living FakeReaper at a time: a second would take over
// the pointer, and its destructor would set it to null.
FakeReaper* current = nullptr;

// These undo FakeReaper::handle, so they hold only for handles made from the matching struct. Null
// is not tested here.
FakeItem& item(MediaItem* handle) { return *reinterpret_cast<FakeItem*>(handle); }
FakeTake& take(MediaItem_Take* handle) { return *reinterpret_cast<FakeTake*>(handle); }
FakeTrack& track(MediaTrack* handle) { return *reinterpret_cast<FakeTrack*>(handle); }

// Getter and setter share this lookup by returning the field's address. An unknown name gives
// null, which the getter turns into 0.0 and the setter into false.
double* itemField(MediaItem* handle, std::string_view name) {
  FakeItem& fake = item(handle);
  if (name == "D_POSITION") return &fake.position;
  if (name == "D_LENGTH") return &fake.length;
  if (name == "D_SNAPOFFSET") return &fake.snapOffset;
  if (name == "C_BEATATTACHMODE") return &fake.beatAttachMode;
  return nullptr;
}

double* takeField(MediaItem_Take* handle, std::string_view name) {
  FakeTake& fake = take(handle);
  if (name == "D_PLAYRATE") return &fake.playRate;
  if (name == "D_STARTOFFS") return &fake.startOffset;
  return nullptr;
}

void install() {
  GetActiveTake = [](MediaItem* i) { return i ? FakeReaper::handle(item(i).take) : nullptr; };
  GetMediaItemTake_Source = [](MediaItem_Take* t) { return t ? take(t).source : nullptr; };
  GetMediaSourceParent = [](PCM_source* source) -> PCM_source* {
    // The cast gives null for a source of another class, and for a null source too, so both have
    // no parent.
    auto* section = dynamic_cast<FakeSectionSource*>(source);
    return section ? section->parent : nullptr;
  };
  PCM_Source_GetSectionInfo = [](PCM_source* source, double* offset, double* length, bool* reversed) {
    auto* section = dynamic_cast<FakeSectionSource*>(source);
    // The three outputs stay untouched when the source is no section.
    if (!section) return false;
    *offset = section->startOffset;
    *length = section->length;
    *reversed = false;
    return true;
  };
  // The project handle is the FakeReaper's own address, so each item belongs to the same project.
  GetItemProjectContext = [](MediaItem*) { return current->project(); };
  GetMediaItem_Track = [](MediaItem* i) { return i && item(i).track ? FakeReaper::handle(*item(i).track) : nullptr; };
  GetMediaItemInfo_Value = [](MediaItem* i, const char* name) {
    double* field = i ? itemField(i, name) : nullptr;
    return field ? *field : 0.0;
  };
  SetMediaItemInfo_Value = [](MediaItem* i, const char* name, double value) {
    double* field = i ? itemField(i, name) : nullptr;
    if (field) *field = value;
    return field != nullptr;
  };
  SetMediaItemPosition = [](MediaItem* i, double position, bool refreshUi) {
    item(i).position = position;
    // Keeps the refresh flag of the latest call so that a test can ask for it; the position is
    // stored either way.
    item(i).lastPositionRefreshedUi = refreshUi;
    return true;
  };
  GetSetMediaItemInfo = [](MediaItem* i, const char* name, void* value) -> void* {
    // Here the value arrives as a pointer to a char, not as a double, and is widened into the same
    // field that the numeric calls use.
    if (std::strcmp(name, "C_BEATATTACHMODE") == 0 && value) item(i).beatAttachMode = *static_cast<char*>(value);
    return nullptr;
  };
  GetMediaItemTakeInfo_Value = [](MediaItem_Take* t, const char* name) {
    double* field = t ? takeField(t, name) : nullptr;
    return field ? *field : 0.0;
  };
  SetMediaItemTakeInfo_Value = [](MediaItem_Take* t, const char* name, double value) {
    double* field = t ? takeField(t, name) : nullptr;
    if (field) *field = value;
    return field != nullptr;
  };
  GetMediaTrackInfo_Value = [](MediaTrack* t, const char* name) {
    if (!t) return 0.0;
    if (std::strcmp(name, "C_BEATATTACHMODE") == 0) return track(t).beatAttachMode;
    if (std::strcmp(name, "IP_TRACKNUMBER") == 0) return track(t).number;
    return 0.0;
  };
  GetSetMediaTrackInfo = [](MediaTrack* t, const char* name, void*) -> void* {
    // Points into the track's own string, so the result holds until the name changes. The third
    // argument is ignored: this call only reads.
    if (std::strcmp(name, "P_NAME") == 0) return track(t).name.data();
    return nullptr;
  };
  TrackFX_Show = [](MediaTrack* t, int fx, int flag) {
    // Only effect 0 with flag 1, REAPER's flag for showing the chain, is recorded; other
    // combinations leave no trace.
    if (fx == 0 && flag == 1) current->fxChainsShown.push_back(t);
  };

  // The time functions ignore their project argument, since there is a single time map.
  TimeMap2_GetDividedBpmAtTime = [](ReaProject*, double time) { return current->timeMap.getDividedBpmAtTime(time); };
  TimeMap2_timeToBeats = [](ReaProject*, double time, int* measures, int* cml, double* fullBeats, int* cdenom) {
    return current->timeMap.timeToBeats(time, measures, cml, fullBeats, cdenom);
  };
  TimeMap2_beatsToTime = [](ReaProject*, double beats, const int* measures) {
    return current->timeMap.beatsToTime(beats, measures);
  };
  TimeMap_GetTimeSigAtTime = [](ReaProject*, double time, int* num, int* denom, double* bpm) {
    current->timeMap.getTimeSigAtTime(time, num, denom, bpm);
  };
  CountTempoTimeSigMarkers = [](ReaProject*) { return current->timeMap.countTempoTimeSigMarkers(); };
  GetTempoTimeSigMarker = [](ReaProject*, int index, double* time, int* measure, double* beat, double* bpm, int* num,
                             int* denom, bool* linear) {
    return current->timeMap.getTempoTimeSigMarker(index, time, measure, beat, bpm, num, denom, linear);
  };
  format_timestr_pos = [](double time, char* buffer, int size, int mode) {
    current->timeMap.formatTimePos(time, buffer, size, mode);
  };
  parse_timestr_pos = [](const char* text, int mode) { return current->timeMap.parseTimePos(text, mode); };

  genGuid = [](GUID* guid) {
    *guid = current->guids.empty() ? GUID{} : current->guids.front();
    // Taking the front entry away makes the next call hand out the following one. Once the list is
    // used up, each further GUID is all zeros.
    if (!current->guids.empty()) current->guids.erase(current->guids.begin());
  };
  guidToString = [](const GUID* g, char* dest) {
    // The text takes 38 characters and a terminator, so dest needs at least 39 bytes; the limit of
    // 64 assumes a buffer of that size.
    std::snprintf(dest, 64, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g->Data1, g->Data2, g->Data3,
                  g->Data4[0], g->Data4[1], g->Data4[2], g->Data4[3], g->Data4[4], g->Data4[5], g->Data4[6],
                  g->Data4[7]);
  };
  GetMainHwnd = [] { return current->mainWindow; };
  GetMouseModifier = [](const char* context, int flags, char* action, int size) {
    // The two branches yield a temporary copy, which the const reference keeps alive to the end of
    // the lambda. The range test guards the index into the eight entries; other contexts and flags
    // give empty text.
    const std::string& text = std::strcmp(context, "MM_CTX_ITEM") == 0 && flags >= 0 && flags < 8
                                  ? current->itemMouseModifiers[static_cast<std::size_t>(flags)]
                                  : std::string();
    std::snprintf(action, static_cast<std::size_t>(size), "%s", text.c_str());
  };
}

}  // namespace

FakeReaper::FakeReaper() {
  for (const auto list : {reaperApiTable, reaperOptionalApiTable}) {
    std::size_t count = 0;
    const ReaperApiEntry* table = list(&count);
    // Saving has to come before install(), or the fakes themselves would be saved and later
    // restored.
    for (std::size_t i = 0; i < count; ++i) saved_.push_back(*table[i].slot);
  }
  current = this;
  install();
}

FakeReaper::~FakeReaper() {
  // One index runs on through both tables, so they must be visited in the constructor's order for
  // each value to return to its own slot.
  std::size_t saved = 0;
  for (const auto list : {reaperApiTable, reaperOptionalApiTable}) {
    std::size_t count = 0;
    const ReaperApiEntry* table = list(&count);
    for (std::size_t i = 0; i < count; ++i) *table[i].slot = saved_[saved++];
  }
  current = nullptr;
}

}  // namespace gridlark::test
