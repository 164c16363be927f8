// Setting a parameter from the program and telling the host, without the
// parameter dispatch: for parameters that follow the model, and for resetting
// switches after a state load.
#pragma once

#include "kit/IParam.h"
#include "kit/IPlugBase.h"

namespace gridlark {

class CellParameterLayout;

// A value that is not a finite number, or an index outside the list, changes
// nothing and tells the host nothing.
void setParamAndInformHost(IPlugBase& plug, int index, double normalizedValue);
// `value` in the parameter's own unit (clamped into its range).
void setParamAndInform(IPlugBase& plug, int index, int value);
void resetParamToDefault(IPlugBase& plug, int index);

// setParamAndInformHost with the value 0, for a caller that holds the plug-in's
// lock and has the parameter at hand (null for an index outside the list):
// a column stop tells the host of three switches for each of its slots.
inline void setOffAndInformHost(IPlugBase& plug, IParam* param, int index) {
  if (!param) return;
  param->SetNormalized(0.0);
  plug.InformHostOfParamChange(index, param->GetNormalized());
}

// Every switch that stands for a momentary action, global and per cell,
// back to its default (off), the learn switches last. The host hears only of
// the switches that were not off.
void resetTransientParameters(IPlugBase& plug, const CellParameterLayout& layout);

}  // namespace gridlark
