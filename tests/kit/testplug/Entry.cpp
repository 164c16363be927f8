/*
 * Makes KitTestPlugWithEditor the plug-in that this module's entry point creates.
 */
#include "kit/VstEntry.h"
#include "tests/kit/testplug/KitTestPlugWithEditor.h"

VST_PLUGIN_ENTRY(KitTestPlugWithEditor)
