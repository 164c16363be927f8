// The REAPER API functions that Gridlark calls, one line each:
//   X(return type, name as REAPER spells it, (parameters))
// The plug-ins bind every one of them by name at start-up; the simulator
// answers every one of them. Keep the list sorted by name.
#pragma once

#include "platform/reaper/ReaperTypes.h"

// X is a macro the user of the list supplies; it is expanded once per row, which is how the
// pointer types, extern declarations, definitions and binding rows stay in step. The parameter
// list carries its own parentheses so that its commas do not split it into further macro
// arguments. Every row but the last ends in a backslash: a row added at the end needs one put on
// the row before it, or the list stops there. A // comment cannot stand between rows, because the
// backslash would carry it on over the next row.
#define GRIDLARK_REAPER_FUNCTIONS(X)                                                                        \
  X(MediaItem*, AddMediaItemToTrack, (MediaTrack * tr))                                                     \
  X(void, CSurf_GoEnd, ())                                                                                  \
  X(void, CSurf_OnPlay, ())                                                                                 \
  X(void, CSurf_OnRecord, ())                                                                               \
  X(void, CSurf_OnStop, ())                                                                                 \
  X(void, CSurf_OnTempoChange, (double bpm))                                                                \
  X(int, CountEnvelopePoints, (TrackEnvelope * envelope))                                                   \
  X(int, CountMediaItems, (ReaProject * proj))                                                              \
  X(int, CountSelectedMediaItems, (ReaProject * proj))                                                      \
  X(int, CountTakeEnvelopes, (MediaItem_Take * take))                                                       \
  X(int, CountTakes, (MediaItem * item))                                                                    \
  X(int, CountTempoTimeSigMarkers, (ReaProject * proj))                                                     \
  X(int, CountTrackMediaItems, (MediaTrack * track))                                                        \
  X(int, CountTracks, (ReaProject * proj))                                                                  \
  X(MediaItem*, CreateNewMIDIItemInProj, (MediaTrack * track, double starttime, double endtime,             \
                                          const bool* qnInOptional))                                        \
  X(bool, DeleteEnvelopePointRange, (TrackEnvelope * envelope, double time_start, double time_end))         \
  X(bool, DeleteTrackMediaItem, (MediaTrack * tr, MediaItem * it))                                          \
  X(int, DockIsChildOfDock, (HWND hwnd, bool* isFloatingDockerOut))                                         \
  X(void, DockWindowActivate, (HWND hwnd))                                                                  \
  X(void, DockWindowAddEx, (HWND hwnd, const char* name, const char* identstr, bool allowShow))             \
  X(void, DockWindowRemove, (HWND hwnd))                                                                    \
  X(ReaProject*, EnumProjects, (int idx, char* projfnOutOptional, int projfnOutOptional_sz))                \
  X(bool, Envelope_SortPoints, (TrackEnvelope * envelope))                                                  \
  X(MediaItem_Take*, GetActiveTake, (MediaItem * item))                                                     \
  X(void*, GetColorThemeStruct, (int* szOut))                                                               \
  X(double, GetCursorPositionEx, (ReaProject * proj))                                                       \
  X(bool, GetEnvelopePoint, (TrackEnvelope * envelope, int ptidx, double* timeOutOptional,                  \
                             double* valueOutOptional, int* shapeOutOptional, double* tensionOutOptional,   \
                             bool* selectedOutOptional))                                                    \
  X(int, GetDisplayedMediaItemColor, (MediaItem * item))                                                    \
  X(const char*, GetExePath, ())                                                                            \
  X(TrackEnvelope*, GetFXEnvelope, (MediaTrack * track, int fxindex, int parameterindex, bool create))      \
  X(int, GetGlobalAutomationOverride, ())                                                                   \
  X(double, GetHZoomLevel, ())                                                                              \
  X(ReaProject*, GetItemProjectContext, (MediaItem * item))                                                 \
  X(HWND, GetMainHwnd, ())                                                                                  \
  X(MediaTrack*, GetMasterTrack, (ReaProject * proj))                                                       \
  X(MediaItem*, GetMediaItem, (ReaProject * proj, int itemidx))                                             \
  X(double, GetMediaItemInfo_Value, (MediaItem * item, const char* parmname))                               \
  X(MediaItem_Take*, GetMediaItemTake, (MediaItem * item, int tk))                                          \
  X(MediaItem_Take*, GetMediaItemTakeByGUID, (ReaProject * project, const GUID* guid))                      \
  X(double, GetMediaItemTakeInfo_Value, (MediaItem_Take * take, const char* parmname))                      \
  X(MediaItem*, GetMediaItemTake_Item, (MediaItem_Take * take))                                             \
  X(PCM_source*, GetMediaItemTake_Source, (MediaItem_Take * take))                                          \
  X(MediaTrack*, GetMediaItem_Track, (MediaItem * item))                                                    \
  X(double, GetMediaTrackInfo_Value, (MediaTrack * tr, const char* parmname))                               \
  X(void, GetMouseModifier, (const char* context, int modifier_flag, char* action, int action_sz))          \
  X(double, GetPlayPosition2Ex, (ReaProject * proj))                                                        \
  X(double, GetPlayPositionEx, (ReaProject * proj))                                                         \
  X(int, GetPlayStateEx, (ReaProject * proj))                                                               \
  X(void, GetProjectPathEx, (ReaProject * proj, char* buf, int buf_sz))                                     \
  X(const char*, GetResourcePath, ())                                                                       \
  X(MediaItem*, GetSelectedMediaItem, (ReaProject * proj, int selitem))                                     \
  X(MediaTrack*, GetSelectedTrack, (ReaProject * proj, int seltrackidx))                                    \
  X(bool, GetSetItemState2, (MediaItem * item, char* str, int maxlen, bool isundo))                         \
  X(void*, GetSetMediaItemInfo, (MediaItem * item, const char* parmname, void* setNewValue))                \
  X(void*, GetSetMediaItemTakeInfo, (MediaItem_Take * tk, const char* parmname, void* setNewValue))         \
  X(void*, GetSetMediaTrackInfo, (MediaTrack * tr, const char* parmname, void* setNewValue))                \
  X(int, GetSetRepeatEx, (ReaProject * proj, int val))                                                      \
  X(bool, GetSetTrackState2, (MediaTrack * track, char* str, int maxlen, bool isundo))                      \
  X(TrackEnvelope*, GetTakeEnvelope, (MediaItem_Take * take, int envidx))                                   \
  X(TrackEnvelope*, GetTakeEnvelopeByName, (MediaItem_Take * take, const char* envname))                    \
  X(bool, GetTempoTimeSigMarker, (ReaProject * proj, int ptidx, double* timeposOut, int* measureposOut,     \
                                  double* beatposOut, double* bpmOut, int* timesig_numOut,                  \
                                  int* timesig_denomOut, bool* lineartempoOut))                             \
  X(int, GetToggleCommandStateEx, (int section_id, int command_id))                                         \
  X(MediaTrack*, GetTrack, (ReaProject * proj, int trackidx))                                               \
  X(int, GetTrackAutomationMode, (MediaTrack * tr))                                                         \
  X(GUID*, GetTrackGUID, (MediaTrack * tr))                                                                 \
  X(MediaItem*, GetTrackMediaItem, (MediaTrack * tr, int itemidx))                                          \
  X(bool, GetTrackName, (MediaTrack * track, char* bufOut, int bufOut_sz))                                  \
  X(bool, GetTrackStateChunk, (MediaTrack * track, char* strNeedBig, int strNeedBig_sz,                     \
                               bool isundoOptional))                                                        \
  X(bool, InsertEnvelopePoint, (TrackEnvelope * envelope, double time, double value, int shape,             \
                                double tension, bool selected, bool* noSortInOptional))                     \
  X(int, InsertMedia, (const char* file, int mode))                                                         \
  X(void, InsertTrackAtIndex, (int idx, bool wantDefaults))                                                 \
  X(bool, IsTrackSelected, (MediaTrack * track))                                                            \
  X(HWND, MIDIEditor_GetActive, ())                                                                         \
  X(MediaItem_Take*, MIDIEditor_GetTake, (HWND midieditor))                                                 \
  X(bool, MIDIEditor_LastFocused_OnCommand, (int command_id, bool islistviewcommand))                       \
  X(MIDI_eventlist*, MIDI_eventlist_Create, ())                                                             \
  X(void, MIDI_eventlist_Destroy, (MIDI_eventlist * evtlist))                                               \
  X(void, Main_OnCommandEx, (int command, int flag, ReaProject* proj))                                      \
  X(bool, MoveMediaItemToTrack, (MediaItem * item, MediaTrack * desttr))                                    \
  X(PCM_sink*, PCM_Sink_CreateEx, (ReaProject * proj, const char* filename, const char* cfg, int cfg_sz,    \
                                 int nch, int srate, bool buildpeaks))                                      \
  X(const char*, PCM_Sink_GetExtension, (const char* data, int data_sz))                                    \
  X(PCM_source*, PCM_Source_CreateFromFileEx, (const char* filename, bool forcenoMidiImp))                  \
  X(void, PreventUIRefresh, (int prevent_count))                                                            \
  X(KbdSectionInfo*, SectionFromUniqueID, (int uniqueID))                                                  \
  X(void, SelectAllMediaItems, (ReaProject * proj, bool selected))                                          \
  X(void, SetEditCurPos2, (ReaProject * proj, double time, bool moveview, bool seekplay))                   \
  X(bool, SetEnvelopePoint, (TrackEnvelope * envelope, int ptidx, double* timeInOptional,                   \
                             double* valueInOptional, int* shapeInOptional, double* tensionInOptional,      \
                             bool* selectedInOptional, bool* noSortInOptional))                             \
  X(bool, SetItemStateChunk, (MediaItem * item, const char* str, bool isundoOptional))                      \
  X(bool, SetMediaItemInfo_Value, (MediaItem * item, const char* parmname, double newvalue))                \
  X(bool, SetMediaItemPosition, (MediaItem * item, double position, bool refreshUI))                        \
  X(void, SetMediaItemSelected, (MediaItem * item, bool selected))                                          \
  X(bool, SetMediaItemTakeInfo_Value, (MediaItem_Take * take, const char* parmname, double newvalue))       \
  X(bool, SetMediaTrackInfo_Value, (MediaTrack * tr, const char* parmname, double newvalue))                \
  X(void, SetOnlyTrackSelected, (MediaTrack * track))                                                       \
  X(bool, SetTrackStateChunk, (MediaTrack * track, const char* str, bool isundoOptional))                   \
  X(void, ShowConsoleMsg, (const char* msg))                                                                \
  X(double, TimeMap2_GetDividedBpmAtTime, (ReaProject * proj, double time))                                 \
  X(double, TimeMap2_beatsToTime, (ReaProject * proj, double tpos, const int* measuresInOptional))          \
  X(double, TimeMap2_timeToBeats, (ReaProject * proj, double tpos, int* measuresOutOptional,                \
                                   int* cmlOutOptional, double* fullbeatsOutOptional,                       \
                                   int* cdenomOutOptional))                                                 \
  X(double, TimeMap2_timeToQN, (ReaProject * proj, double tpos))                                            \
  X(void, TimeMap_GetTimeSigAtTime, (ReaProject * proj, double time, int* timesig_numOut,                   \
                                     int* timesig_denomOut, double* tempoOut))                              \
  X(int, TrackFX_AddByName, (MediaTrack * track, const char* fxname, bool recFX, int instantiate))          \
  X(int, TrackFX_GetCount, (MediaTrack * track))                                                            \
  X(bool, TrackFX_GetEnabled, (MediaTrack * track, int fx))                                                 \
  X(GUID*, TrackFX_GetFXGUID, (MediaTrack * track, int fx))                                                 \
  X(bool, TrackFX_GetOpen, (MediaTrack * track, int fx))                                                    \
  X(double, TrackFX_GetParam, (MediaTrack * track, int fx, int param, double* minvalOut, double* maxvalOut))\
  X(int, TrackFX_GetRecCount, (MediaTrack * track))                                                         \
  X(void, TrackFX_SetEnabled, (MediaTrack * track, int fx, bool enabled))                                   \
  X(bool, TrackFX_SetParamNormalized, (MediaTrack * track, int fx, int param, double value))                \
  X(void, TrackFX_Show, (MediaTrack * track, int index, int showFlag))                                      \
  X(void, TrackList_AdjustWindows, (bool isMinor))                                                          \
  X(void, Undo_BeginBlock2, (ReaProject * proj))                                                            \
  X(void, Undo_EndBlock2, (ReaProject * proj, const char* descchange, int extraflags))                      \
  X(void, UpdateArrange, ())                                                                                \
  X(void, UpdateItemInProject, (MediaItem * item))                                                          \
  X(void, UpdateTimeline, ())                                                                               \
  X(bool, ValidatePtr, (void* pointer, const char* ctypename))                                              \
  X(bool, ValidatePtr2, (ReaProject * proj, void* pointer, const char* ctypename))                          \
  X(void, adjustZoom, (double amt, int forceset, bool doupd, int centermode))                               \
  X(bool, file_exists, (const char* path))                                                                  \
  X(void, format_timestr_pos, (double tpos, char* buf, int buf_sz, int modeoverride))                       \
  X(void, genGuid, (GUID * g))                                                                              \
  X(void*, get_config_var, (const char* name, int* szOut))                                                  \
  X(void, guidToString, (const GUID* g, char* destNeed64))                                                  \
  X(double, parse_timestr_pos, (const char* buf, int modeoverride))                                         \
  X(int, kbd_translateAccelerator, (HWND hwnd, MSG * msg, KbdSectionInfo * section))                         \
  X(void*, plugin_getapi, (const char* name))                                                               \
  X(int, plugin_register, (const char* name, void* infostruct))                                             \
  X(void, stringToGuid, (const char* str, GUID* g))                                                         \
  X(double, time_precise, ())

