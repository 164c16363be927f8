#include "kit/ISwitchControl.h"

void ISwitchControl::OnMouseDown(int, int, const IMouseMod&) {
  const int frames = mBitmap.Frames();
  mValue += frames < 2 ? 1.0 : 1.0 / (frames - 1);
  // The tolerance absorbs the rounding of repeated fractional steps.
  if (mValue > 1.001) mValue = 0.0;
  SetDirty(true);
}
