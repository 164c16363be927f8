// The instance's control surface: REAPER calls Run on its main thread, and
// Run drains the queue of main-thread tasks that any thread may append to.
#pragma once

#include <mutex>

#include "core/MainThreadTask.h"
#include "core/MainThreadTaskQueue.h"
#include "platform/reaper/ReaperInterfaces.h"

namespace gridlark {

class Gridlark;

class GridlarkControlSurface final : public IReaperControlSurface {
 public:
  explicit GridlarkControlSurface(Gridlark* owner) : owner_(owner) {}
  // Tasks still queued are dropped without running; what they hold is released.
  ~GridlarkControlSurface() = default;
  void* DeletingDestructor(unsigned int flags) override { return runDeletingDestructor(this, flags); }

  const char* GetTypeString() override { return ""; }
  const char* GetDescString() override { return ""; }
  const char* GetConfigString() override { return ""; }
  // Runs the due tasks in queue order. A task that is not yet due goes to
  // the back and ends this run. A task that throws is reported to REAPER's
  // console and the queue goes on.
  void Run() override;
  void SetTrackListChange() override {}
  void SetPlayState(bool, bool, bool) override {}
  void SetTrackTitle(MediaTrack*, const char*) override {}
  void OnTrackSelection(MediaTrack*) override {}
  int Extended(int, void*, void*, void*) override { return 0; }

  // Any thread.
  void pushTask(MainThreadTask task);
  bool hasRun() const { return hasRun_; }
  Gridlark* getOwner() const { return owner_; }

 private:
  bool popTask(MainThreadTask& task);
  static void runGuarded(MainThreadTask& task);

  MainThreadTaskQueue queue_;
  bool hasRun_ = false;
  Gridlark* owner_;
  std::mutex mutex_;
};

}  // namespace gridlark
