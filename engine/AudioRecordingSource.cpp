/*
 * Lets a take play its recording from memory while the file is being written, and from the file
 * afterwards. Nearly every method asks real() first: once a file source is there the call goes to
 * it, and until then the answer comes from the channel count, rate, file name and shared samples
 * given at construction. createRealSource makes the switch by publishing the file source, after
 * which GetSamples lets go of the samples. The identity call is answered here in both phases.
 */
#include "engine/AudioRecordingSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

// A private extension call: only this source answers it, with this value.
constexpr int kIdentityCall = 0x676c6b31;
// isOne compares with this exact value, so another non-zero answer from a foreign source does not
// pass for ours.
constexpr int kIdentityAnswer = 0x76676163;

// A chunk line's word as REAPER quotes it: in the first of ", ' and ` that
// the text does not hold.
std::string quotedChunkWord(const std::string& word) {
  for (const char quote : {'"', '\'', '`'}) {
    // A path with an apostrophe still goes in double quotes; one with a double quote goes in
    // apostrophes.
    if (word.find(quote) == std::string::npos) return quote + word + quote;
  }
  // With all three marks in the word none can enclose it unchanged, so its backticks turn into
  // apostrophes.
  std::string replaced = word;
  std::replace(replaced.begin(), replaced.end(), '`', '\'');
  return '`' + replaced + '`';
}

}  // namespace

// Callers cast the pointer to this class on a true answer, so null has to give false.
bool AutoPlayClipPcmSource::isOne(PCM_source* source) {
  return source && source->Extended(kIdentityCall, nullptr, nullptr, nullptr) == kIdentityAnswer;
}

AutoPlayClipPcmSource::AutoPlayClipPcmSource(int channels, double rate, std::shared_ptr<AudioRecordingBuffer> samples,
                                             std::string file)
    : channelCount(channels), sampleRate(rate), buffer(std::move(samples)), fileName(std::move(file)) {}

// The file source belongs to this object; the samples are shared and last as long as their last
// holder.
AutoPlayClipPcmSource::~AutoPlayClipPcmSource() { deleteReaperObject(real()); }

// A copy made during the recording shares the samples but never gets a file
// source of its own.
PCM_source* AutoPlayClipPcmSource::Duplicate() {
  // After the switch the copy is a duplicate of the file source alone, with nothing of this class
  // around it.
  if (PCM_source* source = real()) return source->Duplicate();
  auto* copy = new AutoPlayClipPcmSource(channelCount, sampleRate, buffer.load(), fileName);
  copy->item = item;
  copy->take = take;
  return copy;
}

bool AutoPlayClipPcmSource::IsAvailable() {
  PCM_source* source = real();
  return source ? source->IsAvailable() : true;
}

void AutoPlayClipPcmSource::SetAvailable(bool available) {
  if (PCM_source* source = real()) source->SetAvailable(available);
}

const char* AutoPlayClipPcmSource::GetType() {
  PCM_source* source = real();
  return source ? source->GetType() : kType;
}

// The file being written, as REAPER's own recording names it: a chunk of the
// take saved meanwhile names the file.
const char* AutoPlayClipPcmSource::GetFileName() {
  PCM_source* source = real();
  return source ? source->GetFileName() : fileName.c_str();
}

bool AutoPlayClipPcmSource::SetFileName(const char* newFileName) {
  PCM_source* source = real();
  return source ? source->SetFileName(newFileName) : true;
}

PCM_source* AutoPlayClipPcmSource::GetSource() {
  PCM_source* source = real();
  return source ? source->GetSource() : nullptr;
}

void AutoPlayClipPcmSource::SetSource(PCM_source* newSource) {
  if (PCM_source* source = real()) source->SetSource(newSource);
}

int AutoPlayClipPcmSource::GetNumChannels() {
  PCM_source* source = real();
  return source ? source->GetNumChannels() : channelCount;
}

double AutoPlayClipPcmSource::GetSampleRate() {
  PCM_source* source = real();
  return source ? source->GetSampleRate() : sampleRate;
}

double AutoPlayClipPcmSource::GetLength() {
  if (PCM_source* source = real()) return source->GetLength();
  // Grows with each block the sink appends: 96000 frames at 48000 Hz give 2.0 seconds.
  return sampleRate > 0.0 ? static_cast<double>(getBufferedFrameCount()) / sampleRate : 0.0;
}

double AutoPlayClipPcmSource::GetLengthBeats() {
  PCM_source* source = real();
  return source ? source->GetLengthBeats() : -1.0;
}

int AutoPlayClipPcmSource::GetBitsPerSample() {
  PCM_source* source = real();
  return source ? source->GetBitsPerSample() : 0;
}

double AutoPlayClipPcmSource::GetPreferredPosition() {
  PCM_source* source = real();
  return source ? source->GetPreferredPosition() : -1.0;
}

int AutoPlayClipPcmSource::PropertiesWindow(HWND parent) {
  PCM_source* source = real();
  return source ? source->PropertiesWindow(parent) : 0;
}

