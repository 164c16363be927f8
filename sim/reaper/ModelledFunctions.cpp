// REAPER's API functions as the simulator answers them. Each has REAPER's
// exact signature (checked against the binding table's types when it is
// installed) and works on the active Reaper's model.
#include "sim/reaper/ModelledFunctions.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/reaper/ReaperFunctions.h"
#include "sim/reaper/ActionFunctions.h"
#include "sim/reaper/ApiTable.h"
#include "sim/reaper/AutomationFunctions.h"
#include "sim/reaper/CallerBuffers.h"
#include "sim/reaper/DockerFunctions.h"
#include "sim/reaper/EditorViewFunctions.h"
#include "sim/reaper/ItemChunkFunctions.h"
#include "sim/reaper/ItemFunctions.h"
#include "sim/reaper/LanePlays.h"
#include "sim/reaper/Reaper.h"
#include "sim/reaper/RecordingFunctions.h"
#include "sim/reaper/TransportFunctions.h"

namespace sim {

namespace {

// REAPER's signatures carry no simulator argument, so the functions below reach their model
// through the running instance, asked for anew on each call.
Reaper& reaper() { return Reaper::running(); }

// The result can be null, and callers test it before use: a handle the model does not accept gets
// a neutral answer (0, false, null or an empty text), not a crash.
Track* trackOf(MediaTrack* handle) { return reaper().track(handle); }

// Needs a non-null track. Ordinary tracks count from 1, so the track at index 0 is number 1; the
// master has no index in the project and answers -1.
int trackNumber(Track* track) {
  if (track->isMaster) return -1;
  return track->project->indexOf(track) + 1;
}

// ---------------------------------------------------------------- projects

ReaProject* EnumProjects(int idx, char* projfnOutOptional, int projfnOutOptional_sz) {
  Reaper& r = reaper();
  // Index -1 stands for the current project; any other value goes to projectAt as it is.
  ReaProject* found = idx == -1 ? r.currentProject() : r.projectAt(idx);
  // The copy also runs when no project was found, with an empty text, so that the caller does not
  // take an old file name in its buffer for an answer.
  copyText(found ? std::string_view(r.project(found)->fileName) : std::string_view(), projfnOutOptional,
           projfnOutOptional_sz);
  return found;
}

int CountTracks(ReaProject* proj) {
  Project* project = reaper().project(proj);
  return project ? static_cast<int>(project->tracks.size()) : 0;
}

MediaTrack* GetTrack(ReaProject* proj, int trackidx) {
  Project* project = reaper().project(proj);
  // The range is checked while the index is still signed: cast to size_t first, -1 would turn into
  // a huge index. With 3 tracks, 0 to 2 are valid and 3 answers null.
  if (!project || trackidx < 0 || trackidx >= static_cast<int>(project->tracks.size())) return nullptr;
  return handleOf(project->tracks[static_cast<size_t>(trackidx)].get());
}

MediaTrack* GetMasterTrack(ReaProject* proj) {
  Project* project = reaper().project(proj);
  // The master has its own member beside the track list, so CountTracks does not count it and
  // GetTrack does not return it.
  return project ? handleOf(project->master.get()) : nullptr;
}

// Takes no project, so it passes null, which stands for the current one. The second argument has
// no effect here.
void InsertTrackAtIndex(int idx, bool) { reaper().insertTrack(nullptr, idx); }

GRIDLARK_SIM_INLINE bool ValidatePtr2(ReaProject* proj, void* pointer, const char* ctypename) {
  if (!pointer || !ctypename) return false;
  Reaper& r = reaper();
  const std::string_view type = ctypename;
  // A project is looked up by its own address; `proj` plays no part in this case.
  if (type == "ReaProject*") return r.project(static_cast<ReaProject*>(pointer)) != nullptr;
  // Being a live track is not enough: it must belong to the project asked about, so a track of
  // another open project answers false.
  if (type == "MediaTrack*") {
    Project* project = r.project(proj);
    Track* track = r.track(static_cast<MediaTrack*>(pointer));
    return project && track && track->project == project;
  }
  // Type names other than the two above are left to the item model.
  return validatesInItemModel(r, proj, pointer, type);
}

// Without a project, REAPER validates against the current project.
GRIDLARK_SIM_INLINE bool ValidatePtr(void* pointer, const char* ctypename) { return ValidatePtr2(nullptr, pointer, ctypename); }

// ------------------------------------------------------------------- GUIDs

void genGuid(GUID* g) {
  if (g) *g = reaper().newGuid();
}

void guidToString(const GUID* g, char* destNeed64) {
  if (!destNeed64) return;
  // The signature has no size argument; 64 is the room that REAPER's parameter name demands of the
  // caller. A null GUID gives an empty text.
  copyText(g ? guidText(*g) : std::string(), destNeed64, 64);
}

// With a non-null `g` the output is written in every case: a null text, or one that does not
// parse, gives the all-zero GUID.
void stringToGuid(const char* str, GUID* g) {
  if (!g) return;
  *g = parseGuid(str ? str : "").value_or(GUID{});
}

// ------------------------------------------------------------------ tracks

GUID* GetTrackGUID(MediaTrack* tr) {
  Track* track = trackOf(tr);
  // Points into the track itself, so it is good only while the track lives, and a write through it
  // changes the model.
  return track ? &track->guid : nullptr;
}

bool GetTrackName(MediaTrack* handle, char* bufOut, int bufOut_sz) {
  Track* track = trackOf(handle);
  if (!track) {
    copyText("", bufOut, bufOut_sz);
    return false;
  }
  // The order of the next steps matters. The master's name replaces whatever is stored, and it
  // does so before the test for an empty name; otherwise an unnamed master would be called "Track
  // -1". An unnamed track at index 2 becomes "Track 3".
  std::string name = track->name;
  if (track->isMaster) name = "MASTER";
  if (name.empty()) name = "Track " + std::to_string(trackNumber(track));
  copyText(name, bufOut, bufOut_sz);
  return true;
}

// One function reads and writes: a null setNewValue only reads. The type behind setNewValue and
// behind the result depends on the name, so both sides must agree on it; nothing here can check
// it.
void* GetSetMediaTrackInfo(MediaTrack* tr, const char* parmname, void* setNewValue) {
  Track* track = trackOf(tr);
  if (!track || !parmname) return nullptr;
  const std::string_view name = parmname;
  if (name == "P_NAME") {
    if (setNewValue) track->name = static_cast<const char*>(setNewValue);
    // This is the string's own buffer, so a later change of the name can leave the pointer
    // dangling. A caller that keeps the name has to copy it.
    return const_cast<char*>(track->name.c_str());
  }
  if (name == "GUID") {
    if (setNewValue) track->guid = *static_cast<const GUID*>(setNewValue);
    return &track->guid;
  }
  if (name == "P_PROJECT") return handleOf(track->project);
  // The number is the pointer value itself, not an address to read from. Going through intptr_t
  // keeps the sign, so the master's -1 survives the round trip.
  if (name == "IP_TRACKNUMBER") return reinterpret_cast<void*>(static_cast<intptr_t>(trackNumber(track)));
  // The names handled above are answered before this test and so do not depend on the list of
  // known names; lanes and general values below do.
  if (!reaper().knowsInfoName(name)) return nullptr;
  // A lane's value is a single signed char, kept apart from the general values, so it must be
  // caught before track->info is asked. The result points at the lane's storage.
  if (const std::optional<int> lane = LanePlays::laneOfName(name)) {
    if (setNewValue) track->lanePlays.set(*lane, *static_cast<const signed char*>(setNewValue));
    return track->lanePlays.storage(*lane);
  }
  // followFreeMode runs only after a write that succeeded; a plain read or a refused value skips
  // it.
  if (setNewValue && track->info.setFrom(name, setNewValue)) track->info.followFreeMode(name);
  return track->info.find(name);
}

double GetMediaTrackInfo_Value(MediaTrack* tr, const char* parmname) {
  Track* track = trackOf(tr);
  if (!track || !parmname) return 0.0;
  // Answered before the test for known names, as in GetSetMediaTrackInfo, so that both functions
  // give the same number. Here it comes back as a double: 3.0 for the third track.
  if (std::strcmp(parmname, "IP_TRACKNUMBER") == 0) return trackNumber(track);
  // An unknown name reads as 0.0, which the caller cannot tell from a stored zero.
  if (!reaper().knowsInfoName(parmname)) return 0.0;
  if (const std::optional<int> lane = LanePlays::laneOfName(parmname)) return track->lanePlays.get(*lane);
  return track->info.get(parmname);
}

// A name REAPER does not know (or not as a number) answers false.
bool SetMediaTrackInfo_Value(MediaTrack* tr, const char* parmname, double newvalue) {
  Track* track = trackOf(tr);
  if (!track || !parmname || !reaper().knowsInfoName(parmname)) return false;
  if (const std::optional<int> lane = LanePlays::laneOfName(parmname)) {
    // The cast drops the fraction, so 1.9 is stored as lane value 1.
    track->lanePlays.set(*lane, static_cast<signed char>(newvalue));
    return true;
  }
  // The same rule as in GetSetMediaTrackInfo: only a value that was accepted goes on to
  // followFreeMode.
  if (!track->info.set(parmname, newvalue)) return false;
  track->info.followFreeMode(parmname);
  return true;
}

// ---------------------------------------------------------------------- FX

int TrackFX_AddByName(MediaTrack* track, const char* fxname, bool recFX, int instantiate) {
  // A null name is passed on as an empty one. The track handle goes on unresolved, since
  // addFxByName takes the handle itself.
  return reaper().addFxByName(track, fxname ? fxname : "", recFX, instantiate);
}

int TrackFX_GetCount(MediaTrack* handle) {
  Track* track = trackOf(handle);
  return track ? static_cast<int>(track->fx.size()) : 0;
}

// Input effects have a list of their own; TrackFX_GetCount does not include them.
int TrackFX_GetRecCount(MediaTrack* handle) {
  Track* track = trackOf(handle);
  return track ? static_cast<int>(track->inputFx.size()) : 0;
}

// Null means either no such track or no such effect; the callers treat both alike. The index is
// interpreted by fxAt alone.
Fx* fxOf(MediaTrack* handle, int fx) {
  Track* track = trackOf(handle);
  return track ? track->fxAt(fx) : nullptr;
}

// The order of the tests is needed: plugin() is reached only once the effect exists and has a
// plug-in. With 4 parameters, 0 to 3 are valid.
bool validParam(Fx* fx, int param) { return fx && fx->hasPlugin() && param >= 0 && param < fx->plugin().numParams(); }

double TrackFX_GetParam(MediaTrack* track, int fx, int param, double* minvalOut, double* maxvalOut) {
  Fx* found = fxOf(track, fx);
  const bool valid = validParam(found, param);
  // Both limits are written even when the parameter does not exist. A valid one reports the range
  // 0 to 1, a missing one 0 to 0 with the value 0.
  if (minvalOut) *minvalOut = 0.0;
  if (maxvalOut) *maxvalOut = valid ? 1.0 : 0.0;
  return valid ? found->plugin().getParameter(param) : 0.0;
}

bool TrackFX_SetParamNormalized(MediaTrack* track, int fx, int param, double value) {
  Fx* found = fxOf(track, fx);
  if (!validParam(found, param)) return false;
  // The plug-in takes a float, so the value that reaches it can differ from the caller's double in
  // the last digits.
  found->plugin().setParameter(param, static_cast<float>(value));
  return true;
}

GUID* TrackFX_GetFXGUID(MediaTrack* track, int fx) {
  Fx* found = fxOf(track, fx);
  return found ? &found->guid() : nullptr;
}

bool TrackFX_GetEnabled(MediaTrack* track, int fx) {
  Fx* found = fxOf(track, fx);
  // False covers a missing effect as well as a disabled one.
  return found && found->enabled;
}

void TrackFX_SetEnabled(MediaTrack* track, int fx, bool enabled) {
  if (Fx* found = fxOf(track, fx)) found->enabled = enabled;
}

// ------------------------------------------------------------ state chunks

bool GetTrackStateChunk(MediaTrack* track, char* strNeedBig, int strNeedBig_sz, bool) {
  const Track* model = trackOf(track);
  // A track marked unreadable answers just like an unknown handle: false and an empty text.
  if (!model || model->stateUnreadable) {
    copyText("", strNeedBig, strNeedBig_sz);
    return false;
  }
  // The result is that of the copy into the caller's buffer, not merely a sign that the track
  // exists.
  return copyWholeText(reaper().trackChunk(track), strNeedBig, strNeedBig_sz);
}

// An empty text would leave REAPER's track without its state.
bool SetTrackStateChunk(MediaTrack* track, const char* str, bool) {
  // An empty text is recorded as a failed check, and the call still goes on to setTrackChunk. A
  // null text only answers false.
  if (str && !*str) reaper().checks().fail("SetTrackStateChunk with an empty chunk");
  return str && reaper().setTrackChunk(track, str);
}

// An empty text asks for the chunk (at most maxlen bytes with the
// terminator); any other text sets it.
bool GetSetTrackState2(MediaTrack* track, char* str, int maxlen, bool isundo) {
  if (!str) return false;
  // The first byte alone picks the direction. A caller that reads into a reused buffer must put a
  // terminator at its start, or the old content is set as the track's chunk.
  if (str[0] != '\0') return SetTrackStateChunk(track, str, isundo);
  return GetTrackStateChunk(track, str, maxlen, isundo);
}

// ------------------------------------------------- registry and console

int plugin_register(const char* name, void* infostruct) { return reaper().registrations().add(name, infostruct); }

void* plugin_getapi(const char* name) { return reaper().lookup(name); }

void* get_config_var(const char* name, int* szOut) { return reaper().configVars().find(name, szOut); }

void ShowConsoleMsg(const char* msg) {
  if (msg) reaper().appendConsole(msg);
}

// -------------------------------------------------------------- time map

// A project handle that is not open answers as an empty map would: time 0,
// nothing found. Null stands for the current project, as in REAPER.
GRIDLARK_SIM_INLINE const TimeMap* timeMapOf(ReaProject* proj) {
  Project* project = reaper().project(proj);
  // Points into the project, so the functions below fetch it anew on each call and do not keep it.
  return project ? &project->timeMap : nullptr;
}

int CountTempoTimeSigMarkers(ReaProject* proj) {
  const TimeMap* map = timeMapOf(proj);
  return map ? map->countTempoTimeSigMarkers() : 0;
}

bool GetTempoTimeSigMarker(ReaProject* proj, int ptidx, double* timeposOut, int* measureposOut, double* beatposOut,
                           double* bpmOut, int* timesig_numOut, int* timesig_denomOut, bool* lineartempoOut) {
  const TimeMap* map = timeMapOf(proj);
  // Without a map the && stops early: the answer is false and the out values stay as the caller
  // had them.
  return map && map->getTempoTimeSigMarker(ptidx, timeposOut, measureposOut, beatposOut, bpmOut, timesig_numOut,
                                           timesig_denomOut, lineartempoOut);
}

double TimeMap2_GetDividedBpmAtTime(ReaProject* proj, double time) {
  const TimeMap* map = timeMapOf(proj);
  return map ? map->getDividedBpmAtTime(time) : 0.0;
}

GRIDLARK_SIM_INLINE double TimeMap2_beatsToTime(ReaProject* proj, double tpos, const int* measuresInOptional) {
  const TimeMap* map = timeMapOf(proj);
  return map ? map->beatsToTime(tpos, measuresInOptional) : 0.0;
}

GRIDLARK_SIM_INLINE double TimeMap2_timeToBeats(ReaProject* proj, double tpos, int* measuresOutOptional, int* cmlOutOptional,
                            double* fullbeatsOutOptional, int* cdenomOutOptional) {
  const TimeMap* map = timeMapOf(proj);
  // Returns before any out value is written, so the caller's variables keep their content.
  if (!map) return 0.0;
  return map->timeToBeats(tpos, measuresOutOptional, cmlOutOptional, fullbeatsOutOptional, cdenomOutOptional);
}

double TimeMap2_timeToQN(ReaProject* proj, double tpos) {
  const TimeMap* map = timeMapOf(proj);
  return map ? map->timeToQN(tpos) : 0.0;
}

GRIDLARK_SIM_INLINE void TimeMap_GetTimeSigAtTime(ReaProject* proj, double time, int* timesig_numOut, int* timesig_denomOut,
                              double* tempoOut) {
  // With no return value and no map, the caller sees no sign of failure; its variables just stay
  // unchanged.
  if (const TimeMap* map = timeMapOf(proj)) map->getTimeSigAtTime(time, timesig_numOut, timesig_denomOut, tempoOut);
}

// Formatting and parsing follow the current project's map.
void format_timestr_pos(double tpos, char* buf, int buf_sz, int modeoverride) {
  if (const TimeMap* map = timeMapOf(nullptr)) {
    map->formatTimePos(tpos, buf, buf_sz, modeoverride);
  } else {
    // Without a current project the caller still gets a text, an empty one.
    copyText("", buf, buf_sz);
  }
}

double parse_timestr_pos(const char* buf, int modeoverride) {
  const TimeMap* map = timeMapOf(nullptr);
  return map ? map->parseTimePos(buf, modeoverride) : 0.0;
}

// ----------------------------------------------------------------- folders

const char* GetResourcePath() { return reaper().folders().resource().c_str(); }

const char* GetExePath() { return reaper().folders().program().c_str(); }

}  // namespace

// A function defined above takes effect only through its line here; without one, its name keeps
// the table's trap.
void installModelledFunctions(ApiTable& table) {
  GRIDLARK_SIM_DEFINE(table, CountTempoTimeSigMarkers);
  GRIDLARK_SIM_DEFINE(table, CountTracks);
  GRIDLARK_SIM_DEFINE(table, EnumProjects);
  GRIDLARK_SIM_DEFINE(table, GetExePath);
  GRIDLARK_SIM_DEFINE(table, GetMasterTrack);
  GRIDLARK_SIM_DEFINE(table, GetMediaTrackInfo_Value);
  GRIDLARK_SIM_DEFINE(table, GetResourcePath);
  GRIDLARK_SIM_DEFINE(table, GetSetMediaTrackInfo);
  GRIDLARK_SIM_DEFINE(table, SetMediaTrackInfo_Value);
  GRIDLARK_SIM_DEFINE(table, GetSetTrackState2);
  GRIDLARK_SIM_DEFINE(table, GetTempoTimeSigMarker);
  GRIDLARK_SIM_DEFINE(table, GetTrack);
  GRIDLARK_SIM_DEFINE(table, GetTrackGUID);
  GRIDLARK_SIM_DEFINE(table, GetTrackName);
  GRIDLARK_SIM_DEFINE(table, GetTrackStateChunk);
  GRIDLARK_SIM_DEFINE(table, InsertTrackAtIndex);
  GRIDLARK_SIM_DEFINE(table, SetTrackStateChunk);
  GRIDLARK_SIM_DEFINE(table, ShowConsoleMsg);
  GRIDLARK_SIM_DEFINE(table, TimeMap2_GetDividedBpmAtTime);
  GRIDLARK_SIM_DEFINE(table, TimeMap2_beatsToTime);
  GRIDLARK_SIM_DEFINE(table, TimeMap2_timeToBeats);
  GRIDLARK_SIM_DEFINE(table, TimeMap2_timeToQN);
  GRIDLARK_SIM_DEFINE(table, TimeMap_GetTimeSigAtTime);
  GRIDLARK_SIM_DEFINE(table, TrackFX_AddByName);
  GRIDLARK_SIM_DEFINE(table, TrackFX_GetCount);
  GRIDLARK_SIM_DEFINE(table, TrackFX_GetEnabled);
  GRIDLARK_SIM_DEFINE(table, TrackFX_GetFXGUID);
  GRIDLARK_SIM_DEFINE(table, TrackFX_GetParam);
  GRIDLARK_SIM_DEFINE(table, TrackFX_GetRecCount);
  GRIDLARK_SIM_DEFINE(table, TrackFX_SetEnabled);
  GRIDLARK_SIM_DEFINE(table, TrackFX_SetParamNormalized);
  GRIDLARK_SIM_DEFINE(table, ValidatePtr);
  GRIDLARK_SIM_DEFINE(table, ValidatePtr2);
  GRIDLARK_SIM_DEFINE(table, format_timestr_pos);
  GRIDLARK_SIM_DEFINE(table, genGuid);
  GRIDLARK_SIM_DEFINE(table, get_config_var);
  GRIDLARK_SIM_DEFINE(table, guidToString);
  GRIDLARK_SIM_DEFINE(table, parse_timestr_pos);
  GRIDLARK_SIM_DEFINE(table, plugin_getapi);
  GRIDLARK_SIM_DEFINE(table, plugin_register);
  GRIDLARK_SIM_DEFINE(table, stringToGuid);
  // The functions that live in other files add themselves to the same table, group by group.
  installItemFunctions(table);
  installItemChunkFunctions(table);
  installEditorViewFunctions(table);
  installDockerFunctions(table);
  // After the items' functions: the action model counts PreventUIRefresh.
  installActionFunctions(table);
  installTransportFunctions(table);
  installAutomationFunctions(table);
  installRecordingFunctions(table);
}

}  // namespace sim
