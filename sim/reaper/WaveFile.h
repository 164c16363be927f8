// WAV files as the simulated REAPER reads and writes them: 16-bit PCM when
// written, the header alone when read (lengths for sources and checks).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sim {

struct WaveInfo {
  int channels = 0;
  double sampleRate = 0.0;
  int64_t frames = 0;
  int bitsPerSample = 0;

  double seconds() const { return sampleRate > 0.0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

// The format and length of a RIFF WAVE file; nothing when it is not one.
std::optional<WaveInfo> readWaveInfo(const std::string& path);

// Writes `seconds` of 16-bit PCM: silence, or a sine of `sineHz` at half
// scale when it is above 0. False when the file cannot be written.
bool writeWaveFile(const std::string& path, double seconds, double sampleRate, int channels, double sineHz = 0.0);

}  // namespace sim
