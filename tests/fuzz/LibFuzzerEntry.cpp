// libFuzzer's entry for one target, chosen at build time.
#include "tests/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gridlark::fuzz::GRIDLARK_FUZZ_TARGET(gridlark::fuzz::Input(data, size));
  return 0;
}
