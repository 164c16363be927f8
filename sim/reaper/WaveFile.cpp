/*
 * Reads and writes WAV headers byte by byte in little-endian order, so the result does not depend
 * on the machine's own byte order or on struct padding. The reader walks the chunks until it meets
 * the sample data and takes the length from that chunk's size, without reading a sample. The
 * writer builds the whole file in memory and writes it in one go.
 */
#include "sim/reaper/WaveFile.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>
#include <vector>

#include "sim/driver/SystemCalls.h"

namespace sim {

namespace {

uint32_t readU32(const unsigned char* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

uint16_t readU16(const unsigned char* bytes) {
  return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

void putU32(std::vector<unsigned char>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void putU16(std::vector<unsigned char>& out, uint16_t value) {
  out.push_back(static_cast<unsigned char>(value));
  out.push_back(static_cast<unsigned char>(value >> 8));
}

void putTag(std::vector<unsigned char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::optional<WaveInfo> readWaveInfo(const std::string& path) {
  std::ifstream file(os::pathFromUtf8(path), std::ios::binary);
  unsigned char header[12];
  if (!file.read(reinterpret_cast<char*>(header), 12)) return std::nullopt;
  if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) return std::nullopt;

  WaveInfo info;
  int blockAlign = 0;
  unsigned char chunk[8];
  while (file.read(reinterpret_cast<char*>(chunk), 8)) {
    const uint32_t size = readU32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The 16 bytes read below are the part every PCM format chunk has; a shorter chunk cannot
      // hold them.
      if (size < 16) return std::nullopt;
      unsigned char format[16];
      if (!file.read(reinterpret_cast<char*>(format), 16)) return std::nullopt;
      info.channels = readU16(format + 2);
      info.sampleRate = readU32(format + 4);
      blockAlign = readU16(format + 12);
      info.bitsPerSample = readU16(format + 14);
      // Skips what follows the 16 bytes read, plus the pad byte RIFF puts after a chunk of odd
      // size: size 18 skips 2 bytes, size 16 none.
      file.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // The block size comes from the format chunk, so a data chunk that precedes it is refused,
      // which also avoids a division by zero.
      if (blockAlign <= 0 || info.channels <= 0) return std::nullopt;
      // 176400 bytes in blocks of 4 make 44100 frames.
      info.frames = size / static_cast<uint32_t>(blockAlign);
      return info;
    } else {
      file.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return std::nullopt;
}

bool writeWaveFile(const std::string& path, double seconds, double sampleRate, int channels, double sineHz) {
  // The negated comparisons also refuse NaN, which a plain "seconds < 0.0" would let through.
  if (!(seconds >= 0.0) || !(sampleRate > 0.0) || channels <= 0) return false;
  const auto frames = static_cast<uint32_t>(std::llround(seconds * sampleRate));
  // One second of stereo at 44100 Hz is 44100 * 2 * 2 = 176400 bytes.
  const uint32_t dataBytes = frames * static_cast<uint32_t>(channels) * 2;
  std::vector<unsigned char> bytes;
  bytes.reserve(44 + dataBytes);
  putTag(bytes, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36.
  putU32(bytes, 36 + dataBytes);
  putTag(bytes, "WAVE");
  putTag(bytes, "fmt ");
  putU32(bytes, 16);
  putU16(bytes, 1);  // PCM
  putU16(bytes, static_cast<uint16_t>(channels));
  putU32(bytes, static_cast<uint32_t>(sampleRate));
  putU32(bytes, static_cast<uint32_t>(sampleRate) * static_cast<uint32_t>(channels) * 2);
  putU16(bytes, static_cast<uint16_t>(channels * 2));
  putU16(bytes, 16);
  putTag(bytes, "data");
  putU32(bytes, dataBytes);
  for (uint32_t frame = 0; frame < frames; ++frame) {
    const double value = sineHz > 0.0 ? 0.5 * std::sin(2.0 * std::numbers::pi * sineHz * frame / sampleRate) : 0.0;
    const auto sample = static_cast<int16_t>(std::lround(value * 32767.0));
    // Each channel gets the same sample, interleaved frame by frame.
    for (int c = 0; c < channels; ++c) putU16(bytes, static_cast<uint16_t>(sample));
  }
  std::ofstream file(os::pathFromUtf8(path), std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace sim
