// A main plug-in built in this process, against the simulated REAPER that
// the test runs, the way REAPER builds one through the deliverable's entry.
#pragma once

#include "core/Gridlark.h"
#include "kit/VstEntry.h"
#include "sim/host/Host.h"

namespace gridlark::test {

class GridlarkInstance {
 public:
  GridlarkInstance() : effect_(CreateVstEffect<Gridlark>(sim::Host::callback())) {}
  ~GridlarkInstance() { close(); }
  GridlarkInstance(const GridlarkInstance&) = delete;
  GridlarkInstance& operator=(const GridlarkInstance&) = delete;

  Gridlark& operator*() const { return *plug(); }
  Gridlark* operator->() const { return plug(); }
  Gridlark* plug() const { return effect_ ? static_cast<Gridlark*>(static_cast<IPlugVST*>(effect_->object)) : nullptr; }
  AEffect* effect() const { return effect_; }

  // The host's close call, which deletes the plug-in.
  void close() {
    if (!effect_) return;
    effect_->dispatcher(effect_, effClose, 0, 0, nullptr, 0.0f);
    effect_ = nullptr;
  }

 private:
  AEffect* effect_;
};

}  // namespace gridlark::test
