/*
 * Carries out a change of the parameter list in a fixed order: the kit's list, the effect's count,
 * the notice to the host, then the trigger states. The calls for single ranges pass through the
 * block versions as blocks of one parameter.
 */
#include "core/ParameterListEditor.h"

#include <climits>
#include <cstdint>

#include "kit/IPlugVST.h"

namespace gridlark {

ParameterListEditor::ParameterListEditor(IPlugVST& plug, ParamTriggerStates& triggerStates)
    : plug_(plug), triggerStates_(triggerStates) {}

bool ParameterListEditor::insertParams(int first, int count, const DefineBlock& define) {
  return insertBlocks(first, 1, count, define);
}

bool ParameterListEditor::removeParams(int first, int count) { return removeBlocks(first, 1, count); }

bool ParameterListEditor::insertBlocks(int first, int blockCount, int blockSize, const DefineBlock& define) {
  PluginLockGuard guard(plug_.GetLock());
  // Dividing keeps the check itself from overflowing, and testing blockSize first keeps the
  // divisor above zero.
  if (blockCount <= 0 || blockSize <= 0 || blockCount > (INT_MAX - plug_.NParams()) / blockSize) return false;
  if (first < 0 || first > plug_.NParams()) return false;
  plug_.InsertParams(first, blockCount * blockSize);
  // Runs once all blocks exist: with first 10 and three blocks of 4, `define` gets 10, 14 and 18.
  for (int block = 0; block < blockCount; ++block) {
    if (define) define(first + block * blockSize);
  }
  // Side by side, the blocks are one range to REAPER: one notice for all.
  plug_.GetAEffect().numParams = plug_.NParams();
  tellHost(first, blockCount * blockSize);
  insertParamTriggerStates(triggerStates_, first, blockCount * blockSize);
  return true;
}

bool ParameterListEditor::removeBlocks(int first, int blockCount, int blockSize) {
  PluginLockGuard guard(plug_.GetLock());
  // With 100 parameters, first 90 and blocks of 4, 10 / 4 allows two blocks. A `first` past the
  // end makes the quotient zero or negative, so it is refused too.
  if (first < 0 || blockCount <= 0 || blockSize <= 0 || blockCount > (plug_.NParams() - first) / blockSize) {
    return false;
  }
  plug_.RemoveParams(first, blockCount * blockSize);
  plug_.GetAEffect().numParams = plug_.NParams();
  tellHost(first, -blockCount * blockSize);
  removeParamTriggerStates(triggerStates_, first, blockCount * blockSize);
  return true;
}

// Touches neither the kit's list nor numParams, and passes the range on unchecked.
void ParameterListEditor::notifyParametersInserted(int first, int count) {
  PluginLockGuard guard(plug_.GetLock());
  tellHost(first, count);
  insertParamTriggerStates(triggerStates_, first, count);
}

void ParameterListEditor::notifyParametersRemoved(int first, int count) {
  PluginLockGuard guard(plug_.GetLock());
  tellHost(first, -count);
  removeParamTriggerStates(triggerStates_, first, count);
}

void ParameterListEditor::tellHost(int first, int count) {
  audioMasterCallback host = plug_.GetHostCallback();
  // Without a host callback only the notice is dropped; the callers still update the trigger
  // states.
  if (!host) return;
  int32_t range[2] = {first, count};
  host(&plug_.GetAEffect(), audioMasterVendorSpecific, kParamListChangeIndex, audioMasterAutomate, range, 0.0f);
}

}  // namespace gridlark
