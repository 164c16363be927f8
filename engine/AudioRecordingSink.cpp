#include "engine/AudioRecordingSink.h"

#include "engine/AudioRecordingSource.h"

namespace gridlark {

namespace {

// Far more than the main thread ever lags behind the audio thread.
constexpr size_t kSecondsAhead = 2;

}  // namespace

AutoPlayClipPcmSink::AutoPlayClipPcmSink(PCM_sink* innerSink, int rate)
    : inner(innerSink), sampleRate(rate), buffer(std::make_shared<AudioRecordingBuffer>()) {
  reserveAhead();
}

void AutoPlayClipPcmSink::reserveAhead() {
  const int channels = inner ? inner->GetNumChannels() : 0;
  if (sampleRate <= 0 || channels <= 0) return;
  buffer->reserveAhead(kSecondsAhead * static_cast<size_t>(sampleRate) * static_cast<size_t>(channels));
}

AutoPlayClipPcmSink::~AutoPlayClipPcmSink() { deleteReaperObject(inner); }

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
