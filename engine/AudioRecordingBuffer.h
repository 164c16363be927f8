// The samples of a running audio recording, interleaved by frame, shared by
// the sink that appends them (worker's audio thread) and the auto-play
// sources that read them (REAPER's playback thread).
//
// Storage grows in fixed chunks that never move, and the count of readable
// samples is published after they are written: a reader never sees storage
// that an append is replacing, and no lock is taken. The main thread makes
// the chunks ahead of the writer, so that appending allocates nothing while
// it keeps up.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

namespace gridlark {

class AudioRecordingBuffer {
 public:
  AudioRecordingBuffer();
  ~AudioRecordingBuffer();
  AudioRecordingBuffer(const AudioRecordingBuffer&) = delete;
  AudioRecordingBuffer& operator=(const AudioRecordingBuffer&) = delete;

  // Appends `length` frames of `channels` channels, samples[c][offset + i * spacing].
  // Single writer. Samples past the capacity are dropped.
  void appendFrames(double* const* samples, int length, int channels, int offset, int spacing);
  // Main thread: storage for the next `samples` samples after those written.
  void reserveAhead(size_t samples);
  // Samples readable now.
  size_t size() const { return count.load(std::memory_order_acquire); }
  // Only below size().
  double at(size_t index) const;

  static constexpr size_t kChunkSize = size_t{1} << 16;
  static constexpr size_t kMaxChunks = size_t{1} << 15;

 private:
  bool append(size_t index, double value);
  // The chunk's storage, made now unless it is there; null when out of memory.
  double* chunkStorage(size_t chunk);

  std::unique_ptr<std::atomic<double*>[]> chunks;
  std::atomic<size_t> count{0};
};

}  // namespace gridlark
