// The worker's interface, called by the main plug-in across the two
// deliverables through a pointer. Function objects cross with it, so both
// deliverables are built with one compiler and one standard library. The
// order of the operations is part of that contract: add new ones at the end.
#pragma once

#include <functional>

class IPlugBase;
struct IMidiMsg;

namespace gridlark {

class Worker {
 public:
  using MidiCallback = std::function<void(IMidiMsg* msg)>;
  using AudioCallback = std::function<void(double** inputs, double** outputs, int frames)>;
  // Runs when the worker is destroyed, so that its user drops the pointer.
  using GoneCallback = std::function<void()>;

  // An audio or MIDI callback is installed (a gone callback alone does not count).
  virtual bool isBusy() = 0;
  virtual int getInputChannelCount() = 0;
  virtual double getSampleRate() = 0;
  // The callbacks run on the worker's audio thread while it holds its plug-in
  // lock; they must not take the main plug-in's lock.
  virtual void setMidiCallbacks(MidiCallback midiCallback, GoneCallback goneCallback) = 0;
  virtual void setAudioCallbacks(AudioCallback audioCallback, GoneCallback goneCallback) = 0;
  virtual void clearCallbacks() = 0;
  // Ends the publication, so that the next request for the published worker
  // needs a new one.
  virtual void unpublish() = 0;
  virtual IPlugBase* getPlugin() = 0;

 protected:
  // The plug-in object owns itself; nobody deletes it through this interface.
  ~Worker() = default;
};

}  // namespace gridlark
