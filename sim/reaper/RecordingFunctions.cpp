/*
 * Implements the file, sink, source and MIDI list functions plug-ins call while recording, as
 * plain functions that installRecordingFunctions enters in the ApiTable. Filesystem failures are
 * taken as error codes and do not throw. Sinks, sources and event lists leave here as raw pointers
 * that the caller then owns.
 */
#include "sim/reaper/RecordingFunctions.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/reaper/PcmSource.h"
#include "platform/reaper/ReaperFunctions.h"
#include "sim/driver/SystemCalls.h"
#include "sim/reaper/ApiTable.h"
#include "sim/reaper/CallerBuffers.h"
#include "sim/reaper/Folders.h"
#include "sim/reaper/MediaSource.h"
#include "sim/reaper/Reaper.h"
#include "sim/reaper/WaveFile.h"
#include "sim/reaper/WaveSink.h"

namespace sim {

namespace {

// The project argument is ignored, so every project gets the same folder. A failure to create it
// goes unreported and the path is copied all the same.
void GetProjectPathEx(ReaProject*, char* buf, int buf_sz) {
  const std::string folder = Reaper::active()->folders().projectFolder();
  std::error_code ignored;
  std::filesystem::create_directories(os::pathFromUtf8(folder), ignored);
  copyText(folder, buf, buf_sz);
}

// A directory answers false, as does a path whose status cannot be read. Null is tested before the
// path is converted.
bool file_exists(const char* path) {
  std::error_code ignored;
  return path && std::filesystem::is_regular_file(os::pathFromUtf8(path), ignored);
}

const char* PCM_Sink_GetExtension(const char* data, int data_sz) {
  return WaveSink::formatOf(data, data_sz) ? "wav" : "";
}

// A format of 0 bits means the configuration was not accepted, and it is refused along with a
// channel count or sample rate below 1. The project and the last flag play no part.
PCM_sink* PCM_Sink_CreateEx(ReaProject*, const char* filename, const char* cfg, int cfg_sz, int nch, int srate,
                            bool) {
  const int bits = WaveSink::formatOf(cfg, cfg_sz);
  if (!filename || bits == 0 || nch <= 0 || srate <= 0) return nullptr;
  auto sink = std::make_unique<WaveSink>(filename, nch, srate, bits);
  // When the file could not be opened, the unique_ptr destroys the sink as null is returned.
  return sink->isOpen() ? sink.release() : nullptr;
}

// A WAV file opens as a "WAVE" source of the file's length; anything else
// that exists as a source of length 0.
PCM_source* PCM_Source_CreateFromFileEx(const char* filename, bool) {
  // This turns away a null name too, so the calls below always get a path.
  if (!file_exists(filename)) return nullptr;
  if (const std::optional<WaveInfo> info = readWaveInfo(filename)) {
    return new MediaSource("WAVE", info->seconds(), filename, info->channels, info->sampleRate);
  }
  return new MediaSource("UNKNOWN", 0.0, filename);
}

MIDI_eventlist* MIDI_eventlist_Create() { return new EventList(); }

// REAPER frees a list through its table's deleting slot, whoever made it.
void MIDI_eventlist_Destroy(MIDI_eventlist* evtlist) { deleteReaperObject(evtlist); }

}  // namespace

// A function added above also needs its line here, or the table will not have it.
void installRecordingFunctions(ApiTable& table) {
  GRIDLARK_SIM_DEFINE(table, GetProjectPathEx);
  GRIDLARK_SIM_DEFINE(table, MIDI_eventlist_Create);
  GRIDLARK_SIM_DEFINE(table, MIDI_eventlist_Destroy);
  GRIDLARK_SIM_DEFINE(table, PCM_Sink_CreateEx);
  GRIDLARK_SIM_DEFINE(table, PCM_Sink_GetExtension);
  GRIDLARK_SIM_DEFINE(table, PCM_Source_CreateFromFileEx);
  GRIDLARK_SIM_DEFINE(table, file_exists);
}

}  // namespace sim
