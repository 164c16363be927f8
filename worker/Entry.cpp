/*
 * Names GridlarkWorker as the class behind the plug-in's VST entry point.
 */
#include "kit/VstEntry.h"
#include "worker/GridlarkWorker.h"

VST_PLUGIN_ENTRY(gridlark::GridlarkWorker)
