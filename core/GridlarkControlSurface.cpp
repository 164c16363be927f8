#include "core/GridlarkControlSurface.h"

#include <cmath>
#include <exception>
#include <string>

#include "core/Gridlark.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

int64_t currentWholeSecond() {
  // Unbound only in an instance that never started; everything is due there.
  if (!time_precise) return 0;
  return static_cast<int64_t>(std::floor(time_precise()));
}

void GridlarkControlSurface::pushTask(MainThreadTask task) {
  std::lock_guard<std::mutex> guard(mutex_);
  queue_.push(std::move(task));
}

bool GridlarkControlSurface::popTask(MainThreadTask& task) {
  std::lock_guard<std::mutex> guard(mutex_);
  return queue_.pop(task);
}

void GridlarkControlSurface::Run() {
  hasRun_ = true;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    queue_.reserveAhead();
  }
  if (owner_) {
    owner_->reserveRecordingRoom();
    owner_->takeBackRemadeRecordingItems();
    owner_->writeRecordedMidi();
    owner_->reserveTakeEnvelopeRoom();
    owner_->handleStopOfUnseenTransportStart();
  }
  MainThreadTask task;
  while (popTask(task)) {
    if (currentWholeSecond() < task.dueTime) {
      pushTask(std::move(task));
      return;
    }
    // The mutex is free while the task runs, so it may queue further tasks.
    runGuarded(task);
    task = MainThreadTask();
  }
}

void GridlarkControlSurface::runGuarded(MainThreadTask& task) {
  // An exception must not end the drain: the tasks behind it still have to
  // run, and nothing may escape into REAPER.
  try {
    if (task.task) task.task();
  } catch (const std::exception& error) {
    if (ShowConsoleMsg) ShowConsoleMsg((std::string("Gridlark: a task failed: ") + error.what() + "\n").c_str());
  } catch (...) {
    if (ShowConsoleMsg) ShowConsoleMsg("Gridlark: a task failed.\n");
  }
}

}  // namespace gridlark
