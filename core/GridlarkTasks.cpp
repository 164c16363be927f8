// Where work runs: at once, on REAPER's main thread, or after the plug-in
// lock is released.
#include <exception>
#include <string>

#include "core/Gridlark.h"
#include "core/GridlarkControlSurface.h"
#include "kit/IGraphics.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

// A deferred task runs inside the lock's release, where an exception would
// end the process.
void runReportingFailure(const std::function<void()>& task) {
  try {
    task();
  } catch (const std::exception& error) {
    if (ShowConsoleMsg) ShowConsoleMsg((std::string("Gridlark: a task failed: ") + error.what() + "\n").c_str());
  } catch (...) {
    if (ShowConsoleMsg) ShowConsoleMsg("Gridlark: a task failed.\n");
  }
}

}  // namespace

void Gridlark::enqueueMainThreadTask(std::function<void()> task) {
  // An instance that never started has no surface and nothing to do.
  if (controlSurface) controlSurface->pushTask(MainThreadTask{std::move(task), 0});
}

void Gridlark::postToMainThread(std::function<void()> task) { enqueueMainThreadTask(std::move(task)); }

void Gridlark::postToMainThreadDelayed(int seconds, std::function<void()> task) {
  if (controlSurface) controlSurface->pushTask(MainThreadTask{std::move(task), currentWholeSecond() + seconds});
}

void Gridlark::runInMainThread(std::function<void()> task) {
  if (GetCurrentThreadId() == getMainThreadId()) {
    task();
  } else {
    enqueueMainThreadTask(std::move(task));
  }
}

void Gridlark::runUnlessLocked(std::function<void()> task) {
  if (GetLock().isHeldByCurrentThread()) {
    GetLock().deferOrRun([task = std::move(task)] { runReportingFailure(task); });
  } else {
    task();
  }
}

void Gridlark::runInMainThreadOutsideLock(std::function<void()> task) {
  runInMainThread([this, task = std::move(task)]() mutable { runUnlessLocked(std::move(task)); });
}

void Gridlark::refreshGui() {
  // A state load redraws once, when it ends: its parameters would otherwise
  // redraw the whole window once per cell.
  if (stateIsLoading) return;
  runInMainThread([this] {
    if (IGraphics* graphics = GetGUI()) graphics->SetAllControlsDirty();
  });
}

bool Gridlark::hasControlSurfaceRun() const { return controlSurface && controlSurface->hasRun(); }

bool Gridlark::isReady() const { return !stateIsLoading && hasControlSurfaceRun(); }

}  // namespace gridlark
