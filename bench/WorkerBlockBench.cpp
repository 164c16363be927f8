// The worker plug-in's audio path for one 64-frame block, through its effect
// record as REAPER calls it, against copying the same block; the figure is
// its CPU time as a fraction of the block's real-time budget.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/BenchFigures.h"
#include "sim/reaper/Reaper.h"
#include "worker/GridlarkWorker.h"

namespace {

constexpr int kFrames = 64;

void BM_WorkerBlock(benchmark::State& state) {
  constexpr int kRun = 64;
  sim::Reaper reaper;
  reaper.host().setBlockSize(kFrames);
  auto worker = std::make_unique<gridlark::GridlarkWorker>(sim::Host::callback());
  reaper.runMainThread();
  AEffect& effect = worker->GetAEffect();
  const int channels = std::max(effect.numInputs, effect.numOutputs);
  std::vector<std::vector<double>> in(channels, std::vector<double>(kFrames, 0.25));
  std::vector<std::vector<double>> out(channels, std::vector<double>(kFrames));
  std::vector<double*> inputs, outputs;
  for (int c = 0; c < channels; ++c) {
    inputs.push_back(in[c].data());
    outputs.push_back(out[c].data());
  }
  double workerSeconds = 0.0, copySeconds = 0.0;
  for (auto _ : state) {
    double start = bench::threadSeconds();
    for (int block = 0; block < kRun; ++block) {
      for (int c = 0; c < channels; ++c) std::memcpy(outputs[c], inputs[c], kFrames * sizeof(double));
      benchmark::ClobberMemory();
    }
    copySeconds += bench::threadSeconds() - start;

    start = bench::threadSeconds();
    for (int block = 0; block < kRun; ++block) {
      effect.processDoubleReplacing(&effect, inputs.data(), outputs.data(), kFrames);
      benchmark::ClobberMemory();
    }
    const double elapsed = bench::threadSeconds() - start;
    state.SetIterationTime(elapsed);  // a run of kRun
    workerSeconds += elapsed;
    reaper.host().clearUnattributedLog();
  }
  const double blocks = static_cast<double>(state.iterations()) * kRun;
  bench::reportFigure(state, workerSeconds / blocks / bench::kBlockSeconds, 0.001, "of a 64-frame block");
  state.counters["ratio_to_copy"] = copySeconds > 0.0 ? workerSeconds / copySeconds : 0.0;
  state.counters["channels"] = channels;
}
BENCHMARK(BM_WorkerBlock)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
