// Reading the two fields of REAPER's section source that its API does not
// offer: the parent source and the section's start offset in it.
//
// A take whose source type is "SECTION" plays a section of another source,
// its parent. REAPER keeps both values in the section source object itself;
// on 64-bit builds its layout begins:
//
//   byte  0  virtual-table pointer
//   byte  8  (pointer-sized word, not read)
//   byte 16  double       start offset of the section in the parent, source seconds
//   byte 24  (pointer-sized word, not read)
//   byte 32  PCM_source*  parent source
//
// A class that stands in for REAPER's section source must keep that layout:
// derive it from PCM_source (no other base) and make `SectionSourceFields`
// its first data member; `sectionSourceLayoutMatches` checks an instance.
#pragma once

#include <cstddef>
#include <cstring>

#include "platform/reaper/PcmSource.h"

static_assert(sizeof(void*) == 8, "the section source layout is that of 64-bit builds");

inline constexpr std::size_t kSectionStartOffsetByte = 16;
inline constexpr std::size_t kSectionParentByte = 32;

// The data at the start of a section source object, after its vtable pointer.
struct SectionSourceFields {
  void* unread0 = nullptr;
  double startOffset = 0.0;
  void* unread1 = nullptr;
  PCM_source* parent = nullptr;
};

inline PCM_source* readSectionParentSource(const PCM_source* section) {
  if (!section) return nullptr;
  PCM_source* parent = nullptr;
  std::memcpy(&parent, reinterpret_cast<const unsigned char*>(section) + kSectionParentByte, sizeof parent);
  return parent;
}

inline double readSectionStartOffset(const PCM_source* section) {
  if (!section) return 0.0;
  double offset = 0.0;
  std::memcpy(&offset, reinterpret_cast<const unsigned char*>(section) + kSectionStartOffsetByte, sizeof offset);
  return offset;
}

// True when `fields` lies where the readers above look in `section`.
inline bool sectionSourceLayoutMatches(const PCM_source* section, const SectionSourceFields* fields) {
  const auto* base = reinterpret_cast<const unsigned char*>(section);
  return reinterpret_cast<const unsigned char*>(&fields->startOffset) == base + kSectionStartOffsetByte &&
         reinterpret_cast<const unsigned char*>(&fields->parent) == base + kSectionParentByte;
}
