/*
 * Keeps a recording's samples in a table of chunk pointers whose slots stay null until a chunk is
 * needed, so one flat sample index splits into a chunk number and a place inside that chunk. Both
 * reserveAhead, ahead of time, and append, as a fallback, get storage through chunkStorage.
 * appendFrames fills storage beyond the published count and publishes the new count last, which is
 * what lets at read without a lock.
 */
#include "engine/AudioRecordingBuffer.h"

#include <algorithm>
#include <new>

namespace gridlark {

AudioRecordingBuffer::AudioRecordingBuffer() : chunks(new std::atomic<double*>[kMaxChunks]) {
  for (size_t i = 0; i < kMaxChunks; ++i) chunks[i].store(nullptr, std::memory_order_relaxed);
}

AudioRecordingBuffer::~AudioRecordingBuffer() {
  for (size_t i = 0; i < kMaxChunks; ++i) delete[] chunks[i].load(std::memory_order_relaxed);
}

bool AudioRecordingBuffer::append(size_t index, double value) {
  // With 65536 samples in a chunk, index 70000 falls in chunk 1 at place 4464.
  const size_t chunk = index / kChunkSize;
  if (chunk >= kMaxChunks) return false;
  double* storage = chunks[chunk].load(std::memory_order_acquire);
  // Only when the main thread fell behind.
  if (!storage) storage = chunkStorage(chunk);
  if (!storage) return false;
  storage[index % kChunkSize] = value;
  return true;
}

// The writer and the main thread may both make a chunk; the first one in
// wins and the other's goes.
double* AudioRecordingBuffer::chunkStorage(size_t chunk) {
  double* storage = chunks[chunk].load(std::memory_order_acquire);
  if (storage) return storage;
  double* made = new (std::nothrow) double[kChunkSize];
  if (!made) return nullptr;
  // On failure the exchange puts the winner's pointer into storage, which is what gets returned
  // below.
  if (chunks[chunk].compare_exchange_strong(storage, made, std::memory_order_acq_rel)) return made;
  delete[] made;
  return storage;
}

void AudioRecordingBuffer::reserveAhead(size_t samples) {
  const size_t written = count.load(std::memory_order_acquire);
  const size_t first = written / kChunkSize;
  // With 60000 samples written and 192000 asked for, chunks 0 to 3 are made. The clamp keeps the
  // loop inside the table.
  const size_t last = std::min(kMaxChunks - 1, (written + samples) / kChunkSize);
  for (size_t chunk = first; chunk <= last; ++chunk) {
    if (!chunkStorage(chunk)) return;
  }
}

void AudioRecordingBuffer::appendFrames(double* const* samples, int length, int channels, int offset,
                                        int spacing) {
  size_t end = count.load(std::memory_order_relaxed);
  const size_t frameStart = end;
  for (int i = 0; i < length; ++i) {
    for (int c = 0; c < channels; ++c) {
      if (!append(end, samples[c][offset + i * spacing])) {
        // Only whole frames become readable.
        count.store(end - (end - frameStart) % static_cast<size_t>(channels), std::memory_order_release);
        return;
      }
      ++end;
    }
  }
  // Release pairs with the acquire in size(): a reader that sees this count also sees the samples
  // and chunk pointers below it.
  count.store(end, std::memory_order_release);
}

double AudioRecordingBuffer::at(size_t index) const {
  return chunks[index / kChunkSize].load(std::memory_order_acquire)[index % kChunkSize];
}

}  // namespace gridlark
