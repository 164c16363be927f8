// The main plug-in's audio block, hosted by the simulated REAPER in this
// process: the beat step (a block whose per-beat walk settles the slots and
// lengthens every looped item) on a grid of 8 x 8 and on a full 64 x 64 grid
// with 16 to 1024 looping slots, and a block within a beat.
//
// Each reports its CPU time as a fraction of the real-time budget of a
// 64-frame block at 48 kHz. The simulated host's time info and API are part
// of the measured block, and most of a beat step: a beat step is judged on
// the plug-in's own share (the block less the time spent inside the host,
// clocked in further steps of its own, as clocking every host call slows the
// block), with the whole block and the REAPER API calls per looping slot
// beside it, so that the cost can be judged on any host. The last benchmark
// counts the calls an idle filled slot adds to a step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchFigures.h"
#include "bench/BenchGrid.h"
#include "bench/HostTimeOn.h"
#include "core/GlobalParameters.h"
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Slot.h"
#include "sim/host/HostTime.h"
#include "sim/reaper/Item.h"
#include "sim/reaper/MediaSource.h"
#include "sim/reaper/Reaper.h"
#include "sim/reaper/TransportModel.h"

namespace {

constexpr int kFrames = 64;
constexpr double kSampleRate = 48000.0;
constexpr double kBeat = 0.5;  // 120 bpm
constexpr double kMeasure = 2.0;

// A grid of rows x columns whose every slot holds a looped item; `looping`
// of them, spread evenly over the grid, play.
class EngineSession {
 public:
  EngineSession(int rows, int columns, int looping) {
    reaper.host().setSampleRate(kSampleRate);
    reaper.host().setBlockSize(kFrames);
    project = reaper.currentProject();
    plug = bench::newGridlarkWithGrid(reaper, rows, columns);
    // Groups that do not stop each other, so that every looping slot plays on.
    plug->GetParam(gridlark::GlobalParam::DefaultExclusiveMode)->Set(0.0);
    for (int column = 0; column < columns; ++column) {
      MediaTrack* track = reaper.addTrack(project, "Column " + std::to_string(column + 1));
      plug->getGroup(column)->setTrack(track);
      plug->getGroup(column)->setExclusiveMode(gridlark::Group::kOff);
      for (int row = 0; row < rows; ++row) {
        MediaItem* item = reaper.addItem(track, 0.0, kMeasure, std::make_unique<sim::MediaSource>("WAVE", kMeasure));
        reaper.item(item)->info.set("B_LOOPSRC", 1.0);
        gridlark::Slot* slot = plug->getSlot(row, column);
        slot->setItem(item);
        plug->stopSlot(slot);
      }
    }
    reaper.runMainThread();
    reaper.transport().play(project);
    processAt(0.01);
    const int slots = rows * columns;
    for (int n = 0; n < looping; ++n) {
      const int index = static_cast<int>(static_cast<std::int64_t>(n) * slots / looping);
      gridlark::Slot* slot = plug->getSlot(index / columns, index % columns);
      plug->triggerSlot(slot, false);
      loopingItems.push_back(reaper.item(slot->getItem()));
    }
    processAt(kBeat + 0.01);
    reaper.runMainThread();
    reaper.host().clearUnattributedLog();
  }

  ~EngineSession() { plug.reset(); }

  // One block at the given play position, on this thread.
  void processAt(double position) {
    reaper.playback(project).playPosition = position;
    AEffect& effect = plug->GetAEffect();
    effect.processDoubleReplacing(&effect, inputs.data(), outputs.data(), kFrames);
  }

  // Every looped item ends in the current measure again, so that the next
  // beat step lengthens all of them.
  void shortenItems(double position) {
    for (sim::Item* item : loopingItems) item->info.set(sim::infoKey("D_LENGTH"), position + kBeat);
  }

  size_t loopingSlotCount() const { return plug->getLoopingSlots().size(); }
  std::uint64_t apiCalls() { return reaper.api().callCount(); }
  // The simulated host records every host call; REAPER keeps none.
  void clearHostLog() { reaper.host().clearUnattributedLog(); }

 private:
  sim::Reaper reaper;
  ReaProject* project = nullptr;
  std::unique_ptr<gridlark::Gridlark> plug;
  std::vector<sim::Item*> loopingItems;
  std::vector<double> silence = std::vector<double>(kFrames);
  std::vector<double*> inputs = std::vector<double*>(8, silence.data());
  std::vector<double> scratch = std::vector<double>(kFrames * 8);
  std::vector<double*> outputs = {scratch.data(),           scratch.data() + kFrames,     scratch.data() + 2 * kFrames,
                                  scratch.data() + 3 * kFrames, scratch.data() + 4 * kFrames, scratch.data() + 5 * kFrames,
                                  scratch.data() + 6 * kFrames, scratch.data() + 7 * kFrames};
};

// What a run of beat steps cost.
struct StepCost {
  double seconds = 0.0;         // thread CPU time
  double hostShare = 0.0;       // of the time, the part spent inside the host
  std::uint64_t apiCalls = 0;
};

// Runs beat steps, each lengthening every looped item.
class BeatSteps {
 public:
  explicit BeatSteps(EngineSession& session) : session(session) {}

  // One step, timed; its time counts in the figure.
  double step() {
    session.shortenItems(position);
    const std::uint64_t callsBefore = session.apiCalls();
    const double start = bench::threadSeconds();
    session.processAt(position);
    const double elapsed = bench::threadSeconds() - start;
    cost.apiCalls += session.apiCalls() - callsBefore;
    cost.seconds += elapsed;
    advance();
    return elapsed;
  }

