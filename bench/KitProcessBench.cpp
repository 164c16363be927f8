// The single-precision process path of a 16-in, 16-out pass-through plug-in
// against plain code doing the same work, measured side by side in one run.
//
// The kit must widen the host's floats to doubles, let the plug-in work in
// doubles (the pass-through plug-in copies them) and narrow the result back,
// so the fair baseline is that same work in plain loops: its figure is what
// the kit's machinery costs on top. A bare float copy, which skips the
// doubles altogether, is reported beside it.
#include "kit/CacheAlignedAllocator.h"
#include "kit/IPlugVST.h"

#include "bench/BenchFigures.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kChannels = 16;
constexpr int kFrames = 512;

VstIntPtr VSTCALLBACK SilentHost(AEffect*, VstInt32, VstInt32, VstIntPtr, void*, float) { return 0; }

// The kit's default processing copies every input to its output.
class PassThroughPlug : public IPlugVST {
 public:
  PassThroughPlug()
      : IPlugVST(SilentHost, 0, "16-16", 0, "Bench", "", "", 0x10000, 1, 1, 0, false, false, false) {
    SetBlockSize(kFrames);
  }
};

struct Buffers {
  Buffers() : in(kChannels, std::vector<float>(kFrames)), out(kChannels, std::vector<float>(kFrames)) {
    for (int c = 0; c < kChannels; ++c) {
      for (int f = 0; f < kFrames; ++f) in[c][f] = static_cast<float>(c * kFrames + f) * 1e-4f;
      inPtrs.push_back(in[c].data());
      outPtrs.push_back(out[c].data());
    }
  }
  std::vector<std::vector<float>> in, out;
  std::vector<float*> inPtrs, outPtrs;
};

void CopyBlock(Buffers& b) {
  for (int c = 0; c < kChannels; ++c) std::memcpy(b.outPtrs[c], b.inPtrs[c], kFrames * sizeof(float));
}

// The plain double path: every channel widened into a buffer of doubles,
// copied to another (the plug-in's work), and narrowed into the output.
struct DoubleBuffers {
  using Samples = std::vector<double, kit::CacheAlignedAllocator<double>>;
  std::vector<Samples> in = std::vector<Samples>(kChannels, Samples(kFrames));
  std::vector<Samples> out = std::vector<Samples>(kChannels, Samples(kFrames));
};

void PlainDoublePath(Buffers& b, DoubleBuffers& d) {
  for (int c = 0; c < kChannels; ++c) {
    for (int f = 0; f < kFrames; ++f) d.in[c][f] = b.in[c][f];
  }
  // Kept in memory, as a plug-in's own buffers would be.
  benchmark::ClobberMemory();
  for (int c = 0; c < kChannels; ++c) std::memcpy(d.out[c].data(), d.in[c].data(), kFrames * sizeof(double));
  benchmark::ClobberMemory();
  for (int c = 0; c < kChannels; ++c) {
    for (int f = 0; f < kFrames; ++f) b.out[c][f] = static_cast<float>(d.out[c][f]);
  }
}

void BM_PlainCopy(benchmark::State& state) {
  Buffers buffers;
  for (auto _ : state) {
    CopyBlock(buffers);
    benchmark::ClobberMemory();
  }
}

// Times the plug-in path and both baselines in alternating runs of a few
// blocks, so that all see the same machine state; the reported time is the
// plug-in's, the figure its ratio to the plain double path.
void BM_ProcessReplacing(benchmark::State& state) {
  constexpr int kRun = 16;
  PassThroughPlug plug;
  AEffect& effect = plug.GetAEffect();
  Buffers buffers;
  DoubleBuffers doubles;
  double plugSeconds = 0.0, copySeconds = 0.0, plainSeconds = 0.0;
  for (auto _ : state) {
    double start = bench::threadSeconds();
    for (int block = 0; block < kRun; ++block) {
      CopyBlock(buffers);
      benchmark::ClobberMemory();
    }
    copySeconds += bench::threadSeconds() - start;

    start = bench::threadSeconds();
    for (int block = 0; block < kRun; ++block) {
      PlainDoublePath(buffers, doubles);
      benchmark::ClobberMemory();
    }
    plainSeconds += bench::threadSeconds() - start;

    start = bench::threadSeconds();
    for (int block = 0; block < kRun; ++block) {
      effect.processReplacing(&effect, buffers.inPtrs.data(), buffers.outPtrs.data(), kFrames);
      benchmark::ClobberMemory();
    }
    const double seconds = bench::threadSeconds() - start;
    plugSeconds += seconds;
    state.SetIterationTime(seconds);  // a run of kRun
  }
  const double blocks = static_cast<double>(state.iterations()) * kRun;
  state.counters["copy_ns"] = copySeconds * 1e9 / blocks;
  state.counters["plain_double_ns"] = plainSeconds * 1e9 / blocks;
  state.counters["x_float_copy"] = copySeconds > 0.0 ? plugSeconds / copySeconds : 0.0;
  bench::reportFigure(state, plainSeconds > 0.0 ? plugSeconds / plainSeconds : 0.0, 3.0,
                      "x plain code widening, copying and narrowing 16 x 512 samples");
  state.SetItemsProcessed(state.iterations() * kRun * kChannels * kFrames);
}

}  // namespace

BENCHMARK(BM_PlainCopy);
BENCHMARK(BM_ProcessReplacing)->UseManualTime();

BENCHMARK_MAIN();
