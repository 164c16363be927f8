// The kinds of parameter that the global table and the cells' blocks share.
// Each defines one parameter in place, with the given name and group and an
// empty label.
#pragma once

#include <initializer_list>

class IParam;

namespace gridlark {

// Off by default unless said otherwise; reads "Off" and "On".
void defineSwitchParameter(IParam& param, const char* name, const char* group, bool defaultOn = false);
// A packed MIDI key (status x 256 + data): -1..65535, -1 (no key) by default.
void defineMidiKeyParameter(IParam& param, const char* name, const char* group);
// An enumeration showing `choices` for 0, 1, ...
void defineChoiceParameter(IParam& param, const char* name, const char* group, int defaultChoice,
                           std::initializer_list<const char*> choices, const char* label = "");

// The per-cell settings: 0 is "Like default", the real choices count from 1.
void definePlayStartTimeParameter(IParam& param, const char* name, const char* group);
void definePlayStopTimeParameter(IParam& param, const char* name, const char* group);
void defineMidiToggleModeParameter(IParam& param, const char* name, const char* group);
void defineExclusiveModeParameter(IParam& param, const char* name, const char* group);
void defineOffsetModeParameter(IParam& param, const char* name, const char* group);

}  // namespace gridlark
