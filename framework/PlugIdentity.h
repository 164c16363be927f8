// What a deliverable tells its host about itself: names, version, unique ID,
// channel layout and capabilities. The framework code is the same for both
// deliverables; only this record differs.
#pragma once

namespace vessaloft {

// A four-character code such as 'vglx', packed as the host expects it.
constexpr int fourCharCode(const char (&text)[5]) {
  return static_cast<int>((static_cast<unsigned>(text[0]) << 24) | (static_cast<unsigned>(text[1]) << 16) |
                          (static_cast<unsigned>(text[2]) << 8) | static_cast<unsigned>(text[3]));
}

constexpr int twoCharCode(const char (&text)[3]) {
  return static_cast<int>((static_cast<unsigned>(text[0]) << 8) | static_cast<unsigned>(text[1]));
}

struct PlugIdentity {
  const char* channelIOText;
  const char* effectName;
  const char* productName;
  const char* vendorName;
  int vendorVersion;  // 0xMMMMmmpp
  int uniqueId;
  int manufacturerId;
  int latency;
  bool doesMidi;
  bool doesChunks;
  bool isInstrument;
};

// Version 1.14.1.
constexpr int kGridlarkVendorVersion = 0x10E01;

inline constexpr PlugIdentity kGridlarkIdentity{
    "0-0", "Gridlark", "", "Vessaloft", kGridlarkVendorVersion, fourCharCode("vglx"), twoCharCode("vg"), 0,
    true,  true,       true};

inline constexpr PlugIdentity kGridlarkWorkerIdentity{
    "16-16", "Gridlark Worker", "", "Vessaloft", kGridlarkVendorVersion, fourCharCode("vglw"), twoCharCode("vg"), 0,
    true,    true,              true};

}  // namespace vessaloft
