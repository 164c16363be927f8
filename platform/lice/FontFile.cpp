/*
 * Opens the FreeType face for a requested font: fontconfig names the best file, and a DejaVu Sans
 * file at a fixed path steps in when nothing is found or the file does not open. The whole search
 * runs under the font library's lock, which also protects the shared configuration.
 */
#include "platform/lice/FontFile.h"

#include <fontconfig/fontconfig.h>

#include "platform/lice/FontLibrary.h"

namespace lice_detail {

namespace {

struct FontLocation {
  // Empty when nothing was found; openFace then returns null.
  std::string path;
  int index = 0;
};

// Our own fontconfig configuration, kept with the FreeType library: made by
// the first face, destroyed with the library. Guarded by its lock.
FcConfig* fontconfig = nullptr;

FcConfig* fontconfigConfig() {
  if (!fontconfig) fontconfig = FcInitLoadConfigAndFonts();  // null: we fall back to DejaVu Sans
  return fontconfig;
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
  // fontconfig has its own weight scale: 400 becomes 80 and 700 becomes 200.
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(request.weight));
  FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitutions have to be done before FcFontMatch, which expects a completed pattern.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);

  FontLocation found;
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
      // Copied, because file points into match, which is destroyed below.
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

void closeFontLookup() {
  if (fontconfig) FcConfigDestroy(fontconfig);
  fontconfig = nullptr;
}

FontFace::FontFace(const FontRequest& request) {
  std::lock_guard<std::mutex> lock(fontLibraryMutex());
  FT_Library library = acquireFontLibrary();
  if (!library) return;
  m_face = openFace(library, matchWithFontconfig(fontconfigConfig(), request));
  if (!m_face) m_face = openFace(library, dejaVuSans(request));
  // The library reference taken above stays with an open face; with no face there is nothing to
  // hold it for, so it is given back here.
  if (!m_face) releaseFontLibrary();
}

}  // namespace lice_detail
