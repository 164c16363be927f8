/*
 * Tests how a host obtains a plug-in: first through CreateVstEffect with small plug-in types, then
 * through the entry points exported by a built shared library. A successful call gives an effect
 * record that must be released with effClose, while a failed construction gives null. Builds also
 * run on several threads to exercise the lock around the entry.
 */
#include "kit/VstEntry.h"
#include "tests/kit/TestPlugs.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <future>
#include <stdexcept>

namespace {

class ThrowingPlug : public BarePlug {
 public:
  // Takes the callback because CreateVstEffect passes one to the constructor, and throws after the
  // base class has been fully built.
  explicit ThrowingPlug(audioMasterCallback) : BarePlug(0, 0) { throw std::runtime_error("cannot build"); }
};

class PresetlessPlug : public BarePlug {
 public:
  explicit PresetlessPlug(audioMasterCallback) : BarePlug(1, 0) {}
};

// Releases the plug-in together with its effect record, so the pointer must not be used
// afterwards.
void Close(AEffect* effect) { effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f); }

}  // namespace

TEST(Entry, BuildsThePlugInWithDefaultPresets) {
  FakeHost host;
  AEffect* effect = CreateVstEffect<KitTestPlug>(FakeHost::Callback);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->numPrograms, 2);
  auto* plug = static_cast<KitTestPlug*>(effect->object);
  EXPECT_TRUE(plug->IsPresetInitialized(1));
  Close(effect);
}

// The plug-in has zero presets, but the entry raises the reported program count to 1.
TEST(Entry, AlwaysReportsAtLeastOneProgram) {
  FakeHost host;
  AEffect* effect = CreateVstEffect<PresetlessPlug>(FakeHost::Callback);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->numPrograms, 1);
  Close(effect);
}

TEST(Entry, APlugInThatCannotBeBuiltGivesNullAndFreesTheEntry) {
  FakeHost host;
  EXPECT_EQ(CreateVstEffect<ThrowingPlug>(FakeHost::Callback), nullptr);
  // Another thread gets through: the entry lock was released.
  auto again = std::async(std::launch::async, [] { return CreateVstEffect<ThrowingPlug>(FakeHost::Callback); });
  ASSERT_EQ(again.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(again.get(), nullptr);
}

TEST(Entry, InstancesAreBuiltFromSeveralThreads) {
  std::vector<std::future<AEffect*>> builds;
  for (int i = 0; i < 4; ++i) {
    // The null callback means that construction must also work without a host to call.
    builds.push_back(std::async(std::launch::async, [] { return CreateVstEffect<KitTestPlug>(nullptr); }));
  }
  for (auto& build : builds) {
    AEffect* effect = build.get();
    ASSERT_NE(effect, nullptr);
    Close(effect);
  }
}

TEST(LoadablePlugIn, ExportsBothEntryNames) {
  void* module = dlopen(KIT_TEST_PLUG_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  for (const char* name : {"VSTPluginMain", "main"}) {
    auto entry = reinterpret_cast<VstPluginMainProc>(dlsym(module, name));
    ASSERT_NE(entry, nullptr) << name;
    FakeHost host;
    AEffect* effect = entry(FakeHost::Callback);
    ASSERT_NE(effect, nullptr) << name;
    EXPECT_EQ(effect->magic, kEffectMagic);
    EXPECT_EQ(effect->numInputs, 16);
    char name64[128] = "";
    effect->dispatcher(effect, effGetEffectName, 0, 0, name64, 0.0f);
    EXPECT_STREQ(name64, "Kit Test Plug");
    // Has to come before dlclose, because the code that effClose runs lives in the loaded module.
    Close(effect);
  }
  // Nothing else of the kit is visible from outside.
  EXPECT_EQ(dlsym(module, "_ZN9IPlugBaseD2Ev"), nullptr);
  dlclose(module);
}
