// Times compared and rounded at the precision of one sample, as REAPER's
// sample time format shows them.
#pragma once

namespace gridlark {

// The time formatted in samples and read back.
double roundToSample(double time);
// Both times give the same text in samples.
bool timesEqualInSamples(double a, double b);

}  // namespace gridlark
