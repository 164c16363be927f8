// The key of an info value's name as a plug-in hands it to REAPER: a C
// string, most often one of a few literals passed again and again. Each
// thread remembers, by the name's address, which key the text there had last
// time; a repeat then costs one strcmp against the remembered key's name
// instead of a strlen, a hash and a comparison. The text is always compared:
// a caller may reuse a buffer with other text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "sim/reaper/InfoKey.h"

namespace sim {

class InfoKeyCache {
 public:
  // The key of a name of the table (InfoKey.h); none for any other name.
  [[gnu::always_inline]] static std::optional<InfoKey> find(const char* name) {
    const Entry& entry = entries_[slotOf(name)];
    if (entry.name == name && std::strcmp(name, nameOf(entry.key)) == 0) return entry.key;
    return findAndRemember(name);
  }

 private:
  // Zero until remembered: no name is at address 0.
  struct Entry {
    const char* name;
    InfoKey key;
  };
  static constexpr int kSlotBits = 5;

  static std::size_t slotOf(const char* name) {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(name) * 0x9E3779B97F4A7C15ULL) >>
                                    (64 - kSlotBits));
  }
  // The table's names are string literals, so each ends with a zero.
  static const char* nameOf(InfoKey key) { return info_keys::kNames[key].data(); }
  static std::optional<InfoKey> findAndRemember(const char* name);

  static constinit inline thread_local std::array<Entry, std::size_t{1} << kSlotBits> entries_{};
};

}  // namespace sim
