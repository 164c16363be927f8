// REAPER's media source and sink interfaces, and the records they pass.
// Slot order and signatures are part of the binary interface with REAPER:
// never reorder, insert or remove a virtual function here.
#pragma once

#include <cstdint>

#include "platform/reaper/ReaperDeletion.h"
#include "platform/win32/win32.h"

class ProjectStateContext;
class MediaItem;
class MediaItem_Take;

// REAPER's sample type.
typedef double ReaSample;

// Extension calls (`PCM_source::Extended`) that our code makes or answers.
// parm1 MediaItem*, parm2 MediaItem_Take*: the item and take that play the source.
inline constexpr int kSourceExtSetItemContext = 0x10004;
// parm1 midi_realtime_write_struct_t*: events to add to a MIDI source;
// parm2 an optional int* quantise mode (null: none).
inline constexpr int kSourceExtAddMidiEvents = 0x10005;
// "Set size" of a MIDI source: parm1 double* start, parm2 double* end, parm3
// the flags themselves, cast to a pointer (not a pointer to them). The source
// may move start and end so as not to erase content, and writes the values it
// used back through parm1 and parm2.
inline constexpr int kSourceExtSetMidiStartAndEnd = 0x9000C;
// Flags of kSourceExtSetMidiStartAndEnd.
inline constexpr int kMidiSizeInQuarterNotes = 1;
inline constexpr int kMidiSizeResizePooled = 2;

// One short MIDI event: its frame offset in the block, its size and its
// bytes (longer events continue past the four bytes declared here).
struct MIDI_event_t {
  int frame_offset;
  int size;
  unsigned char midi_message[4];
};

// A list of MIDI events, owned by REAPER (MIDI_eventlist_Create/Destroy).
// The destructor's slot is DeletingDestructor, the last
// (platform/reaper/ReaperDeletion.h).
class MIDI_eventlist {
 public:
  virtual void AddItem(MIDI_event_t* event) = 0;
  virtual MIDI_event_t* EnumItems(int* bytePosition) = 0;
  virtual void DeleteItem(int bytePosition) = 0;
  virtual int GetSize() = 0;
  virtual void Empty() = 0;

  virtual void* DeletingDestructor(unsigned int flags) = 0;

 protected:
  ~MIDI_eventlist() = default;
};

GRIDLARK_REAPER_DEFAULT_DELETE(MIDI_eventlist);

// A block of samples asked of a source (GetSamples).
struct PCM_source_transfer_t {
  double time_s;       // source time of the first frame
  double samplerate;   // rate the caller wants
  int nch;             // channels the caller wants
  int length;          // frames the caller wants
  ReaSample* samples;  // nch * length, interleaved by frame
  int samples_out;     // frames the source wrote
  MIDI_eventlist* midi_events;
  double approximate_playback_latency;
  double absolute_time_s;
  double force_bpm;
};

// A block of peaks asked of a source (GetPeakInfo). REAPER's record goes on
// after `samplerate`: pass on one that REAPER made, never make one here.
struct PCM_source_peaktransfer_t {
  double start_time;
  double peakrate;
  int numpeak_points;
  int nchpeaks;
  ReaSample* peaks;
  int peaks_out;
  int output_mode;
  double absolute_time_s;
  ReaSample* peaks_minvals;
  int peaks_minvals_used;
  double samplerate;
};

// Events written into a MIDI source in real time (extension 0x10005).
// REAPER reads all of it.
struct midi_realtime_write_struct_t {
  double global_time;
  double global_item_time;
  double srate;
  int length;  // samples
  // 0 overdub, 1 replace, -1 literal add, -2 literal without default curves,
  // 65536 + a 16-bit channel mask: replace on those channels.
  int overwritemode;
  MIDI_eventlist* events;
  double item_playrate;
  double latency;
  unsigned int* overwrite_actives;  // read only when overwritemode > 0
  double do_not_quantize_past_sec;  // how far ahead quantising may never move events; 0: not used
};

