// Tells the window-system stand-in which text a drawing left where in a
// bitmap that has a drawing context, so that the simulator can read text off
// the screen as a user would (Win32NoteDrawnText). Windows keeps no such
// record: there this does nothing.
#pragma once

#include "platform/lice/Bitmap.h"

#include <string>
#include <vector>

namespace lice_detail {

class DrawnTextNote {
public:
  // Remembers the pixels of `area` before the text is drawn there.
  DrawnTextNote(LICE_IBitmap* bitmap, const RECT& area);
  // After drawing: notes the text when its drawing changed a pixel of the area.
  void finish(const std::string& text);
  // Whether anything will be noted, so that the caller can skip making the text.
  bool active() const { return m_bitmap != nullptr; }

private:
  LICE_IBitmap* m_bitmap = nullptr;
  RECT m_area{};
  std::vector<LICE_pixel> m_before;
};

}  // namespace lice_detail
