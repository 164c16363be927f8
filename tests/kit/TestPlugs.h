// Plug-ins for the kit's tests: the kit test plug-in with every hook recorded,
// a bare plug-in of any shape, and a stand-in GUI.
#pragma once

#include "kit/IGraphics.h"
#include "kit/IPlugVST.h"
#include "tests/kit/FakeHost.h"
#include "tests/kit/testplug/KitTestPlug.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// Each override records its call. ProcessMidiMsg, ProcessSysEx and ProcessDoubleReplacing then
// pass it on to KitTestPlug, so the plug-in goes on working as usual, while the other overrides
// replace the base's version and do nothing more than record, call onIdle or throw.
class RecordingPlug : public KitTestPlug {
 public:
  RecordingPlug() : KitTestPlug(FakeHost::Callback) {}

  std::vector<int> paramChanges;
  // Runs parallel to paramChanges: entry i tells whether the thread that made call i held the
  // plug-in's lock at that moment.
  std::vector<bool> paramChangeHeldLock;
  std::vector<std::string> events;  // hooks in call order
  std::vector<IMidiMsg> midiIn;
  std::vector<std::vector<uint8_t>> sysExIn;
  std::vector<int> processedFrames;
  // Channel pointers of the latest block only. The buffers belong to the caller, so compare these
  // pointers, but don't read through them once the buffers may be gone.
  std::vector<double*> lastInputs, lastOutputs;
  // Runs inside OnIdle, after "Idle" is recorded and before throwOnIdle takes effect; an empty
  // function is skipped.
  std::function<void()> onIdle;
  bool throwOnIdle = false;
  bool throwOnProcess = false;
  bool throwOnParamChange = false;

  void OnParamChange(int idx) override {
    paramChanges.push_back(idx);
    paramChangeHeldLock.push_back(GetLock().isHeldByCurrentThread());
    // Thrown after both records are made, so a test can still see that the call arrived.
    if (throwOnParamChange) throw std::runtime_error("param");
  }
  void Reset() override { events.push_back("Reset"); }
  void OnActivate(bool active) override { events.push_back(active ? "Activate(true)" : "Activate(false)"); }
  void OnIdle() override {
    events.push_back("Idle");
    if (onIdle) onIdle();
    if (throwOnIdle) throw std::runtime_error("idle");
  }
  void OnHostIdentified() override { events.push_back("HostIdentified"); }
  void OnGUIOpen() override { events.push_back("GUIOpen"); }
  void OnGUIClose() override { events.push_back("GUIClose"); }
  void PresetsChangedByHost() override { events.push_back("PresetsChanged"); }
  void ProcessMidiMsg(const IMidiMsg& msg) override {
    midiIn.push_back(msg);
    KitTestPlug::ProcessMidiMsg(msg);
  }
  void ProcessSysEx(const ISysEx& sysEx) override {
    // Copies the bytes, so the record does not depend on how long the message's own buffer lives.
    sysExIn.emplace_back(sysEx.data, sysEx.data + sysEx.size);
    KitTestPlug::ProcessSysEx(sysEx);
  }
  void ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames) override {
    // Throws before anything is recorded, unlike OnParamChange and OnIdle: a failed block leaves
    // processedFrames and the last pointers as they were.
    if (throwOnProcess) throw std::runtime_error("process");
    processedFrames.push_back(nFrames);
    lastInputs.assign(inputs, inputs + NInChannels());
    lastOutputs.assign(outputs, outputs + NOutChannels());
    KitTestPlug::ProcessDoubleReplacing(inputs, outputs, nFrames);
  }

  // Goes through the AEffect's function pointer, the way a host does, so a test covers the real
  // entry point and not just the method behind it.
  VstIntPtr Dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                     float opt = 0.0f) {
    return GetAEffect().dispatcher(&GetAEffect(), opcode, index, value, ptr, opt);
  }
};

// Any layout, parameter and preset count; parameters are 0..100 integers.
class BarePlug : public IPlugVST {
 public:
  BarePlug(int nParams, int nPresets, const char* channelIO = "0-0", bool doesChunks = true)
      : IPlugVST(FakeHost::Callback, nParams, channelIO, nPresets, "Bare", "", "Tests", 0x10000, 0x62617265, 0x6274, 0,
                 false, doesChunks, false) {
    // GetParam(i) relies on the base having been given the same nParams. All parameters share the
    // name "p", so tests have to tell them apart by index.
    for (int i = 0; i < nParams; ++i) GetParam(i)->InitInt("p", 0, 0, 100);
  }
  std::vector<int> paramChanges;
  void OnParamChange(int idx) override { paramChanges.push_back(idx); }

  VstIntPtr Dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                     float opt = 0.0f) {
    return GetAEffect().dispatcher(&GetAEffect(), opcode, index, value, ptr, opt);
  }
};

// A GUI without a window: it remembers the handle it was opened with.
class FakeGraphics : public IGraphics {
 public:
  FakeGraphics(IPlugBase* plug, int width, int height) : IGraphics(plug, width, height) {}
  // The parent itself serves as the window, so opening with a null parent leaves GetWindow
  // answering null, just as after CloseWindow.
  WindowHandle OpenWindow(WindowHandle parent) override {
    window = parent;
    return parent;
  }
  using IGraphics::OpenWindow;
  void CloseWindow() override {
    window = nullptr;
    // Counts calls, not windows: closing twice gives 2 even though the second call finds nothing
    // open.
    ++closes;
  }
  WindowHandle GetWindow() override { return static_cast<WindowHandle>(window); }
  bool DrawScreen(const IRect&) override { return true; }
  void ForceEndUserEdit() override {}
  int ShowMessageBox(WindowHandle, const char*, const char*, int) override { return 0; }
  int ShowMessageBox(const char*, const char*, int) override { return 0; }
  IPopupMenu* CreateIPopupMenu(IPopupMenu*, const IRect&) override { return nullptr; }
  void CreateTextEntry(IControl*, const IText&, const IRect&, const char*, IParam*) override {}
  void HostPath(std::string&) override {}
  void PluginPath(std::string&) override {}
  void DesktopPath(std::string&) override {}
  void AppSupportPath(std::string&) override {}
  // An empty name is also what a cancelled dialog answers, so callers take their cancel path.
  void PromptForFile(std::string& file, int, std::string&, const char*) override { file.clear(); }
  bool PromptForColor(IColor&, const char*) override { return false; }
  bool OpenURL(const char*, const char*, const char*, const char*) override { return false; }
  LICE_IBitmap* OSLoadBitmap(int, const char*) override { return nullptr; }
  void* window = nullptr;
  int closes = 0;
};
