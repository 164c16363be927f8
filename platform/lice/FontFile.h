// Finding and opening a font face (internal to the library).
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

namespace lice_detail {

struct FontRequest {
  std::string family;  // as a window-system font names it, e.g. "Verdana"
  int weight = 400;    // 100..900, 400 regular, 700 bold
  bool italic = false;
};

// A FreeType face opened from the installed font file that best matches the
// request, as fontconfig sees it; DejaVu Sans in the requested style when
// fontconfig finds nothing. Opening and closing share one FreeType library
// and one fontconfig configuration of our own (not the process's global one,
// which the host may be using), both serialised by a lock and kept while any
// face lives, so that fonts can be made and destroyed from any thread; a
// face itself is used by one thread at a time.
class FontFace {
public:
  explicit FontFace(const FontRequest& request);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  FT_Face get() const { return m_face; }

private:
  FT_Face m_face = nullptr;
  // The font file's bytes, when the face is opened from memory (Windows).
  std::vector<unsigned char> m_data;
};

}  // namespace lice_detail
