/*
 * Finds out whether drawing text changed a bitmap by copying the area's pixels in the constructor
 * and comparing them in finish, then reports the text and area. The bitmap must stay alive and
 * keep its size in between. On Windows both are empty.
 */
#include "platform/lice/DrawnTextNote.h"

#include <algorithm>

namespace lice_detail {

#if !defined(_WIN32)

namespace {

std::vector<LICE_pixel> pixelsIn(const LICE_IBitmap& bitmap, const RECT& area) {
  std::vector<LICE_pixel> pixels;
  for (int y = area.top; y < area.bottom; ++y) {
    const LICE_pixel* row = bitmap.getBits() + static_cast<ptrdiff_t>(y) * bitmap.getRowSpan();
    pixels.insert(pixels.end(), row + area.left, row + area.right);
  }
  return pixels;
}

}  // namespace

DrawnTextNote::DrawnTextNote(LICE_IBitmap* bitmap, const RECT& area) {
  if (!bitmap || !bitmap->getDC() || !bitmap->getBits()) return;
  m_area = RECT{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0),
                std::min<LONG>(area.right, bitmap->getWidth()), std::min<LONG>(area.bottom, bitmap->getHeight())};
  if (m_area.right <= m_area.left || m_area.bottom <= m_area.top) return;
  // Set only once every check has passed, as a null m_bitmap is what makes active() false.
  m_bitmap = bitmap;
  m_before = pixelsIn(*bitmap, m_area);
}

void DrawnTextNote::finish(const std::string& text) {
  if (!m_bitmap || pixelsIn(*m_bitmap, m_area) == m_before) return;
  Win32NoteDrawnText(m_bitmap->getDC(), &m_area, text.c_str());
}

#else

DrawnTextNote::DrawnTextNote(LICE_IBitmap*, const RECT&) {}

void DrawnTextNote::finish(const std::string&) {}

#endif

}  // namespace lice_detail
