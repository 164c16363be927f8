// The worker plug-in: inserted by the main plug-in into a track it records,
// it hands every audio block and MIDI message of that track to callbacks
// installed through its Worker interface, and passes audio and MIDI on
// unchanged. The interface is found through REAPER's registry of plug-in
// functions as "gridlarkworker" once an instance was published by setting
// its "Publish" parameter.
#pragma once

#include "framework/ReaperVstPlug.h"
#include "worker/Worker.h"

namespace gridlark {

class GridlarkWorker : public vessaloft::ReaperVstPlug, public Worker {
 public:
  static constexpr int kPublishParam = 0;
  static constexpr int kNumParams = 1;
  static constexpr int kNumPresets = 0;
  // REAPER's registration of the function that answers the published worker.
  static constexpr const char* kApiRegistration = "API_gridlarkworker";

  explicit GridlarkWorker(audioMasterCallback hostCallback);
  ~GridlarkWorker() override;

  void OnParamChange(int index) override;
  void ProcessDoubleReplacing(double** inputs, double** outputs, int frames) override;
  void ProcessMidiMsg(const IMidiMsg& msg) override;

  bool isBusy() override;
  int getInputChannelCount() override;
  double getSampleRate() override;
  void setMidiCallbacks(MidiCallback midiCallback, GoneCallback goneCallback) override;
  void setAudioCallbacks(AudioCallback audioCallback, GoneCallback goneCallback) override;
  void clearCallbacks() override;
  void unpublish() override;
  IPlugBase* getPlugin() override;

 private:
  void registerApi();
  void unregisterApi();

  MidiCallback midiCallback;
  AudioCallback audioCallback;
  GoneCallback goneCallback;
  bool apiRegistered = false;
};

// The worker last published in this process; null when none is. This is the
// function registered with REAPER.
Worker* getPublishedWorker();
// Live worker objects in this process.
int getWorkerInstanceCount();

}  // namespace gridlark
