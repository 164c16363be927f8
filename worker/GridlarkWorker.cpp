#include "worker/GridlarkWorker.h"

#include <algorithm>
#include <atomic>

#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

std::atomic<Worker*> publishedWorker{nullptr};
std::atomic<int> workerInstanceCount{0};
// Instances that joined the registration of the API function; the function
// stays registered while any of them lives.
int registeredWorkerCount = 0;

vessaloft::InstanceRegistry& workerRegistry() {
  static vessaloft::InstanceRegistry registry("GridlarkWorker", -1);
  return registry;
}

void* publishedWorkerFunction() { return reinterpret_cast<void*>(&getPublishedWorker); }

}  // namespace

Worker* getPublishedWorker() { return publishedWorker.load(); }

int getWorkerInstanceCount() { return workerInstanceCount.load(); }

GridlarkWorker::GridlarkWorker(audioMasterCallback hostCallback)
    : ReaperVstPlug(kNumParams, kNumPresets, hostCallback, workerRegistry(), vessaloft::kGridlarkWorkerIdentity) {
  ++workerInstanceCount;
  GetParam(kPublishParam)->InitBool("Publish", false, "", "");
  if (setUpInstance(hostCallback) == vessaloft::ENVIRONMENT_OK) {
    registerApi();
  }
}

GridlarkWorker::~GridlarkWorker() {
  Worker* self = this;
  publishedWorker.compare_exchange_strong(self, nullptr);
  if (goneCallback) {
    // Nothing may escape a destructor that the host reaches through effClose.
    try {
      goneCallback();
    } catch (...) {
    }
  }
  unregisterApi();
  --workerInstanceCount;
}

void GridlarkWorker::registerApi() {
  apiRegistered = true;
  if (registeredWorkerCount++ == 0) {
    plugin_register(kApiRegistration, publishedWorkerFunction());
  }
}

void GridlarkWorker::unregisterApi() {
  if (!apiRegistered) {
    return;
  }
  apiRegistered = false;
  // The API stays bound once an instance bound it, so the registration can be
  // removed whatever the latest environment check said.
  if (--registeredWorkerCount == 0 && plugin_register) {
    plugin_register((std::string("-") + kApiRegistration).c_str(), publishedWorkerFunction());
  }
}

void GridlarkWorker::OnParamChange(int index) {
  if (!apiRegistered || !vessaloft::isEnvironmentOk()) {
    return;
  }
  PluginLockGuard guard(GetLock());
  IParam* publish = GetParam(kPublishParam);
  if (index != kPublishParam || !publish || publish->Value() < 0.5) {
    return;
  }
  publish->SetNormalized(0.0);
  InformHostOfParamChange(kPublishParam, 0.0);
  publishedWorker.store(this);
}

void GridlarkWorker::ProcessDoubleReplacing(double** inputs, double** outputs, int frames) {
  // Where the host gives separate output buffers, the track's audio goes on
  // unchanged rather than falling silent behind the worker.
  const int channels = std::min(NInChannels(), NOutChannels());
  for (int c = 0; c < channels; ++c) {
    if (inputs[c] != outputs[c]) {
      std::copy_n(inputs[c], frames, outputs[c]);
    }
  }
  if (audioCallback) {
    audioCallback(inputs, outputs, frames);
  }
}

void GridlarkWorker::ProcessMidiMsg(const IMidiMsg& msg) {
  if (midiCallback) {
    IMidiMsg copy = msg;
    midiCallback(&copy);
  }
  SendMidiMsg(msg);
}

bool GridlarkWorker::isBusy() { return static_cast<bool>(audioCallback) || static_cast<bool>(midiCallback); }

int GridlarkWorker::getInputChannelCount() { return NInChannels(); }

double GridlarkWorker::getSampleRate() { return GetSampleRate(); }

void GridlarkWorker::setMidiCallbacks(MidiCallback newMidiCallback, GoneCallback newGoneCallback) {
  PluginLockGuard guard(GetLock());
  midiCallback = std::move(newMidiCallback);
  goneCallback = std::move(newGoneCallback);
}

void GridlarkWorker::setAudioCallbacks(AudioCallback newAudioCallback, GoneCallback newGoneCallback) {
  PluginLockGuard guard(GetLock());
  audioCallback = std::move(newAudioCallback);
  goneCallback = std::move(newGoneCallback);
}

void GridlarkWorker::clearCallbacks() {
  PluginLockGuard guard(GetLock());
  midiCallback = nullptr;
  audioCallback = nullptr;
  goneCallback = nullptr;
}

void GridlarkWorker::unpublish() { publishedWorker.store(nullptr); }

IPlugBase* GridlarkWorker::getPlugin() { return this; }

}  // namespace gridlark
