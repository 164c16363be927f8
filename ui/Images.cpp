/*
 * Loads one image through the owner's graphics object; a null owner is treated like one without
 * graphics.
 */
#include "ui/Images.h"

#include "core/Gridlark.h"
#include "kit/IGraphics.h"

namespace gridlark {

IBitmap loadImage(Gridlark* owner, const ImageResource& image) {
  IGraphics* graphics = owner ? owner->GetGUI() : nullptr;
  if (!graphics) return IBitmap();
  return graphics->LoadIBitmap(image.id, image.name, 1);
}

}  // namespace gridlark
