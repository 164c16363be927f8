// Mixed into the transport and MIDI control buttons: the rounded box they
// sit in and the play, stop and record glyphs, each in a darker colour while
// the owner is hovered.
#pragma once

#include "kit/IColor.h"

class IControl;
class IGraphics;

namespace gridlark {

class HoverDecorator;

class TransportButtonDecorator {
 public:
  // The corners of the owner's rectangle that stay round.
  enum class KeptCorners { TopRight, TopLeft, RightSide, LeftSide };

  TransportButtonDecorator(IControl* owner, IGraphics* graphics, const HoverDecorator* ownerHover)
      : transportOwner(owner), transportGraphics(graphics), transportHover(ownerHover) {}
  virtual ~TransportButtonDecorator() = default;

  void fillRoundedBox(const IColor& color, KeptCorners kept);
  void drawPlayGlyph(const IColor& color);
  void drawStopGlyph(const IColor& color);
  void drawRecordGlyph(const IColor& color);
  // The colour as drawn: its darker variant while the owner is hovered.
  IColor glyphColor(const IColor& color) const;

 protected:
  IControl* transportOwner;
  IGraphics* transportGraphics;
  const HoverDecorator* transportHover;
};

}  // namespace gridlark
