/*
 * Sets parameters up in place through the kit's Init calls. The per-cell settings hand a fixed
 * list of texts to defineChoiceParameter, where a text's position becomes its value, so reordering
 * a list changes what an existing value means.
 */
#include "core/ParameterDefinitions.h"

#include "kit/IParam.h"

namespace gridlark {

void defineSwitchParameter(IParam& param, const char* name, const char* group, bool defaultOn) {
  param.InitBool(name, defaultOn, "", group);
}

// The default of -1 lies below every packed key, so it cannot collide with one: status 144 with
// data 60 packs to 144 x 256 + 60 = 36924.
void defineMidiKeyParameter(IParam& param, const char* name, const char* group) {
  param.InitInt(name, -1, -1, 65535, "", group);
}

void defineChoiceParameter(IParam& param, const char* name, const char* group, int defaultChoice,
                           std::initializer_list<const char*> choices, const char* label) {
  param.InitEnum(name, defaultChoice, static_cast<int>(choices.size()), label, group);
  // The kit appends display texts; a parameter defined again keeps its first
  // set rather than listing every choice twice.
  if (param.GetNDisplayTexts() > 0) return;
  // Counts along with the texts: three choices get the values 0, 1 and 2.
  int value = 0;
  for (const char* text : choices) param.SetDisplayText(value++, text);
}

void definePlayStartTimeParameter(IParam& param, const char* name, const char* group) {
  defineChoiceParameter(param, name, group, 0, {"Like default", "Immediately", "Next beat", "Next measure"});
}

void definePlayStopTimeParameter(IParam& param, const char* name, const char* group) {
  // The extra second choice shifts the rest: "Immediately" is 2 here but 1 for the play start
  // time.
  defineChoiceParameter(param, name, group, 0,
                        {"Like default", "Like play start time", "Immediately", "Next beat", "Next measure",
                         "Clip end"});
}

void defineMidiToggleModeParameter(IParam& param, const char* name, const char* group) {
  defineChoiceParameter(param, name, group, 0, {"Like default", "Off", "On"});
}

void defineExclusiveModeParameter(IParam& param, const char* name, const char* group) {
  defineChoiceParameter(param, name, group, 0, {"Like default", "Off", "On"});
}

void defineOffsetModeParameter(IParam& param, const char* name, const char* group) {
  defineChoiceParameter(param, name, group, 0,
                        {"Like default", "Reset", "Continue", "Relative gate", "Absolute gate"});
}

}  // namespace gridlark
