// A plain rectangle of one colour.
#pragma once

#include "kit/IColor.h"
#include "kit/IControl.h"

class IPanelControl : public IControl {
 public:
  IPanelControl(IPlugBase* plug, const IRect& rect, const IColor& color, const IChannelBlend& blend = IChannelBlend())
      : IControl(plug, rect, -1, blend), mColor(color) {}

  bool Draw(IGraphics* graphics) override;

 protected:
  // Copied at construction and read at each Draw, so a derived class that changes it affects the
  // next draw.
  IColor mColor;
};
