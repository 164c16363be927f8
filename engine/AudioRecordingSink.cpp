#include "engine/AudioRecordingSink.h"

#include "engine/AudioRecordingSource.h"

namespace gridlark {

AutoPlayClipPcmSink::AutoPlayClipPcmSink(PCM_sink* innerSink, int rate)
    : inner(innerSink), sampleRate(rate), buffer(std::make_shared<AudioRecordingBuffer>()) {}

AutoPlayClipPcmSink::~AutoPlayClipPcmSink() { delete inner; }

// Blocks of a second or more go to the file only: the in-memory copy serves
// playback during the recording, which the worker feeds in short blocks.
void AutoPlayClipPcmSink::WriteDoubles(ReaSample** samples, int length, int channels, int offset, int spacing) {
  if (sampleRate > 0 && (length + offset) / sampleRate == 0) {
    buffer->appendFrames(samples, length, channels, offset, spacing);
  }
  inner->WriteDoubles(samples, length, channels, offset, spacing);
  framesWritten.fetch_add(length, std::memory_order_acq_rel);
}

AutoPlayClipPcmSource* AutoPlayClipPcmSink::createAutoPlaySource() {
  const char* fileName = GetFileName();
  return new AutoPlayClipPcmSource(GetNumChannels(), sampleRate, buffer, fileName ? fileName : "");
}

}  // namespace gridlark
