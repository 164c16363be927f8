// REAPER's handle types and the plain records its API passes around, as our
// code sees them. Handles are opaque: only REAPER (here, the simulator) knows
// what stands behind them.
#pragma once

#include <cstdint>

#include "platform/win32/win32.h"

class ReaProject;
class MediaTrack;
class MediaItem;
class MediaItem_Take;
class TrackEnvelope;
class PCM_source;
class PCM_sink;
class MIDI_eventlist;
struct KbdSectionInfo;

#if !defined(_WIN32) && !defined(GRIDLARK_GUID_DEFINED)
#define GRIDLARK_GUID_DEFINED
struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  unsigned char Data4[8];
};
#endif

#include "platform/reaper/PcmSource.h"
