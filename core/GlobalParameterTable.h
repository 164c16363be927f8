// The global parameters as data: what each is called, what it holds, and the
// name by which a controller template addresses it. Definition from this
// table is the one source of the names, ranges and defaults.
#pragma once

#include <string>
#include <vector>

class IPlugBase;

namespace gridlark {

struct GlobalParameterInfo {
  enum class Kind {
    Switch,   // boolean
    Choice,   // enumeration of `choices`
    Integer,  // fixed range minValue..maxValue
    MidiKey,  // packed MIDI key, -1..65535
    // Integers whose range follows the grid's shape or the selected slot's
    // item; defined by their own operations.
    Selection,
    Section,
  };

  int index;
  const char* name;
  Kind kind;
  int defaultValue;
  int minValue;
  int maxValue;
  std::vector<const char*> choices;
  const char* label;
  // Empty: a controller template cannot address it.
  const char* templateName;
};

constexpr const char* kGlobalParamGroup = "Global";

// Every global parameter the plug-in defines, in index order. "Instance ID"
// (16) belongs to the framework and is not listed.
const std::vector<GlobalParameterInfo>& globalParameterTable();
// The entry for `index`; null for an index the plug-in does not define.
const GlobalParameterInfo* findGlobalParameterInfo(int index);

// Defines every listed parameter of a fixed kind. `sluggishnessTolerance`
// (milliseconds) is the default of "Sluggishness tolerance".
void defineFixedGlobalParameters(IPlugBase& plug, int sluggishnessTolerance);
// (Re)defines the selection and controller-window parameters for a grid of
// numScenes rows and numGroups columns.
void defineSelectionParameterRanges(IPlugBase& plug, int numScenes, int numGroups);
// (Re)defines the two section parameters: the start ranges from startMin to
// wholeLength, the length from 1 to wholeLength (ranges too small are widened
// to one step). Both values go back to their default, 0.
void defineSectionParameterRanges(IPlugBase& plug, int startMin, int wholeLength);

}  // namespace gridlark
