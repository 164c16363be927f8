#include "core/ParameterListEditor.h"

#include <cstdint>

#include "kit/IPlugVST.h"

namespace gridlark {

ParameterListEditor::ParameterListEditor(IPlugVST& plug, ParamTriggerStates& triggerStates)
    : plug_(plug), triggerStates_(triggerStates) {}

bool ParameterListEditor::insertParams(int first, int count, const DefineBlock& define) {
  PluginLockGuard guard(plug_.GetLock());
  if (first < 0 || first > plug_.NParams() || count <= 0) return false;
  for (int i = 0; i < count; ++i) plug_.InsertParam(first);
  if (define) define(first);
  plug_.GetAEffect().numParams = plug_.NParams();
  notifyParametersInserted(first, count);
  return true;
}

bool ParameterListEditor::removeParams(int first, int count) {
  PluginLockGuard guard(plug_.GetLock());
  if (first < 0 || count <= 0 || first + count > plug_.NParams()) return false;
  for (int i = 0; i < count; ++i) plug_.RemoveParam(first);
  plug_.GetAEffect().numParams = plug_.NParams();
  notifyParametersRemoved(first, count);
  return true;
}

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
  if (!host) return;
  int32_t range[2] = {first, count};
  host(&plug_.GetAEffect(), audioMasterVendorSpecific, kParamListChangeIndex, audioMasterAutomate, range, 0.0f);
}

}  // namespace gridlark
