// Construction and teardown of the main plug-in, and everything it registers
// with REAPER on the way.
#include <cstring>

#include "common/ResourcePaths.h"
#include "core/Gridlark.h"
#include "core/GridlarkControlSurface.h"
#include "core/SingletonCell.h"
#include "core/TemplateInstaller.h"
#include "framework/Paths.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

vessaloft::InstanceRegistry instanceRegistry(Gridlark::kPluginName, Gridlark::kInstanceIdParamIndex);

// Written by every constructor: the thread REAPER constructs plug-ins on.
DWORD mainThreadId = 0;
HINSTANCE moduleHandle = nullptr;

struct ActionDefinition {
  const char* commandName;
  const char* description;
  BYTE keyFlags;
  WORD key;
  HookCommandProc handler;
};

enum ActionIndex { kShowHideAction = 0, kActionCount = 5 };

const ActionDefinition actionDefinitions[kActionCount] = {
    {"ShowHideGridlark", "Gridlark: Show/hide Gridlark", FVIRTKEY | FSHIFT, 'P',
     &Gridlark::onShowHideGridlarkAction},
    {"gridlarkIncSelItemSectionStartPos", "Gridlark: Increase section start position of selected item", 0, 0,
     &Gridlark::onIncSelItemSectionStartPosAction},
    {"gridlarkDecSelItemSectionStartPos", "Gridlark: Decrease section start position of selected item", 0, 0,
     &Gridlark::onDecSelItemSectionStartPosAction},
    {"gridlarkIncSelItemSectionLength", "Gridlark: Increase section length of selected item", 0, 0,
     &Gridlark::onIncSelItemSectionLengthAction},
    {"gridlarkDecSelItemSectionLength", "Gridlark: Decrease section length of selected item", 0, 0,
     &Gridlark::onDecSelItemSectionLengthAction},
};

// REAPER keeps pointers to the key records for as long as they are
// registered, so they live as long as the module.
int commandIds[kActionCount] = {};
gaccel_register_t actionKeys[kActionCount] = {};

void* asRegistrationInfo(HookCommandProc proc) { return reinterpret_cast<void*>(proc); }
void* asRegistrationInfo(ToggleActionProc proc) { return reinterpret_cast<void*>(proc); }

void registerAction(int index) {
  const ActionDefinition& action = actionDefinitions[index];
  commandIds[index] = plugin_register("command_id", const_cast<char*>(action.commandName));
  actionKeys[index].accel = ACCEL{action.keyFlags, action.key, static_cast<WORD>(commandIds[index])};
  actionKeys[index].desc = action.description;
  plugin_register("gaccel", &actionKeys[index]);
  plugin_register("hookcommand", asRegistrationInfo(action.handler));
}

void unregisterAction(int index) {
  plugin_register("-gaccel", &actionKeys[index]);
  plugin_register("-hookcommand", asRegistrationInfo(actionDefinitions[index].handler));
}

// A configuration variable is changed only when REAPER answers it with the
// size of an int; anything else is not the variable we mean.
void changeIntConfigVar(const char* name, int (*change)(int)) {
  int size = 0;
  void* variable = get_config_var(name, &size);
  if (!variable || size != static_cast<int>(sizeof(int))) return;
  int value;
  std::memcpy(&value, variable, sizeof value);
  value = change(value);
  std::memcpy(variable, &value, sizeof value);
}

constexpr int kFullPluginStateBit = 0x80;

// Cell kinds of the three pages of the detail panel.
constexpr int kLocalSettingsPageKind = 3;
constexpr int kPreferencesPageKind = 4;
constexpr int kAboutPageKind = 5;

}  // namespace

Gridlark::Gridlark(audioMasterCallback hostCallback)
    : vessaloft::ReaperVstPlug(kNumGlobalParams, kNumPresets, hostCallback, instanceRegistry,
                               vessaloft::kGridlarkIdentity),
      activeControllerTemplate(getDefaultControllerTemplate()) {
  constexpr size_t kInitialBuckets = 8;
  for (auto* map : {&fixedSceneMidiKeys, &fixedGroupMidiKeys}) {
    map->max_load_factor(1.0f);
    map->rehash(kInitialBuckets);
  }
  fixedSlotMidiKeys.max_load_factor(1.0f);
  fixedSlotMidiKeys.rehash(kInitialBuckets);
  midiDestinations.max_load_factor(1.0f);
  midiDestinations.rehash(kInitialBuckets);
  // The launch lists are filled on the audio thread, which must not allocate.
  constexpr size_t kLaunchListCapacity = 4096 / sizeof(Slot*);
  pendingSlots.reserve(kLaunchListCapacity);
  loopingSlots.reserve(kLaunchListCapacity);

  mainThreadId = GetCurrentThreadId();

  localSettingsCell = std::make_unique<SingletonCell>(kLocalSettingsPageKind);
  preferencesCell = std::make_unique<SingletonCell>(kPreferencesPageKind);
  aboutCell = std::make_unique<SingletonCell>(kAboutPageKind);
  selectedCell = aboutCell.get();

  createGraphics();

  setUpInstance(hostCallback, kMinReaperVersion);
  if (!vessaloft::isEnvironmentOk()) return;

  if (!vessaloft::isPortableInstall()) installTemplates();
  registerWithReaper();
  // A constructor that fails runs no destructor: REAPER must not keep
  // pointers into an instance that the entry is about to free.
  try {
    forceReaperSettings();
    createSceneGroup();
    defineGlobalParameters();
    buildGrid(kInitialSceneCount, kInitialGroupCount);
    buildGui();
    setUpSettingsFile();
    readLocalSettings();
    MakeDefaultPreset("-", 1);
    controllerTemplates = loadControllerTemplates();
    controllerTemplates.insert(controllerTemplates.begin(), getDefaultControllerTemplate());
  } catch (...) {
    unregisterFromReaper();
    destroyGrid();
    throw;
  }
}

