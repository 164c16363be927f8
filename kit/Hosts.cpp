/*
 * Matches a product string against a table of substrings to get a small host kind, and converts
 * version numbers between decimal digits and packed bytes.
 */
#include "kit/Hosts.h"

#include <cctype>
#include <cstring>

namespace {

struct HostKey {
  const char* key;
  int kind;
};

// Searched in this order: a product naming two keys takes the earlier one.
constexpr HostKey kHostKeys[] = {
    {"cubase", 3},      {"reaper", kHostReaper}, {"nuendo", 4},    {"cakewalk", 5},
    {"samplitude", 8},  {"fruity", 7},           {"live", 9},      {"melodyne", 12},
    {"vstmanlib", 13},  {"aulab", 14},           {"garageband", 22}, {"forte", 15},
    {"chainer", 16},    {"audition", 17},        {"orion", 18},    {"sawstudio", 20},
    {"logic", 21},      {"digital", 23},         {"audiomulch", 25}, {"presonus", 26},
    {"vst3plugintesthost", 27}, {"protools", 2}, {"ardour", 28},   {"standalone", 24},
};

}  // namespace

int LookUpHost(const char* productString) {
  char lower[256] = "";
  if (productString) {
    std::size_t n = 0;
    // Stops after 255 characters, which leaves room for the terminator; a key beyond that point
    // goes unseen.
    for (; n + 1 < sizeof(lower) && productString[n] != '\0'; ++n) {
      lower[n] = static_cast<char>(std::tolower(static_cast<unsigned char>(productString[n])));
    }
    lower[n] = '\0';
  }
  for (const HostKey& entry : kHostKeys) {
    if (std::strstr(lower, entry.key)) return entry.kind;
  }
  // Null or empty input ends here, since an empty string contains none of the keys.
  return kHostUnknown;
}

bool HostLimitsInputsToStereo(int hostKind) {
  return hostKind == 15 || hostKind == 17 || hostKind == 18 || hostKind == 20;
}

int DecimalToVersion(int decimal) {
  // For example, 10203 splits into 1, 2 and 3 and packs to 0x010203.
  const int major = decimal / 10000;
  const int minor = (decimal / 100) % 100;
  const int patch = decimal % 100;
  return (major << 16) | (minor << 8) | patch;
}

int VersionToDecimal(int version) {
  const int major = (version >> 16) & 0xFFFF;
  const int minor = (version >> 8) & 0xFF;
  const int patch = version & 0xFF;
  // Reverses DecimalToVersion only while minor and patch stay below 100: 0x010064 gives 10100,
  // which reads back as 0x010100.
  return major * 10000 + minor * 100 + patch;
}
