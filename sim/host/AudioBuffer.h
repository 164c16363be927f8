#pragma once

#include <algorithm>
#include <vector>

namespace sim {

// Non-interleaved audio, one contiguous run of frames per channel, with the
// channel-pointer array that VST process calls take.
template <typename Sample>
class AudioBuffer {
 public:
  AudioBuffer(int channels, int frames)
      : frames_(frames), samples_(static_cast<size_t>(channels) * frames), pointers_(channels) {
    for (int c = 0; c < channels; ++c) pointers_[c] = samples_.data() + static_cast<size_t>(c) * frames;
  }

  int channels() const { return static_cast<int>(pointers_.size()); }
  int frames() const { return frames_; }
  Sample* channel(int c) { return pointers_[c]; }
  const Sample* channel(int c) const { return pointers_[c]; }
  Sample** pointers() { return pointers_.data(); }

  void fill(Sample value) { std::fill(samples_.begin(), samples_.end(), value); }

 private:
  int frames_;
  std::vector<Sample> samples_;
  std::vector<Sample*> pointers_;
};

}  // namespace sim
