// The FreeType library that every font face shares (internal to the
// library). It lives while any face does, and so does whatever the platform
// keeps beside it for finding font files. All calls, and all use of the
// library, are made with the lock held.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

namespace lice_detail {

std::mutex& fontLibraryMutex();

// The library, with one more user counted; null, and no user counted, when
// FreeType cannot start.
FT_Library acquireFontLibrary();

// One user fewer; the last one closes the library and the platform's font
// lookup (closeFontLookup).
void releaseFontLibrary();

// Per platform: lets go of what finding font files keeps.
void closeFontLookup();

}  // namespace lice_detail
