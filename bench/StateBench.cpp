// Saving and loading the main plug-in's state with a 64 x 64 grid whose
// every slot holds an item: the CPU time of SerializeState and of
// UnserializeState into a new instance, against a goal of 50 ms each.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchFigures.h"
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Slot.h"
#include "kit/ByteChunk.h"
#include "sim/reaper/MediaSource.h"
#include "sim/reaper/Reaper.h"

namespace {

constexpr int kRows = 64;
constexpr int kColumns = 64;
constexpr double kGoalMilliseconds = 50.0;

class FullGrid {
 public:
  FullGrid() {
    ReaProject* project = reaper.currentProject();
    source = newInstance();
    source->clearGrid();
    source->buildGrid(kRows, kColumns);
    for (int column = 0; column < kColumns; ++column) {
      MediaTrack* track = reaper.addTrack(project, "Column " + std::to_string(column + 1));
      source->getGroup(column)->setTrack(track);
      for (int row = 0; row < kRows; ++row) {
        source->getSlot(row, column)->setItem(
            reaper.addItem(track, 0.0, 2.0, std::make_unique<sim::MediaSource>("WAVE", 2.0)));
      }
    }
    reaper.runMainThread();
  }

  std::unique_ptr<gridlark::Gridlark> newInstance() {
    auto plug = std::make_unique<gridlark::Gridlark>(sim::Host::callback());
    reaper.runMainThread();
    return plug;
  }

  sim::Reaper reaper;
  std::unique_ptr<gridlark::Gridlark> source;
};

void reportMilliseconds(benchmark::State& state, double seconds) {
  bench::reportFigure(state, seconds * 1000.0 / static_cast<double>(state.iterations()), kGoalMilliseconds,
                      "ms, 64 x 64 slots filled");
}

void BM_SaveState(benchmark::State& state) {
  FullGrid grid;
  double measured = 0.0;
  for (auto _ : state) {
    ByteChunk chunk;
    const double start = bench::threadSeconds();
    if (!grid.source->SerializeState(chunk)) state.SkipWithError("the state was not saved");
    const double elapsed = bench::threadSeconds() - start;
    state.SetIterationTime(elapsed);
    measured += elapsed;
    state.counters["state_bytes"] = chunk.Size();
  }
  reportMilliseconds(state, measured);
}
BENCHMARK(BM_SaveState)->UseManualTime()->Unit(benchmark::kMillisecond);

// Reopening the project: the instance that saved is gone, so every slot
// takes its item back (none is duplicated) in a new instance.
void BM_LoadState(benchmark::State& state) {
  FullGrid grid;
  ByteChunk chunk;
  grid.source->SerializeState(chunk);
  grid.source.reset();
  double measured = 0.0;
  for (auto _ : state) {
    std::unique_ptr<gridlark::Gridlark> target = grid.newInstance();
    // The simulated host logs every call of an instance it did not load;
    // REAPER keeps no such log, so it does not grow from load to load.
    grid.reaper.host().clearUnattributedLog();
    const double start = bench::threadSeconds();
    const int read = target->UnserializeState(chunk, 0);
    const double elapsed = bench::threadSeconds() - start;
    const bool filled = target->getSlot(kRows - 1, kColumns - 1)->getItem() != nullptr;
    if (read != chunk.Size() || target->getSceneCount() != kRows || !filled) {
      state.SkipWithError("the state was not loaded");
    }
    state.SetIterationTime(elapsed);
    measured += elapsed;
    target.reset();
  }
  reportMilliseconds(state, measured);
}
BENCHMARK(BM_LoadState)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
