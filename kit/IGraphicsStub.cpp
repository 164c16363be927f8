// Placeholder bodies of the GUI surface until the drawing side exists: no
// controls, so parameter values have nowhere to go.
#include "kit/IGraphics.h"

#include "kit/IPlugBase.h"

IGraphics::IGraphics(IPlugBase* plug, int width, int height, int fps)
    : plug_(plug), width_(width), height_(height), fps_(fps > 0 ? fps : 25) {}

IGraphics::~IGraphics() = default;

void IGraphics::SetParameterFromPlug(int, double, bool) {}

void IGraphics::PrepDraw() {}