// Functions that older REAPER versions lack: bound when REAPER has them,
// else left null, and every caller has a way without them.
#define GRIDLARK_REAPER_OPTIONAL_FUNCTIONS(X)                                                               \
  X(PCM_source*, GetMediaSourceParent, (PCM_source * src))                                                  \
  X(bool, PCM_Source_GetSectionInfo, (PCM_source * src, double* offsOut, double* lenOut, bool* revOut))

// One function-pointer type per API function: ReaperFn_<name>.
#define GRIDLARK_REAPER_FN_TYPE(ret, name, params) using ReaperFn_##name = ret(*) params;
// Pasting the parenthesised parameters after ret(*) gives a complete pointer type: the GetTrack
// row yields using ReaperFn_GetTrack = MediaTrack*(*)(ReaProject * proj, int trackidx). The
// parameter names are only documentation and do not affect the type. Binding goes through void**,
// so the compiler cannot compare a row with the function REAPER really exports; a wrong return
// type, parameter type or parameter count still compiles and shows only when the function is
// called. A function must be in just one of the two lists, since the binding code expands both and
// would define its pointer twice.
GRIDLARK_REAPER_FUNCTIONS(GRIDLARK_REAPER_FN_TYPE)
GRIDLARK_REAPER_OPTIONAL_FUNCTIONS(GRIDLARK_REAPER_FN_TYPE)
#undef GRIDLARK_REAPER_FN_TYPE
