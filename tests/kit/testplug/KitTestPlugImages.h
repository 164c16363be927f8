// The images of the kit test plug-in's editor, stored as its module's PNG
// resources.
#pragma once

namespace kittestplug {

// A switch of three frames, 48 x 48 pixels each, stacked vertically: a lamp
// that is dark, amber and green.
constexpr int kSwitchImageId = 101;
constexpr const char* kSwitchImageName = "img/Switch.png";

// Stores the images among the resources of the module holding this code; on
// Windows the resource compiler has done that already.
void RegisterImages();

}  // namespace kittestplug
