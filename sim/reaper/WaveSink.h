// A REAPER sink that writes integer PCM WAV files, and a plain MIDI event
// list. The sink writes the samples as they come, through the file's own
// buffer (so that a plug-in writing from the audio thread makes it allocate
// nothing), and completes the header when it is deleted, as a real sink
// finishes its file when it is closed.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/reaper/PcmSource.h"

namespace sim {

class WaveSink final : public PCM_sink {
 public:
  WaveSink(std::string path, int channels, int sampleRate, int bitsPerSample);
  ~WaveSink();
  void* DeletingDestructor(unsigned int flags) override { return runDeletingDestructor(this, flags); }

  // The bits per sample of a WAV sink configuration ("evaw", bits, ...);
  // 0 for any other configuration.
  static int formatOf(const char* config, int size);

  bool isOpen() const { return open_; }

  void GetOutputInfoString(char* buffer, int bufferSize) override;
  const char* GetFileName() override { return path_.c_str(); }
  int GetNumChannels() override { return channels_; }
  double GetLength() override { return static_cast<double>(frames_) / sampleRate_; }
  int64_t GetFileSize() override { return 44 + dataBytes_; }
  void WriteMIDI(MIDI_eventlist*, int, double) override {}
  void WriteDoubles(ReaSample** samples, int length, int channels, int offset, int spacing) override;

 private:
  std::string path_;
  int channels_;
  int sampleRate_;
  int bitsPerSample_;
  int64_t frames_ = 0;
  int64_t dataBytes_ = 0;
  std::ofstream file_;
  bool open_ = false;
};

class EventList final : public MIDI_eventlist {
 public:
  // With room for the events a plug-in adds in a block or so.
  EventList();
  ~EventList() = default;
  void* DeletingDestructor(unsigned int flags) override { return runDeletingDestructor(this, flags); }
  void AddItem(MIDI_event_t* event) override;
  MIDI_event_t* EnumItems(int* bytePosition) override;
  void DeleteItem(int bytePosition) override;
  int GetSize() override { return static_cast<int>(events_.size() * sizeof(MIDI_event_t)); }
  void Empty() override { events_.clear(); }

 private:
  std::vector<MIDI_event_t> events_;
};

}  // namespace sim
