// Inserting and removing blocks of parameters at run time. The parameter
// list, the effect record's count and the trigger states change together
// under the instance's lock, so the host callbacks and the audio block (which
// read the list under that lock) never see a half-made change; then REAPER is
// told, so that automation lanes stay attached to their parameters.
#pragma once

#include <functional>

#include "core/ParamTriggerStates.h"

class IPlugVST;

namespace gridlark {

// REAPER's extension of the host callback that announces a change of the
// parameter list: audioMasterVendorSpecific with this index, the value
// audioMasterAutomate and a pointer to {first index, count}, the count
// negative for a removal.
constexpr int kParamListChangeIndex = static_cast<int>(0xdeadbeef);

class ParameterListEditor {
 public:
  using DefineBlock = std::function<void(int first)>;

  ParameterListEditor(IPlugVST& plug, ParamTriggerStates& triggerStates);

  // Inserts `count` default parameters at `first`, lets `define` name them,
  // and announces the insertion. False, with nothing changed, when `first`
  // lies outside 0..the parameter count.
  bool insertParams(int first, int count, const DefineBlock& define);
  // Removes `count` parameters at `first` and announces the removal. False,
  // with nothing changed, when they are not all in the list.
  bool removeParams(int first, int count);
  // `blockCount` blocks of `blockSize` side by side from `first`, changed in
  // the list at once (a row of a large grid must not move the parameters
  // after it once per block), then announced as one range, as REAPER's
  // notice allows. `define` is called with each block's first index.
  bool insertBlocks(int first, int blockCount, int blockSize, const DefineBlock& define);
  bool removeBlocks(int first, int blockCount, int blockSize);

  // The announcement alone, with the same change in the trigger states.
  void notifyParametersInserted(int first, int count);
  void notifyParametersRemoved(int first, int count);

 private:
  void tellHost(int first, int count);

  IPlugVST& plug_;
  ParamTriggerStates& triggerStates_;
};

}  // namespace gridlark
