// Every stored fuzz input, seeds and past findings alike, replayed through its
// target in the sanitizer build. A finding is a file in regressions/<target>/;
// its test fails (the sanitizer or the target aborts) until the fault is mended.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzTargets.h"

namespace gridlark::fuzz {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> storedInputs(const std::string& target) {
  std::vector<fs::path> files;
  for (const char* kind : {"corpus", "regressions"}) {
    const fs::path folder = fs::path(GRIDLARK_FUZZ_DIR) / kind / target;
    if (!fs::is_directory(folder)) continue;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
      if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<uint8_t> bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Test names and failure messages show the target by its name.
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

namespace {

class StoredFuzzInputs : public ::testing::TestWithParam<Target> {};

TEST_P(StoredFuzzInputs, RunWithoutAFinding) {
  const std::vector<fs::path> files = storedInputs(GetParam().name);
  EXPECT_FALSE(files.empty()) << "every target keeps a seed corpus";
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    const std::vector<uint8_t> bytes = bytesOf(file);
    GetParam().run(Input(bytes.data(), bytes.size()));
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, StoredFuzzInputs, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gridlark::fuzz
