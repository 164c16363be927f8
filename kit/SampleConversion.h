// Converting a channel between the host's single-precision samples and the
// plug-in's double-precision ones, in tight loops that the compiler
// vectorises (on processors with AVX2, eight samples at a time). Source and
// destination never overlap.
#pragma once

#include <cstddef>

namespace kit {

void FloatsToDoubles(const float* in, double* out, std::size_t frames);
void DoublesToFloats(const double* in, float* out, std::size_t frames);
// Adds the converted samples to what `out` holds.
void AddDoublesToFloats(const double* in, float* out, std::size_t frames);

}  // namespace kit
