// The source of a clip that is being recorded: it plays the recording's
// in-memory copy until the recording is finished, then hands every call to
// a REAPER source opened on the recorded file.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/AudioRecordingBuffer.h"
#include "platform/reaper/PcmSource.h"

namespace gridlark {

class AutoPlayClipPcmSource final : public PCM_source {
 public:
  AutoPlayClipPcmSource(int channelCount, double sampleRate, std::shared_ptr<AudioRecordingBuffer> buffer,
                        std::string fileName);
  ~AutoPlayClipPcmSource();
  void* DeletingDestructor(unsigned int flags) override { return runDeletingDestructor(this, flags); }
  AutoPlayClipPcmSource(const AutoPlayClipPcmSource&) = delete;
  AutoPlayClipPcmSource& operator=(const AutoPlayClipPcmSource&) = delete;

  PCM_source* Duplicate() override;
  bool IsAvailable() override;
  void SetAvailable(bool available) override;
  const char* GetType() override;
  const char* GetFileName() override;
  bool SetFileName(const char* newFileName) override;
  PCM_source* GetSource() override;
  void SetSource(PCM_source* source) override;
  int GetNumChannels() override;
  double GetSampleRate() override;
  double GetLength() override;
  double GetLengthBeats() override;
  int GetBitsPerSample() override;
  double GetPreferredPosition() override;
  int PropertiesWindow(HWND parent) override;
  void GetSamples(PCM_source_transfer_t* block) override;
  void GetPeakInfo(PCM_source_peaktransfer_t* block) override;
  void SaveState(ProjectStateContext* context) override;
  int LoadState(const char* firstLine, ProjectStateContext* context) override;
  void Peaks_Clear(bool deleteFile) override;
  int PeaksBuild_Begin() override;
  int PeaksBuild_Run() override;
  void PeaksBuild_Finish() override;
  int Extended(int call, void* parm1, void* parm2, void* parm3) override;

  // Opens the recorded file; from then on every call goes to it. Main
  // thread, after the sink has finished the file.
  void createRealSource();
  int64_t getBufferedFrameCount() const;
  const std::string& getRecordedFileName() const { return fileName; }
  bool hasRealSource() const { return realSource.load(std::memory_order_acquire) != nullptr; }

  static constexpr const char* kType = "vgac";
  // Whether the source is one of these: a source REAPER made from a chunk
  // such a source wrote reports the same type.
  static bool isOne(PCM_source* source);

 private:
  PCM_source* real() const { return realSource.load(std::memory_order_acquire); }
  void copyBufferedSamples(PCM_source_transfer_t* block) const;

  std::atomic<PCM_source*> realSource{nullptr};
  int channelCount;
  double sampleRate;
  std::atomic<std::shared_ptr<AudioRecordingBuffer>> buffer;
  std::string fileName;
  MediaItem* item = nullptr;
  MediaItem_Take* take = nullptr;
};

}  // namespace gridlark
