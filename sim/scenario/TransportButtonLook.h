// What a Gridlark slot's transport button shows, read from its pixels: the
// plug-in fills the button with a grey box and draws a play or record glyph
// in one plain colour on it (the glyph's edges are smoothed; its inside and
// the play glyph's left edge are the colour exactly), or no glyph while a
// countdown runs. Hovered, box and glyph are drawn darker.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "sim/scenario/SlotButtonPlace.h"

namespace sim {

struct TransportButtonLook {
  enum class Glyph { None, Play, Record };

  // False when the box is not where the button should be.
  bool isButton = false;
  Glyph glyph = Glyph::None;
  // 0xRRGGBB as drawn.
  uint32_t color = 0;
  // The colour's name and the play state it shows ("stopped", "playing",
  // "recording", "stopping"); empty for a colour the button never draws.
  std::string colorName;
  std::string shows;
  bool hovered = false;

  // "waiting" without a glyph, else what the glyph's colour shows; empty
  // for a glyph in a colour the button never draws.
  std::string state() const;
  // Such as "green play glyph" or "no glyph, hovered".
  std::string describe() const;
};

// pixel: 0xRRGGBB of a window point.
TransportButtonLook readTransportButton(const std::function<uint32_t(int x, int y)>& pixel, const PixelRect& button);

}  // namespace sim
