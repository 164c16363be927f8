// A small stand-in for REAPER behind the API function pointers: items, takes
// and tracks are plain test structs, the time functions are answered by a
// real time map, and sources are test subclasses with a settable length.
// Constructing a FakeReaper installs it; destroying it restores every pointer.
#pragma once

#include <string>
#include <vector>

#include "platform/reaper/ReaperApi.h"
#include "sim/reaper/TimeMap.h"

namespace gridlark::test {

// Answers every source call trivially.
class TrivialSource : public PCM_source {
 public:
  virtual ~TrivialSource() = default;
  void* DeletingDestructor(unsigned int flags) override { return runDeletingDestructor(this, flags); }
  bool IsAvailable() override { return true; }
  bool SetFileName(const char*) override { return false; }
  int GetNumChannels() override { return 2; }
  double GetSampleRate() override { return 48000.0; }
  int PropertiesWindow(HWND) override { return 0; }
  void GetSamples(PCM_source_transfer_t*) override {}
  void GetPeakInfo(PCM_source_peaktransfer_t*) override {}
  void SaveState(ProjectStateContext*) override {}
  int LoadState(const char*, ProjectStateContext*) override { return -1; }
  void Peaks_Clear(bool) override {}
  int PeaksBuild_Begin() override { return 0; }
  int PeaksBuild_Run() override { return 0; }
  void PeaksBuild_Finish() override {}
};

class FakeSource : public TrivialSource {
 public:
  explicit FakeSource(double length, const char* type = "WAVE") : length(length), type(type) {}

  double length;
  const char* type;

  PCM_source* Duplicate() override { return new FakeSource(length, type); }
  const char* GetType() override { return type; }
  double GetLength() override { return length; }
};

// A section of another source, as GetMediaSourceParent and
// PCM_Source_GetSectionInfo answer it.
class FakeSectionSource : public TrivialSource {
 public:
  FakeSectionSource(PCM_source* parent, double startOffset, double length)
      : parent(parent), startOffset(startOffset), length(length) {}

  PCM_source* parent;
  double startOffset;
  double length;

  PCM_source* Duplicate() override { return new FakeSectionSource(parent, startOffset, length); }
  const char* GetType() override { return "SECTION"; }
  double GetLength() override { return length; }
};

struct FakeTake {
  double playRate = 1.0;
  double startOffset = 0.0;
  PCM_source* source = nullptr;
};

struct FakeTrack {
  std::string name;
  double number = 1.0;
  double beatAttachMode = -1.0;
};

struct FakeItem {
  double position = 0.0;
  double length = 1.0;
  double snapOffset = 0.0;
  double beatAttachMode = -1.0;
  FakeTake take;
  FakeTrack* track = nullptr;
  bool lastPositionRefreshedUi = false;
};

class FakeReaper {
 public:
  FakeReaper();
  ~FakeReaper();
  FakeReaper(const FakeReaper&) = delete;
  FakeReaper& operator=(const FakeReaper&) = delete;

  static MediaItem* handle(FakeItem& item) { return reinterpret_cast<MediaItem*>(&item); }
  static MediaItem_Take* handle(FakeTake& take) { return reinterpret_cast<MediaItem_Take*>(&take); }
  static MediaTrack* handle(FakeTrack& track) { return reinterpret_cast<MediaTrack*>(&track); }
  ReaProject* project() { return reinterpret_cast<ReaProject*>(this); }

  sim::TimeMap timeMap;
  // The action text of each REAPER modifier number 0..7 in the item context.
  std::vector<std::string> itemMouseModifiers = std::vector<std::string>(8);
  // Handed out by genGuid, one after the other.
  std::vector<GUID> guids;
  std::vector<MediaTrack*> fxChainsShown;
  HWND mainWindow = reinterpret_cast<HWND>(&guids);

 private:
  std::vector<void*> saved_;
};

}  // namespace gridlark::test
