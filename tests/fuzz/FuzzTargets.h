// The fuzz targets: each takes one input as a hostile project file or a
// careless host would hand it over. The libFuzzer programs run one target
// each; the replay test runs every stored input through all of them in the
// ordinary sanitizer build, so a crash once found stays found.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace gridlark::fuzz {

using Input = std::span<const uint8_t>;

// The saved state through effSetChunk on a main plug-in in the simulated
// REAPER, as a program and as a bank, then saved again.
void stateChunk(Input input);
// A controller template file, read and, when it is accepted, applied to a
// main plug-in and exported again.
void controllerTemplate(Input input);
// Track and item chunk text, searched and edited as the plug-ins do.
void chunkText(Input input);
// A byte chunk read value by value, and preset banks and programs through a
// kit plug-in's dispatcher.
void byteChunk(Input input);
// An ini file read through the profile functions, then written to.
void iniFile(Input input);

struct Target {
  const char* name;  // also the folder of its corpus
  void (*run)(Input input);
};

inline constexpr Target kTargets[] = {
    {"state_chunk", stateChunk},   {"controller_template", controllerTemplate}, {"chunk_text", chunkText},
    {"byte_chunk", byteChunk},     {"ini_file", iniFile},
};

}  // namespace gridlark::fuzz
