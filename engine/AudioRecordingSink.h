// The sink of an audio recording: wraps REAPER's file sink and keeps a copy
// of what is written in memory, so that the new clip can play the recording
// while it is still being made.
#pragma once

#include <atomic>
#include <memory>

#include "engine/AudioRecordingBuffer.h"
#include "platform/reaper/PcmSource.h"

namespace gridlark {

class AutoPlayClipPcmSource;

class AutoPlayClipPcmSink final : public PCM_sink {
 public:
  // Takes `inner`; deleting this deletes it, which finishes the file.
  AutoPlayClipPcmSink(PCM_sink* inner, int sampleRate);
  ~AutoPlayClipPcmSink();
  void* DeletingDestructor(unsigned int flags) override { return runDeletingDestructor(this, flags); }
  AutoPlayClipPcmSink(const AutoPlayClipPcmSink&) = delete;
  AutoPlayClipPcmSink& operator=(const AutoPlayClipPcmSink&) = delete;

  void GetOutputInfoString(char* buffer, int bufferSize) override { inner->GetOutputInfoString(buffer, bufferSize); }
  double GetStartTime() override { return inner->GetStartTime(); }
  void SetStartTime(double startTime) override { inner->SetStartTime(startTime); }
  const char* GetFileName() override { return inner->GetFileName(); }
  int GetNumChannels() override { return inner->GetNumChannels(); }
  double GetLength() override { return inner->GetLength(); }
  int64_t GetFileSize() override { return inner->GetFileSize(); }
  void WriteMIDI(MIDI_eventlist* events, int length, double sampleRate) override {
    inner->WriteMIDI(events, length, sampleRate);
  }
  void WriteDoubles(ReaSample** samples, int length, int channels, int offset, int spacing) override;
  bool WantMIDI() override { return inner->WantMIDI(); }
  int GetLastSecondPeaks(int count, ReaSample* peaks) override { return inner->GetLastSecondPeaks(count, peaks); }
  void GetPeakInfo(PCM_source_peaktransfer_t* block) override { inner->GetPeakInfo(block); }
  int Extended(int call, void* parm1, void* parm2, void* parm3) override {
    return inner->Extended(call, parm1, parm2, parm3);
  }

  // Main thread: room in memory for the next seconds of the recording.
  void reserveAhead();
  // A new source that plays what this sink has written so far.
  AutoPlayClipPcmSource* createAutoPlaySource();
  int64_t getFramesWritten() const { return framesWritten.load(std::memory_order_acquire); }

 private:
  PCM_sink* inner;
  int sampleRate;
  std::shared_ptr<AudioRecordingBuffer> buffer;
  std::atomic<int64_t> framesWritten{0};
};

}  // namespace gridlark
