/*
 * Streams samples into a WAV file whose length is known only at the end, and keeps MIDI events
 * that callers address by byte position. The constructor puts a blank header in place,
 * WriteDoubles appends samples behind it while counting bytes and frames, and the destructor seeks
 * back and writes the real header from those counts. The event list turns byte positions into
 * indexes by dividing by the event size.
 */
#include "sim/reaper/WaveSink.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "sim/driver/SystemCalls.h"

namespace sim {

namespace {

// 12 bytes of RIFF start, 24 of format chunk and 8 of data chunk head; the header the destructor
// builds must have this same length, or it would overwrite samples or leave a gap.
constexpr int kHeaderBytes = 44;

void putLittleEndian(std::vector<unsigned char>& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void putTag(std::vector<unsigned char>& bytes, const char* tag) { bytes.insert(bytes.end(), tag, tag + 4); }

}  // namespace

WaveSink::WaveSink(std::string path, int channels, int sampleRate, int bitsPerSample)
    : path_(std::move(path)), channels_(channels), sampleRate_(sampleRate), bitsPerSample_(bitsPerSample) {
  // The file is made at once, as a real sink does, so a bad folder fails
  // here; its header is completed on close. The name is UTF-8, as REAPER
  // takes it.
  file_.open(os::pathFromUtf8(path_), std::ios::binary | std::ios::trunc);
  // Zeros hold the header's place so that the first sample lands at byte 44.
  const char header[kHeaderBytes] = {};
  file_.write(header, kHeaderBytes);
  open_ = static_cast<bool>(file_);
}

int WaveSink::formatOf(const char* config, int size) {
  if (!config || size < 5 || std::memcmp(config, "evaw", 4) != 0) return 0;
  // Read as unsigned, so a byte above 127 does not turn negative.
  const int bits = static_cast<unsigned char>(config[4]);
  return bits == 16 || bits == 24 || bits == 32 ? bits : 0;
}

void WaveSink::GetOutputInfoString(char* buffer, int bufferSize) {
  if (buffer && bufferSize > 0) std::snprintf(buffer, static_cast<size_t>(bufferSize), "WAV %d bit", bitsPerSample_);
}

void WaveSink::WriteDoubles(ReaSample** samples, int length, int channels, int offset, int spacing) {
  const int bytesPerSample = bitsPerSample_ / 8;
  // The largest positive sample: 32767 for 16 bits, 8388607 for 24.
  const double scale = std::ldexp(1.0, bitsPerSample_ - 1) - 1.0;
  // Samples go out through a piece of fixed size.
  unsigned char piece[4096];
  size_t used = 0;
  for (int i = 0; i < length; ++i) {
    for (int c = 0; c < channels_; ++c) {
      // Input is one array per channel, with `spacing` elements between frames; file channels the
      // caller does not supply are written as silence.
      const double value = c < channels ? samples[c][offset + i * spacing] : 0.0;
      // Clamping first keeps loud input from wrapping round. At 16 bits -1.0 becomes -32767, whose
      // low two bytes go out as 01 80.
      const auto sample = static_cast<uint32_t>(static_cast<int32_t>(std::lround(std::clamp(value, -1.0, 1.0) * scale)));
      for (int b = 0; b < bytesPerSample; ++b) piece[used++] = static_cast<unsigned char>(sample >> (8 * b));
      // Written out as soon as another sample of 4 bytes, the widest format, might not fit, so the
      // piece never overflows at any width.
      if (used + 4 > sizeof piece) {
        file_.write(reinterpret_cast<const char*>(piece), static_cast<std::streamsize>(used));
        used = 0;
      }
    }
  }
  file_.write(reinterpret_cast<const char*>(piece), static_cast<std::streamsize>(used));
  dataBytes_ += static_cast<int64_t>(length) * channels_ * bytesPerSample;
  frames_ += length;
}

WaveSink::~WaveSink() {
  // A file that could not be opened has no header to complete.
  if (!open_) return;
  const int blockAlign = channels_ * bitsPerSample_ / 8;
  std::vector<unsigned char> header;
  putTag(header, "RIFF");
  // The counts are final only here, as WriteDoubles may run up to this point.
  putLittleEndian(header, static_cast<uint32_t>(36 + dataBytes_), 4);
  putTag(header, "WAVE");
  putTag(header, "fmt ");
  putLittleEndian(header, 16, 4);
  putLittleEndian(header, 1, 2);
  putLittleEndian(header, static_cast<uint32_t>(channels_), 2);
  putLittleEndian(header, static_cast<uint32_t>(sampleRate_), 4);
  putLittleEndian(header, static_cast<uint32_t>(sampleRate_ * blockAlign), 4);
  putLittleEndian(header, static_cast<uint32_t>(blockAlign), 2);
  putLittleEndian(header, static_cast<uint32_t>(bitsPerSample_), 2);
  putTag(header, "data");
  putLittleEndian(header, static_cast<uint32_t>(dataBytes_), 4);
  file_.seekp(0);
  file_.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
}

EventList::EventList() { events_.reserve(256); }

void EventList::AddItem(MIDI_event_t* event) {
  if (event) events_.push_back(*event);
}

// The byte position counts whole events, so it stays valid across calls.
MIDI_event_t* EventList::EnumItems(int* bytePosition) {
  if (!bytePosition) return nullptr;
  // With events of N bytes, position 2 * N is the third event; a position inside an event counts
  // as that event.
  const size_t index = static_cast<size_t>(*bytePosition) / sizeof(MIDI_event_t);
  if (*bytePosition < 0 || index >= events_.size()) return nullptr;
  *bytePosition += static_cast<int>(sizeof(MIDI_event_t));
  // Points into the vector, so it holds only until an event is added or deleted.
  return &events_[index];
}

void EventList::DeleteItem(int bytePosition) {
  const size_t index = static_cast<size_t>(bytePosition) / sizeof(MIDI_event_t);
  // Later events move down by one, so the same byte position then names the event that followed.
  if (bytePosition >= 0 && index < events_.size()) events_.erase(events_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace sim
