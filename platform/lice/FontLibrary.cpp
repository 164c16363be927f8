#include "platform/lice/FontLibrary.h"

#include "platform/lice/FontFile.h"

namespace lice_detail {

namespace {

struct FontLibrary {
  std::mutex mutex;
  FT_Library library = nullptr;
  int users = 0;
};

// Never destroyed: fonts held in other static objects may be deleted at exit
// after this file's statics are gone.
FontLibrary& fontLibrary() {
  static FontLibrary* shared = new FontLibrary;
  return *shared;
}

}  // namespace

std::mutex& fontLibraryMutex() { return fontLibrary().mutex; }

FT_Library acquireFontLibrary() {
  FontLibrary& shared = fontLibrary();
  if (!shared.library && FT_Init_FreeType(&shared.library) != 0) {
    shared.library = nullptr;
    return nullptr;
  }
  ++shared.users;
  return shared.library;
}

void releaseFontLibrary() {
  FontLibrary& shared = fontLibrary();
  if (--shared.users > 0) return;
  FT_Done_FreeType(shared.library);
  shared.library = nullptr;
  closeFontLookup();
}

FontFace::~FontFace() {
  if (!m_face) return;
  std::lock_guard<std::mutex> lock(fontLibraryMutex());
  FT_Done_Face(m_face);
  releaseFontLibrary();
}

}  // namespace lice_detail