  // One step with the time spent inside the host measured, for the
  // plug-in's own share only: reading the clock at every host call costs
  // time of its own, which must not count in the figure.
  void measureHostShare() {
    const bench::HostTimeOn measured;
    session.shortenItems(position);
    const std::uint64_t hostBefore = sim::HostTime::threadTicks();
    const std::uint64_t ticksBefore = sim::HostTime::now();
    session.processAt(position);
    totalTicks += sim::HostTime::now() - ticksBefore;
    hostTicks += sim::HostTime::threadTicks() - hostBefore;
    advance();
  }

  StepCost total() const {
    StepCost result = cost;
    result.hostShare = totalTicks > 0 ? static_cast<double>(hostTicks) / static_cast<double>(totalTicks) : 0.0;
    return result;
  }

 private:
  void advance() {
    position += kBeat;
    session.clearHostLog();
  }

  EngineSession& session;
  double position = 2 * kBeat + 0.01;
  StepCost cost;
  std::uint64_t hostTicks = 0;
  std::uint64_t totalTicks = 0;
};

// Arguments: rows, columns, looping slots, goal in per mille of the block.
void BM_BeatStep(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const int columns = static_cast<int>(state.range(1));
  const int looping = static_cast<int>(state.range(2));
  EngineSession session(rows, columns, looping);
  if (session.loopingSlotCount() != static_cast<size_t>(looping)) state.SkipWithError("the slots are not looping");
  BeatSteps steps(session);
  for (auto _ : state) state.SetIterationTime(steps.step());
  constexpr benchmark::IterationCount kShareSteps = 256;
  for (benchmark::IterationCount n = 0; n < std::min(state.iterations(), kShareSteps); ++n) steps.measureHostShare();
  const StepCost cost = steps.total();
  const double blocks = static_cast<double>(state.iterations());
  const double withHost = cost.seconds / blocks / bench::kBlockSeconds;
  bench::reportFigure(state, withHost * (1.0 - cost.hostShare), static_cast<double>(state.range(3)) / 1000.0,
                      "of a 64-frame block, " + std::to_string(rows) + " x " + std::to_string(columns) + ", " +
                          std::to_string(looping) + " looping, the plug-in's own share");
  state.counters["with_simulated_host"] = withHost;
  state.counters["host_share"] = cost.hostShare;
  state.counters["api_calls_per_looping_slot"] = static_cast<double>(cost.apiCalls) / blocks / looping;
  state.counters["us_per_looping_slot"] = cost.seconds / blocks / looping * 1e6;
}
BENCHMARK(BM_BeatStep)
    ->UseManualTime()
    ->ArgNames({"rows", "columns", "looping", "goal_permille"})
    ->Args({8, 8, 64, 20})
    ->Args({64, 64, 16, 50})
    ->Args({64, 64, 64, 50})
    ->Args({64, 64, 256, 500})
    ->Args({64, 64, 1024, 500});

// The REAPER API calls of one beat step: per looping slot on the 8 x 8 grid,
// and per idle filled slot as what the full grid adds with the same 64
// looping slots. (One simulated REAPER runs at a time.)
double apiCallsPerStep(int side, int looping) {
  constexpr int kSteps = 8;
  EngineSession session(side, side, looping);
  BeatSteps steps(session);
  for (int n = 0; n < kSteps; ++n) steps.step();
  return static_cast<double>(steps.total().apiCalls) / kSteps;
}

void BM_BeatStepHostCalls(benchmark::State& state) {
  constexpr int kLooping = 64;
  double perLooping = 0.0, perIdle = 0.0;
  for (auto _ : state) {
    const double smallCalls = apiCallsPerStep(8, kLooping);
    const double fullCalls = apiCallsPerStep(64, kLooping);
    perLooping = smallCalls / kLooping;
    perIdle = (fullCalls - smallCalls) / (64 * 64 - 8 * 8);
  }
  if (state.range(0) == 0) {
    bench::reportFigure(state, perLooping, 10.0, "REAPER API calls per looping slot and beat step");
    state.counters["per_idle_slot"] = perIdle;
  } else {
    bench::reportFigure(state, perIdle, 0.0, "REAPER API calls per idle filled slot and beat step");
    state.counters["per_looping_slot"] = perLooping;
  }
}
BENCHMARK(BM_BeatStepHostCalls)->ArgName("idle")->Arg(0)->Arg(1)->Iterations(1);

// Blocks within a beat cost about a microsecond, so they are timed in runs
// of 64, where reading the thread's clock costs next to nothing.
void BM_BlockWithinABeat(benchmark::State& state) {
  constexpr int kRun = 64;
  EngineSession session(8, 8, 64);
  const double position = 2 * kBeat + 0.01;
  session.processAt(position);
  double measured = 0.0;
  for (auto _ : state) {
    const double start = bench::threadSeconds();
    for (int block = 0; block < kRun; ++block) session.processAt(position + 0.001);
    const double elapsed = bench::threadSeconds() - start;
    state.SetIterationTime(elapsed);  // a run of kRun
    measured += elapsed;
    session.clearHostLog();
  }
  const double blocks = static_cast<double>(state.iterations()) * kRun;
  bench::reportFigure(state, measured / blocks / bench::kBlockSeconds, 0.001, "of a 64-frame block");
}
BENCHMARK(BM_BlockWithinABeat)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
