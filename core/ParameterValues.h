// Setting a parameter from the program and telling the host, without the
// parameter dispatch: for parameters that follow the model, and for resetting
// switches after a state load.
#pragma once

class IPlugBase;

namespace gridlark {

class CellParameterLayout;

// A value that is not a finite number, or an index outside the list, changes
// nothing and tells the host nothing.
void setParamAndInformHost(IPlugBase& plug, int index, double normalizedValue);
// `value` in the parameter's own unit (clamped into its range).
void setParamAndInform(IPlugBase& plug, int index, int value);
void resetParamToDefault(IPlugBase& plug, int index);

// Every switch that stands for a momentary action, global and per cell,
// back to its default (off), the learn switches last. The host hears only of
// the switches that were not off.
void resetTransientParameters(IPlugBase& plug, const CellParameterLayout& layout);

}  // namespace gridlark
