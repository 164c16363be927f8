// The main plug-in's window, 8 x 8 cells with 64 coloured clips, drawn by the
// plug-in in this process against the simulated REAPER: a full redraw of
// every control, and an idle timer tick that finds nothing dirty. Each
// reports its time as a fraction of one 20 ms frame (50 frames a second).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchFigures.h"
#include "core/Gridlark.h"
#include "core/Slot.h"
#include "kit/IGraphics.h"
#include "sim/reaper/Item.h"
#include "sim/reaper/MediaSource.h"
#include "sim/reaper/Reaper.h"

namespace {

constexpr double kFrameSeconds = 0.020;
constexpr double kMeasure = 2.0;

class WindowSession {
 public:
  WindowSession() {
    MediaTrack* track = reaper.addTrack(reaper.currentProject(), "Clips");
    plug = std::make_unique<gridlark::Gridlark>(sim::Host::callback());
    reaper.runMainThread();
    int shade = 0;
    for (int row = 0; row < plug->getSceneCount(); ++row) {
      for (int column = 0; column < plug->getGroupCount(); ++column) {
        MediaItem* item = reaper.addItem(track, 0.0, kMeasure, std::make_unique<sim::MediaSource>("WAVE", kMeasure));
        shade = (shade + 37) % 256;
        reaper.item(item)->info.set("I_CUSTOMCOLOR", shade | (128 << 8) | ((255 - shade) << 16) | 0x1000000);
        gridlark::Slot* slot = plug->getSlot(row, column);
        slot->setItem(item);
        plug->stopSlot(slot);
      }
    }
    graphics().SetAllControlsDirty();
    // A control may ask for one more redraw after its first (a value it
    // took from the plug-in): the window settles within a few ticks.
    for (int settling = 0; settling < 5 && tick();) ++settling;
  }

  ~WindowSession() { plug.reset(); }

  IGraphics& graphics() { return *plug->GetGUI(); }

  // What the window's timer does: collect the dirty controls and draw them.
  bool tick() {
    IRect dirty;
    if (!graphics().IsDirty(dirty)) return false;
    graphics().Draw(dirty);
    return true;
  }

 private:
  sim::Reaper reaper;
  std::unique_ptr<gridlark::Gridlark> plug;
};

void reportFrameFraction(benchmark::State& state, double seconds, double goal) {
  bench::reportFigure(state, seconds / static_cast<double>(state.iterations()) / kFrameSeconds, goal,
                      "of a 20 ms frame");
}

void BM_FullRedraw(benchmark::State& state) {
  WindowSession session;
  double measured = 0.0;
  for (auto _ : state) {
    session.graphics().SetAllControlsDirty();
    const double start = bench::threadSeconds();
    const bool drew = session.tick();
    const double elapsed = bench::threadSeconds() - start;
    if (!drew) state.SkipWithError("nothing was drawn");
    state.SetIterationTime(elapsed);
    measured += elapsed;
  }
  reportFrameFraction(state, measured, 0.10);
}
BENCHMARK(BM_FullRedraw)->UseManualTime();

void BM_IdleTick(benchmark::State& state) {
  WindowSession session;
  double measured = 0.0;
  for (auto _ : state) {
    const double start = bench::threadSeconds();
    const bool drew = session.tick();
    const double elapsed = bench::threadSeconds() - start;
    if (drew) state.SkipWithError("an idle window drew");
    state.SetIterationTime(elapsed);
    measured += elapsed;
  }
  reportFrameFraction(state, measured, 0.001);
}
BENCHMARK(BM_IdleTick)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
