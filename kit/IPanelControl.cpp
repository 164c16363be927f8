/*
 * Draws the panel by filling its rectangle with the blended colour.
 */
#include "kit/IPanelControl.h"

#include "kit/IGraphics.h"

bool IPanelControl::Draw(IGraphics* graphics) { return graphics->FillIRect(mColor, mRECT, &mBlend); }
