// The single-precision process path of a 16-in, 16-out pass-through plug-in
// against plain code doing the same work, measured side by side in one run.
//
// The kit must widen the host's floats to doubles, let the plug-in work in
// doubles and narrow the result back. It processes in place (each output is
// its input's buffer of doubles), so the pass-through plug-in has nothing to
// copy. The baseline is that work written here without the kit: loops of
// the benchmark's own, built for the same processor features, over the same
// host buffers and the same doubles (placed elsewhere, they made the ratio
// swing with how a processor tells apart addresses that differ by a multiple
// of its page). Its ratio is what the kit costs on top: its calls and its
// loops alike. A bare float copy, which skips the doubles altogether, is the
// second baseline.
#include "kit/IPlugVST.h"

#include "bench/BenchFigures.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kChannels = 16;
constexpr int kFrames = 512;

VstIntPtr VSTCALLBACK SilentHost(AEffect*, VstInt32, VstInt32, VstIntPtr, void*, float) { return 0; }

// The kit's default processing copies every input to its output. The
// doubles it works in are kept for the baseline, which works in them too.
class PassThroughPlug : public IPlugVST {
 public:
  PassThroughPlug()
      : IPlugVST(SilentHost, 0, "16-16", 0, "Bench", "", "", 0x10000, 1, 1, 0, false, false, false) {
    SetBlockSize(kFrames);
  }

  void ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames) override {
    if (doubles.empty()) doubles.assign(outputs, outputs + kChannels);
    IPlugVST::ProcessDoubleReplacing(inputs, outputs, nFrames);
  }

  std::vector<double*> doubles;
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

#if defined(__GNUC__) && defined(__x86_64__)
bool HasWideVectors() { return __builtin_cpu_supports("avx2"); }
#define BENCH_WIDE_TARGET __attribute__((target("avx2")))
#else
bool HasWideVectors() { return false; }
#define BENCH_WIDE_TARGET
#endif

// The plain double path: every channel widened into its buffer of doubles,
// where a plug-in would work in place, then narrowed into the output.
// Inlined into each of the two builds below.
[[gnu::always_inline]] inline void PlainDoublePathLoops(float* const* in, double* const* doubles, float* const* out) {
  for (int c = 0; c < kChannels; ++c) {
    const float* __restrict from = in[c];
    double* __restrict to = doubles[c];
    for (int f = 0; f < kFrames; ++f) to[f] = from[f];
  }
  // Kept in memory, as a plug-in's own buffers would be.
  benchmark::ClobberMemory();
  for (int c = 0; c < kChannels; ++c) {
    const double* __restrict from = doubles[c];
    float* __restrict to = out[c];
    for (int f = 0; f < kFrames; ++f) to[f] = static_cast<float>(from[f]);
  }
}

BENCH_WIDE_TARGET void PlainDoublePathWide(float* const* in, double* const* doubles, float* const* out) {
  PlainDoublePathLoops(in, doubles, out);
}

void PlainDoublePathNarrow(float* const* in, double* const* doubles, float* const* out) {
  PlainDoublePathLoops(in, doubles, out);
}

// Times the plug-in path and both baselines in alternating runs of a few
// blocks, so that all see the same machine state; the reported time is the
// plug-in's.
template <typename Report>
void CompareWithBaselines(benchmark::State& state, Report report) {
  constexpr int kRun = 16;
  PassThroughPlug plug;
  AEffect& effect = plug.GetAEffect();
  Buffers buffers;
  // One block through the plug-in first, which shows where it works.
  effect.processReplacing(&effect, buffers.inPtrs.data(), buffers.outPtrs.data(), kFrames);
  if (plug.doubles.size() != kChannels) {
    state.SkipWithError("the plug-in did not process in doubles");
    return;
  }
  const auto plainDoublePath = HasWideVectors() ? PlainDoublePathWide : PlainDoublePathNarrow;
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
      plainDoublePath(buffers.inPtrs.data(), plug.doubles.data(), buffers.outPtrs.data());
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
  state.counters["kit_ns"] = plugSeconds * 1e9 / blocks;
  state.counters["copy_ns"] = copySeconds * 1e9 / blocks;
  state.counters["plain_double_ns"] = plainSeconds * 1e9 / blocks;
  state.counters["avx2"] = HasWideVectors() ? 1 : 0;
  state.SetItemsProcessed(state.iterations() * kRun * kChannels * kFrames);
  report(plugSeconds, plainSeconds, copySeconds);
}

void BM_KitFloatPathVsPlainCode(benchmark::State& state) {
  CompareWithBaselines(state, [&](double plug, double plain, double) {
    bench::reportFigure(state, plain > 0.0 ? plug / plain : 0.0, 1.1,
                        "x plain code of its own widening and narrowing 16 x 512 samples");
  });
}

void BM_KitFloatPathVsFloatCopy(benchmark::State& state) {
  CompareWithBaselines(state, [&](double plug, double, double copy) {
    bench::reportFigure(state, copy > 0.0 ? plug / copy : 0.0, 3.0, "x a bare copy of 16 x 512 floats");
  });
}

}  // namespace

BENCHMARK(BM_KitFloatPathVsPlainCode)->UseManualTime();
BENCHMARK(BM_KitFloatPathVsFloatCopy)->UseManualTime();

BENCHMARK_MAIN();
