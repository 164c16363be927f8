/*
 * Each public function chooses between two builds of one loop: the AVX2 one where the compiler and
 * processor support it, otherwise the baseline one. Both share the body of Convert or Accumulate,
 * so a change there reaches both paths.
 */
#include "kit/SampleConversion.h"

namespace kit {

namespace {

// __restrict promises that the buffers do not overlap, which helps vectorisation; overlapping ones
// would be undefined behaviour.
template <typename From, typename To>
inline void Convert(const From* __restrict in, To* __restrict out, std::size_t frames) {
  for (std::size_t f = 0; f < frames; ++f) out[f] = static_cast<To>(in[f]);
}

inline void Accumulate(const double* __restrict in, float* __restrict out, std::size_t frames) {
  // Each sample is narrowed before the addition, so the two operands are both single precision.
  for (std::size_t f = 0; f < frames; ++f) out[f] += static_cast<float>(in[f]);
}

#if defined(__GNUC__) && defined(__x86_64__)
// The same loops built for AVX2, chosen once when the processor has it.
__attribute__((target("avx2"))) void FloatsToDoublesWide(const float* in, double* out, std::size_t frames) {
  Convert(in, out, frames);
}
__attribute__((target("avx2"))) void DoublesToFloatsWide(const double* in, float* out, std::size_t frames) {
  Convert(in, out, frames);
}
__attribute__((target("avx2"))) void AddDoublesToFloatsWide(const double* in, float* out, std::size_t frames) {
  Accumulate(in, out, frames);
}

bool HasWideVectors() {
  static const bool wide = __builtin_cpu_supports("avx2");
  return wide;
}
// Defined only where the wide functions exist, so other builds compile just the plain loops.
#define KIT_WIDE_CONVERSION 1
#endif

}  // namespace

void FloatsToDoubles(const float* in, double* out, std::size_t frames) {
#ifdef KIT_WIDE_CONVERSION
  if (HasWideVectors()) return FloatsToDoublesWide(in, out, frames);
#endif
  Convert(in, out, frames);
}

void DoublesToFloats(const double* in, float* out, std::size_t frames) {
#ifdef KIT_WIDE_CONVERSION
  if (HasWideVectors()) return DoublesToFloatsWide(in, out, frames);
#endif
  Convert(in, out, frames);
}

void AddDoublesToFloats(const double* in, float* out, std::size_t frames) {
#ifdef KIT_WIDE_CONVERSION
  if (HasWideVectors()) return AddDoublesToFloatsWide(in, out, frames);
#endif
  Accumulate(in, out, frames);
}

}  // namespace kit
