// The monotonic clock that press detection measures repeats with: the
// system's performance counter, in nanoseconds.
#pragma once

#include <cstdint>

namespace gridlark {

int64_t steadyClockNs();

}  // namespace gridlark
