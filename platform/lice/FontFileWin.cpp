// Finding and opening a font face on Windows: GDI maps the request to an
// installed font, as it would for its own text, and hands over that font's
// file, which FreeType then renders like any other.
#include "platform/lice/FontFile.h"
#include "platform/lice/FontLibrary.h"
#include "platform/win32/win32.h"

#include <cstring>

namespace lice_detail {

namespace {

// GetFontData's table tag that stands for a whole TrueType collection.
constexpr DWORD kCollectionTag = 0x66637474;  // "ttcf", byte-swapped

HFONT createGdiFont(const FontRequest& request) {
  LOGFONTA lf{};
  lf.lfHeight = -16;  // any size: only the file matters
  lf.lfWeight = request.weight;
  lf.lfItalic = request.italic ? TRUE : FALSE;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  lf.lfQuality = ANTIALIASED_QUALITY;
  std::strncpy(lf.lfFaceName, request.family.c_str(), LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}

struct SelectedFontFile {
  std::vector<unsigned char> bytes;
  bool collection = false;
  std::string faceName;  // the face GDI chose, to find it within a collection
};

bool readFontTable(HDC dc, DWORD table, std::vector<unsigned char>& bytes) {
  const DWORD size = GetFontData(dc, table, 0, nullptr, 0);
  if (size == GDI_ERROR || size == 0) return false;
  bytes.resize(size);
  return GetFontData(dc, table, 0, bytes.data(), size) == size;
}

SelectedFontFile fontFileFor(const FontRequest& request) {
  SelectedFontFile file;
  HFONT font = createGdiFont(request);
  if (!font) return file;
  if (HDC dc = CreateCompatibleDC(nullptr)) {
    HGDIOBJ previous = SelectObject(dc, font);
    char face[LF_FACESIZE] = {};
    if (GetTextFaceA(dc, LF_FACESIZE, face) > 0) file.faceName = face;
    file.collection = readFontTable(dc, kCollectionTag, file.bytes);
    if (!file.collection && !readFontTable(dc, 0, file.bytes)) file.bytes.clear();
    SelectObject(dc, previous);
    DeleteDC(dc);
  }
  DeleteObject(font);
  return file;
}

// The face of a collection whose family GDI chose, in the requested style
// where the collection has it; the first face otherwise.
FT_Long faceIndexInCollection(FT_Library library, const SelectedFontFile& file, const FontRequest& request) {
  FT_Face first = nullptr;
  if (FT_New_Memory_Face(library, file.bytes.data(), static_cast<FT_Long>(file.bytes.size()), -1, &first) != 0) return 0;
  const FT_Long count = first->num_faces;
  FT_Done_Face(first);
  FT_Long familyMatch = -1;
  for (FT_Long index = 0; index < count; ++index) {
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, file.bytes.data(), static_cast<FT_Long>(file.bytes.size()), index, &face) != 0)
      continue;
    const bool family = face->family_name && file.faceName == face->family_name;
    const bool bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    const bool italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    FT_Done_Face(face);
    if (!family) continue;
    if (bold == (request.weight >= 600) && italic == request.italic) return index;
    if (familyMatch < 0) familyMatch = index;
  }
  return familyMatch < 0 ? 0 : familyMatch;
}

}  // namespace

// GDI keeps nothing for us between faces.
void closeFontLookup() {}

FontFace::FontFace(const FontRequest& request) {
  SelectedFontFile file = fontFileFor(request);
  if (file.bytes.empty()) return;
  std::lock_guard<std::mutex> lock(fontLibraryMutex());
  FT_Library library = acquireFontLibrary();
  if (!library) return;
  const FT_Long index = file.collection ? faceIndexInCollection(library, file, request) : 0;
  m_data = std::move(file.bytes);
  if (FT_New_Memory_Face(library, m_data.data(), static_cast<FT_Long>(m_data.size()), index, &m_face) != 0) {
    m_face = nullptr;
    m_data.clear();
    releaseFontLibrary();
  }
}

}  // namespace lice_detail