void AutoPlayClipPcmSource::GetSamples(PCM_source_transfer_t* block) {
  if (PCM_source* source = real()) {
    // The file serves from now on: the copy in memory can go.
    if (buffer.load(std::memory_order_relaxed)) buffer.store(nullptr);
    source->GetSamples(block);
    return;
  }
  copyBufferedSamples(block);
}

// Frames are copied one to one: the clip plays at the recording's own rate.
void AutoPlayClipPcmSource::copyBufferedSamples(PCM_source_transfer_t* block) const {
  // Set first, so that each early return below reports that no frames were delivered.
  block->samples_out = 0;
  // This local pointer keeps the samples alive through the copy, even if the member is cleared
  // meanwhile.
  const std::shared_ptr<AudioRecordingBuffer> samples = buffer.load();
  if (!samples || channelCount <= 0 || block->length <= 0 || !block->samples) return;
  // At 48000 Hz, 0.5 seconds is frame 24000. Rounding keeps a time a hair below that from landing
  // on frame 23999.
  const double startTime = std::round(sampleRate * block->time_s);
  // Written as a negation so that NaN is turned away along with negative times; neither may be
  // converted to an unsigned number.
  if (!(startTime >= 0.0)) return;
  const auto start = static_cast<uint64_t>(startTime);
  const auto frames = static_cast<uint64_t>(samples->size() / static_cast<size_t>(channelCount));
  if (start >= frames) return;
  // Near the end of what is recorded the block is cut short: from frame 24000 of 24300, a request
  // for 512 yields 300.
  const int n = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(block->length), frames - start));
  const int channels = std::min(block->nch, channelCount);
  for (int i = 0; i < n; ++i) {
    // Reading steps by the recording's channel count and writing by the block's, so a four-channel
    // recording in a two-channel block delivers its first two channels of each frame.
    const size_t from = (start + static_cast<uint64_t>(i)) * static_cast<size_t>(channelCount);
    for (int c = 0; c < channels; ++c) block->samples[i * block->nch + c] = samples->at(from + static_cast<size_t>(c));
  }
  block->samples_out = n;
}

void AutoPlayClipPcmSource::GetPeakInfo(PCM_source_peaktransfer_t* block) {
  if (PCM_source* source = real()) source->GetPeakInfo(block);
}

// As REAPER's own recording does: while the file is being written, a chunk
// of the take names it, and the item REAPER makes from that chunk plays it.
void AutoPlayClipPcmSource::SaveState(ProjectStateContext* context) {
  if (PCM_source* source = real()) {
    source->SaveState(context);
    return;
  }
  // The name is passed as an argument, not as the format, so a percent sign in it is kept as text.
  if (context) context->AddLine("FILE %s", quotedChunkWord(fileName).c_str());
}

int AutoPlayClipPcmSource::LoadState(const char* firstLine, ProjectStateContext* context) {
  PCM_source* source = real();
  return source ? source->LoadState(firstLine, context) : 1;
}

void AutoPlayClipPcmSource::Peaks_Clear(bool deleteFile) {
  if (PCM_source* source = real()) source->Peaks_Clear(deleteFile);
}

int AutoPlayClipPcmSource::PeaksBuild_Begin() {
  PCM_source* source = real();
  return source ? source->PeaksBuild_Begin() : 0;
}

int AutoPlayClipPcmSource::PeaksBuild_Run() {
  PCM_source* source = real();
  return source ? source->PeaksBuild_Run() : 0;
}

void AutoPlayClipPcmSource::PeaksBuild_Finish() {
  if (PCM_source* source = real()) source->PeaksBuild_Finish();
}

int AutoPlayClipPcmSource::Extended(int call, void* parm1, void* parm2, void* parm3) {
  // Comes before the hand-over to the file source, which would not give this answer; isOne
  // therefore still holds after the switch.
  if (call == kIdentityCall) return kIdentityAnswer;
  if (PCM_source* source = real()) return source->Extended(call, parm1, parm2, parm3);
  // The item and take are remembered because the file source does not exist yet; createRealSource
  // passes them on to it.
  if (call == kSourceExtSetItemContext) {
    item = static_cast<MediaItem*>(parm1);
    take = static_cast<MediaItem_Take*>(parm2);
  }
  return 0;
}

// Repeated calls do nothing once a file source is there. If the file cannot be opened, the pointer
// stays null, playback from memory goes on and a later call tries again.
void AutoPlayClipPcmSource::createRealSource() {
  if (real()) return;
  PCM_source* source = PCM_Source_CreateFromFileEx(fileName.c_str(), false);
  if (source && item && take) source->Extended(kSourceExtSetItemContext, item, take, nullptr);
  // Published last, with release order, so that a thread that acquires the pointer finds the
  // source with its item and take already set.
  realSource.store(source, std::memory_order_release);
}

int64_t AutoPlayClipPcmSource::getBufferedFrameCount() const {
  const std::shared_ptr<AudioRecordingBuffer> samples = buffer.load();
  // Samples are interleaved, so 96000 stereo samples are 48000 frames. The result is 0 once the
  // samples have been let go.
  return samples && channelCount > 0 ? static_cast<int64_t>(samples->size() / static_cast<size_t>(channelCount)) : 0;
}

}  // namespace gridlark
