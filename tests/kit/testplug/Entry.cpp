#include "kit/VstEntry.h"
#include "tests/kit/testplug/KitTestPlug.h"

VST_PLUGIN_ENTRY(KitTestPlug)
