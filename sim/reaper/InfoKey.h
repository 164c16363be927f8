// The names of the numeric info values of items, takes and tracks, each
// resolved to a small number, so that an API call looks its value up by
// index (one hash of the name, one comparison) instead of comparing names.
// The model's own code resolves its names at compile time (infoKey). A name
// outside this table can still be defined; it is looked up by name (see
// InfoValues).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

namespace sim {

using InfoKey = unsigned char;

namespace info_keys {

// Every name the model's items, takes and tracks define.
inline constexpr std::string_view kNames[] = {
    // items
    "D_POSITION", "D_LENGTH", "D_SNAPOFFSET", "D_VOL", "D_FADEINLEN", "D_FADEOUTLEN", "D_FADEINDIR", "D_FADEOUTDIR",
    "D_FADEINLEN_AUTO", "D_FADEOUTLEN_AUTO", "B_MUTE", "B_LOOPSRC", "B_ALLTAKESPLAY", "B_UISEL", "C_BEATATTACHMODE",
    "C_AUTOSTRETCH", "C_LOCK", "C_FADEINSHAPE", "C_FADEOUTSHAPE", "I_GROUPID", "I_CUSTOMCOLOR", "I_CURTAKE",
    "F_FREEMODE_Y", "F_FREEMODE_H",
    // takes, beyond the names above
    "D_STARTOFFS", "D_PAN", "D_PANLAW", "D_PLAYRATE", "D_PITCH", "B_PPITCH", "I_CHANMODE", "I_PITCHMODE",
    // tracks, beyond the names above
    "B_PHASE", "B_MAINSEND", "B_SHOWINMIXER", "B_SHOWINTCP", "B_FREEMODE", "I_SOLO", "I_FXEN", "I_RECARM",
    "I_RECINPUT", "I_RECMODE", "I_RECMON", "I_RECMONITEMS", "I_AUTOMODE", "I_NCHAN", "I_SELECTED", "I_FOLDERDEPTH",
    "I_FOLDERCOMPACT", "I_PERFFLAGS", "I_HEIGHTOVERRIDE", "I_WNDH", "I_FREEMODE", "D_WIDTH", "D_PLAY_OFFSET",
    "B_AUTO_RECARM"};

inline constexpr std::size_t kBuckets = 256;  // a power of two, well above the names
inline constexpr unsigned char kEmpty = 0xFF;

// The length and three characters, mixed: a few operations whatever the
// name's length (every call hashes its name). The comparison that follows
// tells names that share a hash apart.
constexpr std::uint32_t hashOf(std::string_view name) {
  const std::size_t length = name.size();
  if (length == 0) return 0;
  const auto at = [&](std::size_t index) { return static_cast<std::uint32_t>(static_cast<unsigned char>(name[index])); };
  std::uint32_t hash = static_cast<std::uint32_t>(length) * 0x9E3779B1u;
  hash ^= at(length - 1) * 0x85EBCA6Bu;
  hash ^= at(length / 2) * 0xC2B2AE35u;
  hash ^= at(length > 2 ? 2 : 0) * 0x27D4EB2Fu;
  hash ^= hash >> 15;
  hash *= 0x2C1B3C6Du;
  hash ^= hash >> 13;
  return hash;
}

// Open addressing over the names, built at compile time.
constexpr std::array<unsigned char, kBuckets> makeBuckets() {
  std::array<unsigned char, kBuckets> buckets{};
  buckets.fill(kEmpty);
  for (std::size_t key = 0; key < std::size(kNames); ++key) {
    std::size_t bucket = hashOf(kNames[key]) & (kBuckets - 1);
    while (buckets[bucket] != kEmpty) bucket = (bucket + 1) & (kBuckets - 1);
    buckets[bucket] = static_cast<unsigned char>(key);
  }
  return buckets;
}

inline constexpr std::array<unsigned char, kBuckets> kBucketTable = makeBuckets();

constexpr bool namesAreUnique() {
  for (std::size_t a = 0; a < std::size(kNames); ++a) {
    for (std::size_t b = a + 1; b < std::size(kNames); ++b) {
      if (kNames[a] == kNames[b]) return false;
    }
  }
  return true;
}
static_assert(namesAreUnique(), "a name listed twice would never be found the second time");
static_assert(std::size(kNames) < kEmpty);

}  // namespace info_keys

// How many names the table holds.
inline constexpr std::size_t kInfoKeyCount = std::size(info_keys::kNames);

// The key of a name in the table; none for any other name.
constexpr std::optional<InfoKey> findInfoKey(std::string_view name) {
  using namespace info_keys;
  for (std::size_t bucket = hashOf(name) & (kBuckets - 1);; bucket = (bucket + 1) & (kBuckets - 1)) {
    const unsigned char key = kBucketTable[bucket];
    if (key == kEmpty) return std::nullopt;
    if (kNames[key] == name) return key;
  }
}

// The key of a name the table must hold; a name it lacks does not compile.
consteval InfoKey infoKey(std::string_view name) { return findInfoKey(name).value(); }

constexpr std::string_view infoKeyName(InfoKey key) {
  return key < kInfoKeyCount ? info_keys::kNames[key] : std::string_view();
}

}  // namespace sim
