#include "platform/lice/FontFile.h"

#include <fontconfig/fontconfig.h>

#include <mutex>

namespace lice_detail {

namespace {

struct FontLocation {
  std::string path;
  int index = 0;
};

// What every face shares, alive while any face is. Guarded by the mutex.
struct FontSystem {
  std::mutex mutex;
  FT_Library library = nullptr;
  FcConfig* config = nullptr;
  int users = 0;

  bool acquire() {
    if (!library && FT_Init_FreeType(&library) != 0) {
      library = nullptr;
      return false;
    }
    if (!config) config = FcInitLoadConfigAndFonts();  // null: we fall back to DejaVu Sans
    ++users;
    return true;
  }

  void release() {
    if (--users > 0) return;
    FT_Done_FreeType(library);
    library = nullptr;
    if (config) FcConfigDestroy(config);
    config = nullptr;
  }
};

// Never destroyed: fonts held in other static objects may be deleted at exit
// after this file's statics are gone.
FontSystem& fontSystem() {
  static FontSystem* system = new FontSystem;
  return *system;
}

FontLocation dejaVuSans(const FontRequest& request) {
  const bool bold = request.weight >= 600;
  static const char* const kFiles[2][2] = {
      {"DejaVuSans.ttf", "DejaVuSans-Oblique.ttf"},
      {"DejaVuSans-Bold.ttf", "DejaVuSans-BoldOblique.ttf"},
  };
  return {std::string("/usr/share/fonts/truetype/dejavu/") + kFiles[bold][request.italic], 0};
}

FontLocation matchWithFontconfig(FcConfig* config, const FontRequest& request) {
  if (!config) return {};
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return {};
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(request.weight));
  FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);

  FontLocation found;
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
      found.path = reinterpret_cast<const char*>(file);
      if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) found.index = index;
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return found;
}

FT_Face openFace(FT_Library library, const FontLocation& location) {
  FT_Face face = nullptr;
  if (location.path.empty()) return nullptr;
  if (FT_New_Face(library, location.path.c_str(), location.index, &face) != 0) return nullptr;
  return face;
}

}  // namespace

FontFace::FontFace(const FontRequest& request) {
  FontSystem& system = fontSystem();
  std::lock_guard<std::mutex> lock(system.mutex);
  if (!system.acquire()) return;
  m_face = openFace(system.library, matchWithFontconfig(system.config, request));
  if (!m_face) m_face = openFace(system.library, dejaVuSans(request));
  if (!m_face) system.release();
}

FontFace::~FontFace() {
  if (!m_face) return;
  FontSystem& system = fontSystem();
  std::lock_guard<std::mutex> lock(system.mutex);
  FT_Done_Face(m_face);
  system.release();
}

}  // namespace lice_detail
