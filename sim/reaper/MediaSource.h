// Media sources of the simulated REAPER: a file source ("WAVE", "MIDI", or
// any type name) with a length, and the "SECTION" source that plays a part
// of a parent source.
//
// Sources made here register themselves, so that the model can tell its own
// sources from those a plug-in made (which it never deletes: their code may
// be unloaded before the model goes).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/reaper/ReaperTypes.h"

namespace sim {

// Answers every call that the model has no data for trivially.
class SourceBase : public PCM_source {
 public:
  SourceBase();
  virtual ~SourceBase();
  void* DeletingDestructor(unsigned int flags) final { return runDeletingDestructor(this, flags); }
  SourceBase(const SourceBase&) = delete;
  SourceBase& operator=(const SourceBase&) = delete;

  bool IsAvailable() override { return true; }
  int PropertiesWindow(HWND) override { return 0; }
  void GetSamples(PCM_source_transfer_t* block) override;
  void GetPeakInfo(PCM_source_peaktransfer_t* block) override;
  // The lines of the source's block in a chunk (SourceBlocks.cpp).
  void SaveState(ProjectStateContext* context) override;
  int LoadState(const char*, ProjectStateContext*) override { return -1; }
  void Peaks_Clear(bool) override {}
  int PeaksBuild_Begin() override { return 0; }
  int PeaksBuild_Run() override { return 0; }
  void PeaksBuild_Finish() override {}
};

// True for a live source made by the simulator (never dereferences it).
bool isSimulatorSource(const PCM_source* source);
// Deletes the source when the simulator made it; leaves any other alone.
void deleteIfSimulatorSource(PCM_source* source);

// A MIDI event written into a source: seconds from the source start and
// its three bytes.
struct RecordedMidiEvent {
  double time;
  unsigned char bytes[3];
};

class MediaSource : public SourceBase {
 public:
  MediaSource(std::string type, double length, std::string fileName = "", int channels = 2,
              double sampleRate = 48000.0);

  // A MIDI source takes realtime event writes (0x10005: each event's
  // frame_offset counts 1/1,024,000 s from the source start) and a size
  // (0x9000C: start and end in quarter notes, at the current project's tempo).
  int Extended(int call, void* parm1, void* parm2, void* parm3) override;
  // The events written so far, ordered by time (stable).
  std::vector<RecordedMidiEvent> midiEvents() const;
  void addMidiEvent(const RecordedMidiEvent& event);

  PCM_source* Duplicate() override;
  const char* GetType() override { return type_.c_str(); }
  const char* GetFileName() override { return fileName_.c_str(); }
  bool SetFileName(const char* name) override;
  int GetNumChannels() override { return channels_; }
  double GetSampleRate() override { return sampleRate_; }
  double GetLength() override { return length_; }
  double GetLengthBeats() override { return -1.0; }

  void setLength(double length) { length_ = length; }

 private:
  bool isMidi() const { return type_ == "MIDI"; }
  int addMidiEvents(const void* record);
  int setMidiSize(void* startInOut, void* endInOut, const void* flagsValue);

  mutable std::mutex midiMutex_;
  std::vector<RecordedMidiEvent> midiEvents_;
  std::string type_;
  double length_;
  std::string fileName_;
  int channels_;
  double sampleRate_;
};

// The simulator's own source behind the handle, else null.
MediaSource* simulatorMediaSource(PCM_source* source);

// REAPER's "SECTION" source: a part of a parent source, which it owns when
// the simulator made the parent. REAPER publishes no layout of its section
// object, only GetMediaSourceParent and PCM_Source_GetSectionInfo; this one
// keeps, where a guessed layout would look for the offset and the parent, a
// pattern that reads as neither a time nor an address.
class SectionSource : public SourceBase {
 public:
  SectionSource(PCM_source* parent, double startOffset, double length);
  ~SectionSource() override;

  PCM_source* Duplicate() override;
  const char* GetType() override { return "SECTION"; }
  bool SetFileName(const char*) override { return false; }
  PCM_source* GetSource() override { return parent_; }
  int GetNumChannels() override;
  double GetSampleRate() override;
  double GetLength() override { return length_; }

  PCM_source* parent() const { return parent_; }
  double startOffset() const { return startOffset_; }
  // The crossfade at the loop point of the section, seconds.
  double overlap() const { return overlap_; }
  void setOverlap(double overlap) { overlap_ = overlap; }

  static constexpr std::uint64_t kUnpublished = 0xFFF85EC71055EC71u;

 private:
  std::uint64_t unpublished_[4] = {kUnpublished, kUnpublished, kUnpublished, kUnpublished};
  double length_;
  PCM_source* parent_;
  double startOffset_;
  double overlap_ = 0.0;
};

// The simulator's own section source behind the handle, else null.
SectionSource* simulatorSectionSource(PCM_source* source);

std::unique_ptr<PCM_source> audioSource(double length, const std::string& fileName = "audio.wav");
std::unique_ptr<PCM_source> midiSource(double length, const std::string& fileName = "");
// A section of `parent` (adopted) from `startOffset` for `length` source seconds.
std::unique_ptr<PCM_source> sectionSource(std::unique_ptr<PCM_source> parent, double startOffset, double length);

}  // namespace sim
