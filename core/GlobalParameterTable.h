// The global parameters as data: what each is called, what it holds, the
// name by which a controller template addresses it, and what a change of it
// does. Definition from this table is the one source of the names, ranges
// and defaults, and the parameter dispatch only looks the handler up here.
#pragma once

#include <string>
#include <vector>

class IPlugBase;

namespace gridlark {

class Gridlark;

// One change of a global parameter, as its handler sees it.
struct GlobalParamChange {
  // The plain value, not the normalised one.
  double value;

  bool on() const { return value >= 0.5; }
  int intValue() const { return static_cast<int>(value); }
};

// What a change of a global parameter does, and when it does it.
struct GlobalParamHandler {
  enum class Guard {
    Always,
    // Only once the plug-in is ready.
    Ready,
    // Only for a press or a release of the switch (the plug-in is ready).
    Press,
    // Only for a press that turns the switch on.
    PressOn,
  };

  Guard guard = Guard::Always;
  // Null for a parameter whose value is read where it is used.
  void (*handle)(Gridlark& plug, const GlobalParamChange& change) = nullptr;
};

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
  GlobalParamHandler onChange;
};

constexpr const char* kGlobalParamGroup = "Global";

// Every global parameter the plug-in defines, in index order. "Instance ID"
// (16) belongs to the framework and is not listed.
const std::vector<GlobalParameterInfo>& globalParameterTable();
// The rows of that table, each family of them built on its own.
std::vector<GlobalParameterInfo> buildGlobalParameterTable();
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