// What a source writes into, or reads from, the lines of its block in a
// state chunk (SaveState, LoadState): REAPER writes the block's first line
// ("<SOURCE " and the source's type) and its end (">") itself. AddLine takes
// a printf format. GetLine answers -1 after the last line.
// The destructor's slot is DeletingDestructor (platform/reaper/ReaperDeletion.h).
class ProjectStateContext {
 public:
  virtual void* DeletingDestructor(unsigned int flags) = 0;

  virtual void AddLine(const char* format, ...) = 0;
  virtual int GetLine(char* buffer, int bufferSize) = 0;
  virtual int64_t GetOutputSize() = 0;
  virtual int GetTempFlag() = 0;
  virtual void SetTempFlag(int flag) = 0;

 protected:
  ~ProjectStateContext() = default;
};

GRIDLARK_REAPER_DEFAULT_DELETE(ProjectStateContext);

// The destructor's slot is DeletingDestructor (platform/reaper/ReaperDeletion.h).
class PCM_source {
 public:
  virtual void* DeletingDestructor(unsigned int flags) = 0;

  virtual PCM_source* Duplicate() = 0;

  virtual bool IsAvailable() = 0;
  virtual void SetAvailable(bool) {}
  virtual const char* GetType() = 0;
  virtual const char* GetFileName() { return nullptr; }
  virtual bool SetFileName(const char* newFileName) = 0;

  virtual PCM_source* GetSource() { return nullptr; }
  virtual void SetSource(PCM_source*) {}

  virtual int GetNumChannels() = 0;
  virtual double GetSampleRate() = 0;
  virtual double GetLength() = 0;
  virtual double GetLengthBeats() { return -1.0; }
  virtual int GetBitsPerSample() { return 0; }
  virtual double GetPreferredPosition() { return -1.0; }

  virtual int PropertiesWindow(HWND parent) = 0;

  virtual void GetSamples(PCM_source_transfer_t* block) = 0;
  virtual void GetPeakInfo(PCM_source_peaktransfer_t* block) = 0;

  virtual void SaveState(ProjectStateContext* context) = 0;
  virtual int LoadState(const char* firstLine, ProjectStateContext* context) = 0;

  virtual void Peaks_Clear(bool deleteFile) = 0;
  virtual int PeaksBuild_Begin() = 0;
  virtual int PeaksBuild_Run() = 0;
  virtual void PeaksBuild_Finish() = 0;

  virtual int Extended(int, void*, void*, void*) { return 0; }

 protected:
  ~PCM_source() = default;
};

GRIDLARK_REAPER_DEFAULT_DELETE(PCM_source);

// The destructor's slot is DeletingDestructor (platform/reaper/ReaperDeletion.h).
class PCM_sink {
 public:
  PCM_sink() : m_st(0.0) {}
  virtual void* DeletingDestructor(unsigned int flags) = 0;

  virtual void GetOutputInfoString(char* buffer, int bufferSize) = 0;
  virtual double GetStartTime() { return m_st; }
  virtual void SetStartTime(double startTime) { m_st = startTime; }
  virtual const char* GetFileName() = 0;
  virtual int GetNumChannels() = 0;
  virtual double GetLength() = 0;
  virtual int64_t GetFileSize() = 0;

  virtual void WriteMIDI(MIDI_eventlist* events, int length, double sampleRate) = 0;
  virtual void WriteDoubles(ReaSample** samples, int length, int channels, int offset, int spacing) = 0;
  virtual bool WantMIDI() { return false; }

  virtual int GetLastSecondPeaks(int, ReaSample*) { return 0; }
  virtual void GetPeakInfo(PCM_source_peaktransfer_t*) {}

  virtual int Extended(int, void*, void*, void*) { return 0; }

 protected:
  ~PCM_sink() = default;
  double m_st;  // start time
};

GRIDLARK_REAPER_DEFAULT_DELETE(PCM_sink);