Gridlark::~Gridlark() {
  // What this instance registered decides what it unregisters: the
  // process-wide environment status may have been written by a later instance.
  if (controlSurface) {
    // Before the grid goes: its takes must not need this plug-in.
    finishRecordingsBeforeRemoval();
    removeDockWindow(true);
    closeFullScreenWindow();
    unregisterFromReaper();
  }
  destroyGrid();
}

vessaloft::InstanceRegistry& Gridlark::getInstanceRegistry() { return instanceRegistry; }

std::vector<Gridlark*> Gridlark::getOtherInstances(const Gridlark* except) {
  std::vector<Gridlark*> others;
  for (vessaloft::ReaperVstPlug* instance : instanceRegistry.getInstances()) {
    // Only this deliverable's plug-in joins its registry.
    if (instance != except) others.push_back(static_cast<Gridlark*>(instance));
  }
  return others;
}

DWORD Gridlark::getMainThreadId() { return mainThreadId; }

HINSTANCE Gridlark::getModuleHandle() { return moduleHandle; }

void Gridlark::setModuleHandle(HINSTANCE module) { moduleHandle = module; }

int Gridlark::getCommandId(const std::string& commandName) {
  for (int i = 0; i < kActionCount; ++i) {
    if (commandName == actionDefinitions[i].commandName) return commandIds[i];
  }
  return 0;
}

Cell* Gridlark::getLocalSettingsCell() const { return localSettingsCell.get(); }
Cell* Gridlark::getPreferencesCell() const { return preferencesCell.get(); }
Cell* Gridlark::getAboutCell() const { return aboutCell.get(); }

void Gridlark::registerWithReaper() {
  controlSurface = std::make_unique<GridlarkControlSurface>(this);
  plugin_register("csurf_inst", controlSurface.get());
  acceleratorRegistration = accelerator_register_t{&Gridlark::translateAccel, true, this};
  plugin_register("accelerator", &acceleratorRegistration);
  // The actions live from the first instance's construction to the last
  // instance's destruction.
  if (instanceRegistry.hasSingleInstance()) {
    registerActions();
    // REAPER asks the toggle hook at once, so it goes in on the main thread
    // once REAPER drives the plug-in.
    postToMainThread([] { plugin_register("toggleaction", asRegistrationInfo(&Gridlark::getActionToggleState)); });
  }
}

void Gridlark::registerActions() {
  for (int i = 0; i < kActionCount; ++i) registerAction(i);
  plugin_register("hookcommand", asRegistrationInfo(&Gridlark::onTransportStopCommand));
}

void Gridlark::unregisterFromReaper() {
  plugin_register("-accelerator", &acceleratorRegistration);
  // This instance is still in the registry while it is being destroyed.
  if (instanceRegistry.hasSingleInstance()) unregisterActions();
  if (plugin_register && controlSurface) plugin_register("-csurf_inst", controlSurface.get());
}

void Gridlark::unregisterActions() {
  unregisterAction(kShowHideAction);
  plugin_register("-toggleaction", asRegistrationInfo(&Gridlark::getActionToggleState));
  for (int i = kShowHideAction + 1; i < kActionCount; ++i) unregisterAction(i);
  plugin_register("-hookcommand", asRegistrationInfo(&Gridlark::onTransportStopCommand));
}

void Gridlark::forceReaperSettings() {
  changeIntConfigVar("stopprojlen", [](int) { return 0; });
  changeIntConfigVar("promptendrec", [](int) { return 0; });
  changeIntConfigVar("offlineinact", [](int) { return 0; });
  changeIntConfigVar("vstfullstate", [](int value) { return value & ~kFullPluginStateBit; });
}

void Gridlark::setUpSettingsFile() {
  const std::string path = gridlark::getSettingsFilePath();
  if (path.empty()) ShowConsoleMsg(kSettingsFileMissingMessage);
  settingsFilePath = path;
}

}  // namespace gridlark
